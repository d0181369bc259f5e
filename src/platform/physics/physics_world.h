// The 3D physics world: a per-engine service that steps Bullet in the fixed step, keeps it in step with the
// objects' transforms, delivers trigger and collision events after each step and answers queries.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/service.h"
#include "platform/physics/physics_types.h"

namespace sb {

namespace detail {
class BulletWorld;
}

/// Per fixed step: kinematic bodies and static colliders take their objects' poses (objects moved by game
/// code carry their bodies with them), the world steps, dynamic bodies write their objects' world position
/// and rotation, then the events found in the step go out: trigger enter (first step of an overlap), stay
/// (every step of it, the first included) and exit; collision enter and exit where one side is a
/// non-kinematic body. They reach every component (disabled ones too) of both colliders' objects and of
/// their bodies' objects. A collider that leaves the world (disabled, deactivated, destroyed) ends its pairs
/// without an exit. Whatever a handler changes takes effect in the next step.
class PhysicsWorld : public Service {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;

  Vector3 gravity() const;
  /// m/s²; (0, -9.81, 0) at start.
  void setGravity(Vector3 g);

  /// Layers a and b never touch (no contacts, no events) while ignored. Layers outside 0 to 31 are logged.
  void ignoreLayerCollision(int a, int b, bool ignore = true);
  bool getIgnoreLayerCollision(int a, int b) const;
  /// Whether queries asked with QueryTriggerInteraction::UseGlobal report triggers.
  bool queriesHitTriggers = true;

  /// The nearest hit within maxDistance units; `direction` need not be unit length (zero gives nothing).
  std::optional<RaycastHit> raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                                    LayerMask layerMask = kDefaultRaycastLayers,
                                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// Every collider on the ray, nearest first.
  std::vector<RaycastHit> raycastAll(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                                     LayerMask layerMask = kDefaultRaycastLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// The same into `hits` (cleared first), so a caller that keeps the list allocates nothing per ray.
  /// `ignore`'s own colliders are left out before they are tested, for a body that looks from inside itself.
  void raycastAll(std::vector<RaycastHit>& hits, Vector3 origin, Vector3 direction, float maxDistance,
                  LayerMask layerMask, QueryTriggerInteraction triggers, const Rigidbody* ignore = nullptr);
  /// The nearest collider a ball of `radius` meets when swept along the ray (not those it starts in).
  std::optional<RaycastHit> sphereCast(Vector3 origin, float radius, Vector3 direction,
                                       float maxDistance = kInfinity, LayerMask layerMask = kDefaultRaycastLayers,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// Colliders touching or inside the ball, each once.
  std::vector<Collider*> overlapSphere(Vector3 center, float radius, LayerMask layerMask = kAllLayers,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// The same into `found` (cleared first), so a caller that keeps the list allocates nothing per query.
  void overlapSphere(std::vector<Collider*>& found, Vector3 center, float radius, LayerMask layerMask,
                     QueryTriggerInteraction triggers);

  /// Brings the world up to date with the objects now (queries see objects moved since the last step).
  void syncTransforms();

  /// Steps taken so far.
  std::uint64_t stepCount() const;

  void fixedStep(float dt) override;

  /// Engine-layer access for packages built on this world (vehicles); never used by game code.
  detail::BulletWorld& bullet() { return *impl_; }

 private:
  std::unique_ptr<detail::BulletWorld> impl_;
};

}  // namespace sb
