// The 2D physics world: steps the bodies at the fixed step, syncs transforms, delivers trigger and collision events.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/service.h"
#include "platform/math/vector.h"

class b2Body;
class b2World;

namespace sb {

class Collider2D;
class Joint2D;
class Rigidbody2D;

struct Physics2DDef {
  Vector2 gravity{0, -9.81f};  ///< metres per second squared
  /// Solver passes per step; a 30-link hose needs about 20 / 8 to stay taut.
  int velocityIterations = 20;
  int positionIterations = 8;
  /// Box2D steps per fixed step; each gets the iterations above.
  int subSteps = 1;
};

/// An orthographic camera looking along +Z at the x,y plane.
struct OrthoView2D {
  Vector2 centre;                 ///< world metres at the middle of the screen
  float halfHeight = 5;           ///< world metres from the middle to the top edge
  Vector2 screenSize{1280, 720};  ///< pixels
  float cameraZ = -10;            ///< world metres; hits report their distance from here

  /// Pixels from the bottom-left corner to world metres.
  Vector2 screenToWorld(Vector2 screen) const;
  Vector2 worldToScreen(Vector2 world) const;
};

/// Pixels from the bottom-left corner to world metres in the x,y plane.
using ScreenToWorld2D = std::function<Vector2(Vector2 screen)>;

/// The service that owns the Box2D world. Events found in a step are delivered after it, to every
/// component (disabled ones too) of both objects; objects that leave the world send no exit.
class Physics2DWorld : public Service {
 public:
  explicit Physics2DWorld(Engine& engine);
  ~Physics2DWorld() override;

  Vector2 gravity() const;
  void setGravity(Vector2 metresPerSecondSquared);
  int velocityIterations() const { return def_.velocityIterations; }
  int positionIterations() const { return def_.positionIterations; }
  int subSteps() const { return def_.subSteps; }
  /// Values below 1 are taken as 1.
  void setIterations(int velocity, int position, int subSteps = 1);

  /// Sync transforms in, step by dt seconds, write poses back, deliver events.
  void fixedStep(float dt) override;

  /// Every collider containing the point whose object's layer is in the mask, nearest to the
  /// camera (lowest z) first, then in the order they entered the world.
  std::vector<Ref<Collider2D>> overlapPointAll(Vector2 worldPoint, std::uint32_t layerMask = ~0u);
  Collider2D* overlapPoint(Vector2 worldPoint, std::uint32_t layerMask = ~0u);
  std::vector<Ref<Collider2D>> overlapPointAllAtScreen(Vector2 screen, const ScreenToWorld2D& toWorld,
                                                       std::uint32_t layerMask = ~0u);
  /// Colliders whose shape meets the circle, in the same order as overlapPointAll.
  std::vector<Ref<Collider2D>> overlapCircleAll(Vector2 centre, float radius, std::uint32_t layerMask = ~0u);

  /// Number of bodies in the Box2D world (rigidbodies, static colliders, trigger bodies).
  int bodyCount() const;

 private:
  friend class Rigidbody2D;
  friend class Collider2D;
  friend class Joint2D;
  class ContactRecorder;

  struct Pair {
    std::uint64_t key;
    Ref<Collider2D> a, b;
  };
  struct Contact {
    Ref<Collider2D> a, b;
    Vector2 relativeVelocity;  // b's minus a's
    Vector2 point, normal;     // normal from a to b
  };

  void addBody(Rigidbody2D& rb);
  void removeBody(Rigidbody2D& rb);
  void addCollider(Collider2D& c);
  void removeCollider(Collider2D& c);
  void addJoint(Joint2D& j);
  void removeJoint(Joint2D& j);
  void markDirty() { dirty_ = true; }

  void destroyBodyOf(Rigidbody2D& rb);
  void buildCollider(Collider2D& c);
  void unbuildCollider(Collider2D& c);
  void buildJoint(Joint2D& j);
  void unbuildJoint(Joint2D& j);
  void releaseJointsOf(b2Body& body);
  void resolve();
  void syncIn(float dt);
  void syncOut();
  void collectTriggers();
  void deliver();
  void dropPairsOf(const Collider2D& c);
  void query(Vector2 lo, Vector2 hi, std::uint32_t layerMask, const std::function<bool(Collider2D&)>& test,
             std::vector<Ref<Collider2D>>& out);

  Physics2DDef def_;
  std::unique_ptr<b2World> world_;
  std::unique_ptr<ContactRecorder> recorder_;
  b2Body* ground_ = nullptr;
  std::vector<Ref<Rigidbody2D>> bodies_;
  std::vector<Ref<Collider2D>> colliders_;
  std::vector<Ref<Joint2D>> joints_;
  bool dirty_ = false;
  bool stepping_ = false;
  std::vector<Pair> touching_, previous_;
  std::vector<Pair> enters_, stays_, exits_;
  std::vector<Contact> contacts_;
  std::uint64_t serial_ = 0;  // order colliders entered the world
};

}  // namespace sb
