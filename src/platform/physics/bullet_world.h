// Inside the 3D physics: the Bullet world behind PhysicsWorld and what each collider and body becomes in it.
// Engine layer only (physics and vehicle sources); never include it from a header that game code sees.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace sb::detail {

inline btVector3 toBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 fromBt(const btVector3& v) {
  return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
inline btQuaternion toBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion fromBt(const btQuaternion& q) {
  return Quaternion{static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()),
                    static_cast<float>(q.w())}
      .normalized();
}

/// One collider's shape inside an entry.
struct PhysicsPart {
  Ref<Collider> collider;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionShape> inner;  // the scaled or offset shape a wrapper holds
  std::unique_ptr<btTriangleIndexVertexArray> mesh;
  std::vector<btScalar> vertexData;
  std::vector<int> indexData;
  std::vector<float> heightData;
  btTransform offset = btTransform::getIdentity();  // shape frame in the entry frame
};

/// One collision object of the Bullet world.
struct PhysicsEntry {
  enum class Kind : std::uint8_t { Static, Trigger, Body };
  Kind kind = Kind::Static;
  std::unique_ptr<btCollisionObject> object;  // a btRigidBody for Body
  std::unique_ptr<btCompoundShape> compound;  // Body only
  std::vector<PhysicsPart> parts;             // one for Static and Trigger
  Ref<Rigidbody> body;    // Body: its own; Trigger: the body it moves with (may be null)
  Ref<Object> followed;   // the object whose pose the entry takes or writes
  int layer = 0;
  bool inBullet = false;
  bool dirty = false;     // Body: parts changed, rebuild the compound and mass
  Vector3 lastPosition;   // followed object's pose when last synced or written
  Quaternion lastRotation;
  Vector3 lastScale = Vector3::one();
  Vector3 comOffset;      // Body: centre of mass in the object's frame, scaled
  Vector3 preStepVelocity;
  std::size_t slot = 0;   // index in the world's entry list

  btRigidBody* rigid() const { return kind == Kind::Body ? static_cast<btRigidBody*>(object.get()) : nullptr; }
  bool dynamic() const;
  /// The part a contact or hit index names, falling back to the first.
  const PhysicsPart* partAt(int index) const;
  const PhysicsPart* partWithShape(const btCollisionShape* shape) const;
};

/// An action (a raycast vehicle) that may act only while its body is in the world.
struct AttachedAction {
  btActionInterface* action = nullptr;
  Ref<Rigidbody> body;
  bool live = false;
};

class BulletWorld {
 public:
  explicit BulletWorld(Engine& engine);
  ~BulletWorld();
  BulletWorld(const BulletWorld&) = delete;
  BulletWorld& operator=(const BulletWorld&) = delete;

  Engine& engine() { return engine_; }
  btDiscreteDynamicsWorld& dynamics() { return *dynamics_; }

  // Membership, from the components' onEnable / onDisable.
  void addCollider(Collider& c);
  void removeCollider(Collider& c);
  void addBody(Rigidbody& rb);
  void removeBody(Rigidbody& rb);
  void markShapeDirty(Collider& c);
  void bodyChanged(Rigidbody& rb);  // kinematic, mass, gravity or constraints
  /// A body's compound must be rebuilt (its centre of mass moved) before the next step or query.
  void markBodyDirty() { structureDirty_ = true; }

  /// Applies pending membership and shape changes.
  void reconcile();
  void syncToBullet(float dt, bool stepping);
  void step(float dt);

  // Layers.
  void setIgnore(int a, int b, bool ignore);
  bool ignores(int a, int b) const;
  bool pairAllowed(const PhysicsEntry& a, const PhysicsEntry& b) const;
  bool entryQueryable(const PhysicsEntry& e, LayerMask mask, bool triggers) const;
  static bool partQueryable(const PhysicsPart& p, LayerMask mask, bool triggers);

  /// Keeps an action in the world while `body` is in it (and puts it back when the body returns).
  void attachAction(btActionInterface& action, Rigidbody& body);
  void detachAction(btActionInterface& action);
  /// The Bullet body of a Rigidbody in the world, else null.
  static btRigidBody* bodyOf(const Rigidbody& rb);
  /// Hands `cb` every object whose broadphase box the ray crosses, in the order and with the answers of
  /// btCollisionWorld::rayTest; the exact slab test is spared for a box that lies clearly apart from the
  /// ray's own box (it could only refuse it) and for one that holds the ray's start (it could only pass it).
  void rayTest(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& cb);
  static PhysicsEntry* entryOf(const btCollisionObject* o) {
    return o ? static_cast<PhysicsEntry*>(o->getUserPointer()) : nullptr;
  }

