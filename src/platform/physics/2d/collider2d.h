// 2D colliders (circle and box), solid or trigger, and the record of a 2D collision.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/math/vector.h"
#include "platform/physics/2d/rigidbody2d.h"

class b2Body;
class b2Fixture;
struct b2FixtureDef;

namespace sb {

class Object;
class Physics2DWorld;

/// Where a collider's shape sits in the frame of the body that carries it.
struct ShapePlacement2D {
  Vector2 centre;     ///< metres in the body's frame
  float angle = 0;    ///< radians relative to the body
  Vector2 scale{1, 1};  ///< the object's world scale when the shape was made
};

/// A shape in the 2D world. It rides on the nearest Rigidbody2D of its object or parents, else it is
/// static where its object stands. A trigger reports overlaps and pushes nothing; it is simulated on a
/// body of its own, so joints between bodies never hide it from their partners.
class Collider2D : public Component {
 public:
  ~Collider2D() override;

  bool isTrigger() const { return isTrigger_; }
  void setTrigger(bool trigger);
  /// Metres from the object's origin, in its local axes.
  Vector2 offset() const { return offset_; }
  void setOffset(Vector2 metres);
  /// Coulomb coefficient, 0 and up.
  float friction() const { return friction_; }
  void setFriction(float coefficient);
  /// Restitution, 0 (dead) to 1 (elastic).
  float bounciness() const { return bounciness_; }
  void setBounciness(float restitution);

  /// The body this collider rides on, or null when it is static.
  Rigidbody2D* attachedRigidbody() const { return attached_.get(); }
  /// Whether the shape contains a world point (false when the collider is not in the world).
  bool overlapPoint(Vector2 worldPoint) const;

  void onEnable() override;
  void onDisable() override;

 protected:
  /// Adds this shape to `body` with the common settings in `def`.
  virtual b2Fixture* createFixture(b2Body& body, const ShapePlacement2D& placement, b2FixtureDef& def) const = 0;
  void rebuild();

 private:
  friend class Physics2DWorld;

  Physics2DWorld* world_ = nullptr;  // set while in the world; the world outlives every component
  b2Fixture* fixture_ = nullptr;
  b2Body* ownBody_ = nullptr;  // a static body, or the trigger's own body; null on a rigidbody's body
  Ref<Rigidbody2D> attached_;
  bool built_ = false;
  bool isTrigger_ = false;
  Vector2 offset_;
  float friction_ = 0.4f;
  float bounciness_ = 0;
  std::uint64_t serial_ = 0;  // order of entering the world, for stable query results
  Vector2 ownPosition_;  // pose of ownBody_'s frame when it is static
  float ownAngle_ = 0;
};

class CircleCollider2D : public Collider2D {
  SB_COMPONENT(CircleCollider2D)
 public:
  /// Metres before the object's scale (the larger of x and y scale applies).
  float radius() const { return radius_; }
  void setRadius(float metres);

 protected:
  b2Fixture* createFixture(b2Body& body, const ShapePlacement2D& placement, b2FixtureDef& def) const override;

 private:
  float radius_ = 0.5f;
};

class BoxCollider2D : public Collider2D {
  SB_COMPONENT(BoxCollider2D)
 public:
  /// Metres before the object's scale.
  Vector2 size() const { return size_; }
  void setSize(Vector2 metres);

 protected:
  b2Fixture* createFixture(b2Body& body, const ShapePlacement2D& placement, b2FixtureDef& def) const override;

 private:
  Vector2 size_{1, 1};
};

/// A contact between two solid colliders, as seen from one of them.
struct Collision2D {
  Ref<Collider2D> collider;       ///< the other side
  Ref<Collider2D> otherCollider;  ///< this side
  Ref<Rigidbody2D> rigidbody;     ///< the other side's body, if any
  Ref<Object> object;             ///< the other side's object
  /// Metres per second: the other side's velocity minus this side's, at the first contact point.
  Vector2 relativeVelocity;
  Vector2 point;   ///< world metres
  Vector2 normal;  ///< from this side towards the other
};

}  // namespace sb
