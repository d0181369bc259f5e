// Value types of the 3D physics: constraint masks, force modes, layer masks, ray hits and collision reports.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/handle.h"
#include "platform/math/vector.h"

namespace sb {

class Collider;
class Rigidbody;
class Object;

/// Axes a body may not move along or turn about (world axes), as a bit mask.
enum class RigidbodyConstraints : std::uint32_t {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
  FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
  FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
/// True when every bit of `bits` is set in `mask`.
constexpr bool hasAll(RigidbodyConstraints mask, RigidbodyConstraints bits) { return (mask & bits) == bits; }

enum class ForceMode : std::uint8_t {
  Force,           ///< newtons, continuous over the next step (uses mass)
  Acceleration,    ///< m/s², continuous over the next step (ignores mass)
  Impulse,         ///< N·s, at once (uses mass)
  VelocityChange,  ///< m/s, at once (ignores mass)
};

/// Whether a query reports trigger colliders. UseGlobal follows PhysicsWorld::queriesHitTriggers.
enum class QueryTriggerInteraction : std::uint8_t { UseGlobal, Ignore, Collide };

/// One bit per object layer (0 to 31).
using LayerMask = std::uint32_t;
inline constexpr int kLayerCount = 32;
/// Objects on this layer are skipped by queries that use kDefaultRaycastLayers.
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr LayerMask kAllLayers = 0xffffffffu;
inline constexpr LayerMask kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);
/// The mask bit of a layer; 0 for a layer outside 0 to 31.
constexpr LayerMask layerBit(int layer) { return layer >= 0 && layer < kLayerCount ? 1u << layer : 0u; }

/// What a ray or sphere cast struck.
struct RaycastHit {
  Vector3 point;
  Vector3 normal;        ///< unit, facing the ray
  float distance = 0;    ///< units from the origin along the ray
  Ref<Collider> collider;
  Ref<Rigidbody> rigidbody;  ///< the collider's attached body; null for a static collider
};

/// One point where two colliders touch, as the receiver sees it.
struct ContactPoint {
  Vector3 point;
  Vector3 normal;          ///< unit, from the other collider towards this one
  float separation = 0;    ///< units; negative while they overlap
  Ref<Collider> thisCollider;
  Ref<Collider> otherCollider;
};

/// A collision report, as the receiver sees it: everything refers to the other side.
struct Collision {
  Ref<Collider> collider;
  Ref<Rigidbody> rigidbody;  ///< null when the other side is static
  Ref<Object> object;
  /// The other's velocity minus the receiver's, m/s, taken before the step that made the contact.
  Vector3 relativeVelocity;
  /// Total impulse the solver applied at the contacts, N·s, pushing the receiver.
  Vector3 impulse;
  std::vector<ContactPoint> contacts;
  int contactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace sb