  std::uint64_t steps = 0;
  bool queriesHitTriggers = true;
  // Lists the ray queries reuse, so a ray allocates nothing.
  std::vector<RaycastHit> rayHits;
  std::vector<const btCollisionObject*> rayCompounds;

 private:
  struct Pair {
    Ref<Collider> a, b;
    std::uint32_t joinA = 0, joinB = 0;
    bool trigger = false;
    std::uint64_t seen = 0;
    Vector3 lastRelative;  // b's velocity minus a's
  };
  struct PendingEvent {
    enum class Type : std::uint8_t { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };
    Type type;
    Ref<Collider> a, b;
    Collision forA, forB;
  };

  PhysicsEntry& newEntry(PhysicsEntry::Kind kind);
  void deleteEntry(PhysicsEntry& e);
  void insert(PhysicsEntry& e);
  void extract(PhysicsEntry& e);
  void place(Collider& c);
  void unplace(Collider& c);
  void rebuildBody(PhysicsEntry& e);
  bool buildPart(PhysicsPart& part, Collider& c, Vector3 lossyScale);
  Rigidbody* bodyFor(const Collider& c) const;
  void applyBodySettings(PhysicsEntry& e);
  void collectEvents();
  void deliver(const PendingEvent& ev);
  void refreshActions();
  /// A static or trigger entry's followed object and its parents as the last full sync found them: while
  /// every link is the same object at the same transform version (and the layer is the same), its pose
  /// cannot have changed. Kept by entry slot, apart from the entries, so the look at them stays cheap.
  struct Watch {
    struct Link {
      std::uint32_t handleIndex, handleGeneration;
      std::uint64_t transformVersion;
    };
    static constexpr std::size_t kLinks = 4;
    std::uint32_t length = 0;  // 0: not taken (or too deep): sync in full
    int layer = 0;
    std::array<Link, kLinks> links{};
  };
  bool watchHolds(const Watch& w, const HandleTable& handles) const;
  void takeWatch(const PhysicsEntry& e, const Object& followed);

  Engine& engine_;
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
  std::unique_ptr<btOverlapFilterCallback> filter_;

  std::vector<Ref<Collider>> colliders_;
  std::vector<Ref<Rigidbody>> bodies_;
  std::vector<std::unique_ptr<PhysicsEntry>> entries_;
  std::vector<Watch> watch_;  // by entry slot
  std::vector<AttachedAction> actions_;
  std::array<std::uint32_t, kLayerCount> ignore_{};
  bool structureDirty_ = false;
  bool filterDirty_ = false;
  std::unordered_map<std::uint64_t, Pair> pairs_;
  /// Map nodes of pairs that ended, kept for the pairs that begin later: contacts come and go every few
  /// steps while people walk, and a steady frame allocates nothing.
  std::vector<std::unordered_map<std::uint64_t, Pair>::node_type> sparePairs_;
  std::vector<PendingEvent> events_;
  /// Contact lists of delivered events, kept with their room for the next events.
  std::vector<std::vector<ContactPoint>> spareContacts_;
  std::vector<ContactPoint> takeContacts(const std::vector<ContactPoint>& from);
  void recycleContacts(PendingEvent& ev);
  /// A pair of colliders with contact points in this step's manifolds.
  struct Touch {
    Collider* a = nullptr;
    Collider* b = nullptr;
    const PhysicsEntry* ea = nullptr;
    const PhysicsEntry* eb = nullptr;
    bool trigger = false;
    bool touching = false;
    std::vector<ContactPoint> contactsA;
    Vector3 impulseOnA;
  };
  struct TouchSlot {
    static constexpr std::size_t kEmpty = ~std::size_t{0};
    std::uint64_t key = 0;
    std::size_t index = kEmpty;
  };
  /// The index of the touch of `key`; touchCount_ when it is new (the caller adds it).
  std::size_t touchFor(std::uint64_t key);

  // Scratch lists reused from step to step.
  std::vector<Touch> touches_;
  std::size_t touchCount_ = 0;
  std::vector<TouchSlot> touchSlots_;
  std::vector<Ref<Component>> receivers_;
  std::vector<PhysicsEntry*> bodyEntries_;  // in slot order
  std::vector<btCollisionObject*> moved_;   // bodies the last step moved
  /// What the ray walk knows of a box before its slab test.
  enum class RayStep : std::uint8_t { Apart, Test, Crossed };
  struct RayVisit {
    const btDbvtNode* node;
    RayStep step;
  };
  std::vector<RayVisit> rayStack_;  // tree walk of rayTest

 public:
  Vector3 gravity{0, -9.81f, 0};
};

}  // namespace sb::detail
