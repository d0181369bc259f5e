// The collider base component: trigger flag, surface, attached body and world bounds.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/physics/physics_types.h"
#include "platform/render/bounds.h"

namespace sb {

namespace detail {
struct PhysicsEntry;
class BulletWorld;
}  // namespace detail

enum class ColliderShape : std::uint8_t { Box, Sphere, Capsule, Mesh, Terrain };

/// A solid or trigger shape on an object. With a Rigidbody on its object or a parent it moves with that
/// body (the colliders of one body form a compound); without one it is static and follows its object.
/// Joins the world in onEnable, leaves it in onDisable (so a deactivated or destroyed object leaves).
class Collider : public Component {
 public:
  virtual ColliderShape shape() const = 0;

  bool isTrigger() const { return isTrigger_; }
  void setIsTrigger(bool on);
  /// Coulomb friction coefficient of the surface (the pair uses the product of both).
  float friction() const { return friction_; }
  void setFriction(float coefficient);
  /// 0 = no bounce, 1 = elastic.
  float bounciness() const { return bounciness_; }
  void setBounciness(float restitution);

  /// The body this collider moves with, or null for a static collider.
  Rigidbody* attachedRigidbody() const;
  /// World-space box around the shape.
  Bounds bounds() const;
  /// The shape's box in its object's space, before the object's scale.
  virtual Bounds localBounds() const = 0;
  /// Unscaled volume in cubic units (0 for surfaces); weighs the automatic centre of mass.
  virtual float volume() const { return 0; }

  /// Registered with the world (enabled on an active object).
  bool inWorld() const { return registered_; }

  void onEnable() final;
  void onDisable() final;

 protected:
  /// Tells the world that the geometry changed; it rebuilds the shape before the next step or query.
  void shapeChanged();

 private:
  friend class detail::BulletWorld;
  bool isTrigger_ = false;
  float friction_ = 0.6f;
  float bounciness_ = 0;
  detail::PhysicsEntry* entry_ = nullptr;  // owned by the world; cleared when the collider leaves it
  int part_ = -1;                          // index in the entry's parts
  std::uint32_t registry_ = 0;             // index in the world's registry
  std::uint32_t joinCount_ = 0;            // rises on every join, so stale contact pairs are not continued
  bool shapeDirty_ = false;
  bool registered_ = false;
};

}  // namespace sb
