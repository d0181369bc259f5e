// The Bullet world behind PhysicsWorld: membership, shapes, transform sync, the step and event collection.
#include "platform/physics/bullet_world.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"
#include "platform/physics/shape_colliders.h"

namespace sb::detail {

namespace {

/// A new pair needs a point this close (units); a known pair lasts while Bullet keeps any point, so resting
/// contacts do not flicker between enter and exit.
constexpr btScalar kTouchSlop = 0.005f;

// Replaces Bullet's own group and mask test: once this callback is set on the pair cache, it alone
// decides which overlapping boxes become pairs. Objects without an entry are let through; for two
// entries pairAllowed decides from their bodies, kinds and layers. The answer is taken when a pair
// forms, so a later change of layers has to put the entries back into the world to be noticed.
class LayerFilter : public btOverlapFilterCallback {
 public:
  explicit LayerFilter(const BulletWorld& world) : world_(world) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const PhysicsEntry* a = BulletWorld::entryOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const PhysicsEntry* b = BulletWorld::entryOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    if (!a || !b) return true;
    return world_.pairAllowed(*a, *b);
  }

 private:
  const BulletWorld& world_;
};

float maxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }
Vector3 absV(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
// Exact comparison on purpose: syncToBullet treats any difference at all as a move made from
// outside the simulation. A NaN in the pose makes it false even against itself.
bool samePose(Vector3 p, Quaternion q, Vector3 lp, Quaternion lq) {
  return p == lp && q == lq;
}
// The smaller handle index goes into the high half, so the order of the arguments does not matter:
// indices 7 and 3 give (3 << 32) | 7 both ways.
std::uint64_t pairKey(const Collider& a, const Collider& b) {
  std::uint64_t x = a.handleIndex(), y = b.handleIndex();
  return x < y ? (x << 32) | y : (y << 32) | x;
}

}  // namespace

// A trigger riding on a dynamic body is not dynamic itself, since it has an entry of its own with
// kind Trigger. A body set to kinematic, or already gone, does not count either.
bool PhysicsEntry::dynamic() const {
  if (kind != Kind::Body) return false;
  const Rigidbody* rb = body.get();
  return rb && !rb->isKinematic();
}

// An index outside the list, such as the -1 Bullet uses when a point names no child shape, falls
// back to the first part. Null comes back only for an entry without parts.
const PhysicsPart* PhysicsEntry::partAt(int index) const {
  if (parts.empty()) return nullptr;
  if (index >= 0 && static_cast<std::size_t>(index) < parts.size()) return &parts[static_cast<std::size_t>(index)];
  return &parts.front();
}

const PhysicsPart* PhysicsEntry::partWithShape(const btCollisionShape* shape) const {
  for (const PhysicsPart& p : parts)
    if (p.shape.get() == shape || p.inner.get() == shape) return &p;
  return nullptr;
}

BulletWorld::BulletWorld(Engine& engine)
    : engine_(engine),
      config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                           config_.get())),
      filter_(std::make_unique<LayerFilter>(*this)) {
  // This is the world's default; applyBodySettings turns it off for each body and sets that body's
  // gravity itself.
  dynamics_->setGravity(toBt(gravity));
  // Static colliders are kept asleep so that their bounds are not recomputed every step.
  dynamics_->setForceUpdateAllAabbs(false);
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
}

// Everything is taken out of the Bullet world while it still exists. Colliders and bodies can
// outlive this object, so their links to entries are cleared as well, or they would point at freed
// memory.
BulletWorld::~BulletWorld() {
  for (AttachedAction& a : actions_)
    if (a.live) dynamics_->removeAction(a.action);
  for (auto& e : entries_)
    if (e && e->inBullet) extract(*e);
  for (auto& ref : colliders_)
    if (Collider* c = ref.get()) c->entry_ = nullptr, c->registered_ = false;
  for (auto& ref : bodies_)
    if (Rigidbody* rb = ref.get()) rb->entry_ = nullptr;
}

// ---- membership -------------------------------------------------------------------------------------

void BulletWorld::addCollider(Collider& c) {
  // Joining only lists the collider and raises the dirty flag; the shape and the entry are made in
  // the next reconcile. joinCount_ grows with each joining, which lets collectEvents tell a
  // collider that left and came back from one that stayed.
  if (c.registered_) return;
  c.registered_ = true;
  ++c.joinCount_;
  c.registry_ = static_cast<std::uint32_t>(colliders_.size());
  colliders_.emplace_back(&c);
  structureDirty_ = true;
}

void BulletWorld::removeCollider(Collider& c) {
  if (!c.registered_) return;
  unplace(c);
  c.registered_ = false;
  const std::size_t i = c.registry_;
  if (i < colliders_.size()) {
    // Swap with the last and pop, so removal costs the same at any size. The collider that moved
    // into the gap must learn its new index, or its own removal would take out a stranger.
    colliders_[i] = colliders_.back();
    colliders_.pop_back();
    if (i < colliders_.size())
      if (Collider* moved = colliders_[i].get()) moved->registry_ = static_cast<std::uint32_t>(i);
  }
}

// Makes the body's entry with an empty compound and leaves it outside Bullet. The dirty flag makes
// the next reconcile call rebuildBody, which fills in shapes, mass and pose and inserts it. There
// is no motion state, because syncToBullet and step carry poses across by hand. The velocities
// stored by removeBody, or set while the body was out, are handed over here.
void BulletWorld::addBody(Rigidbody& rb) {
  if (rb.entry_) return;
  PhysicsEntry& e = newEntry(PhysicsEntry::Kind::Body);
  e.body = &rb;
  e.followed = &rb.object();
  e.compound = std::make_unique<btCompoundShape>();
  btRigidBody::btRigidBodyConstructionInfo info(rb.def_.mass, nullptr, e.compound.get());
  auto* b = new btRigidBody(info);
  e.object.reset(b);
  b->setUserPointer(&e);
  b->setDamping(0, 0);
  b->setLinearVelocity(toBt(rb.velocity_));
  b->setAngularVelocity(toBt(rb.angularVelocity_));
  rb.entry_ = &e;
  bodies_.emplace_back(&rb);
  e.dirty = true;
  structureDirty_ = true;
}

void BulletWorld::removeBody(Rigidbody& rb) {
  PhysicsEntry* e = rb.entry_;
  if (!e) return;
  // The action is taken out of Bullet but stays listed with live off, so refreshActions adds it
  // again if the same body comes back.
  for (AttachedAction& a : actions_)
    if (a.live && a.body.get() == &rb) {
      dynamics_->removeAction(a.action);
      a.live = false;
    }
  if (btRigidBody* b = e->rigid()) {
    // A joint must not outlive a body it holds inside the world; the joint puts itself back later.
    while (b->getNumConstraintRefs() > 0) dynamics_->removeConstraint(b->getConstraintRef(0));
    // Kept on the component so that addBody can give the body the same motion when it joins again.
    rb.velocity_ = fromBt(b->getLinearVelocity());
    rb.angularVelocity_ = fromBt(b->getAngularVelocity());
  }
  // With entry_ cleared, the next reconcile finds these colliders unplaced and puts them under
  // another body further up, or makes them static.
  for (PhysicsPart& p : e->parts)
    if (Collider* c = p.collider.get(); c && c->entry_ == e) c->entry_ = nullptr, c->part_ = -1;
  rb.entry_ = nullptr;
  deleteEntry(*e);
  std::erase_if(bodies_, [&](const Ref<Rigidbody>& r) { return !r || r.get() == &rb; });
  structureDirty_ = true;
}

void BulletWorld::markShapeDirty(Collider& c) {
  if (!c.registered_) return;
  c.shapeDirty_ = true;
  structureDirty_ = true;
}

void BulletWorld::bodyChanged(Rigidbody& rb) {
  PhysicsEntry* e = rb.entry_;
  if (!e) return;
  // Flags decide how the broadphase and the solver treat the body: take it out and put it back.
  const bool was = e->inBullet;
  if (was) extract(*e);
  applyBodySettings(*e);
  if (was) insert(*e);
}

// entries_ and watch_ run in parallel and are indexed by the same slot, so they must grow and
// shrink together. Entries live on the heap, which keeps the references and Bullet's user pointers
// to them valid when the vector grows.
PhysicsEntry& BulletWorld::newEntry(PhysicsEntry::Kind kind) {
  auto owned = std::make_unique<PhysicsEntry>();
  owned->kind = kind;
  owned->slot = entries_.size();
  PhysicsEntry& e = *owned;
  entries_.push_back(std::move(owned));
  watch_.emplace_back();
  return e;
}

// Destroys the entry, so the caller's reference is dead afterwards. Extraction comes first because
// Bullet still points at the object and because extract finds the watch through the slot, which
// the swap then changes. The last entry takes the freed slot and is told its new number.
void BulletWorld::deleteEntry(PhysicsEntry& e) {
  if (e.inBullet) extract(e);
  const std::size_t slot = e.slot;
  if (slot >= entries_.size() || entries_[slot].get() != &e) return;
  std::swap(entries_[slot], entries_.back());
  std::swap(watch_[slot], watch_.back());
  entries_[slot]->slot = slot;
  entries_.pop_back();
  watch_.pop_back();
}

// Puts the object into Bullet with a group and mask that match everything, leaving the choice of
// pairs to LayerFilter. Calling it for an entry already inside does nothing, so extract followed
// by insert is the way to make Bullet look at an entry afresh.
void BulletWorld::insert(PhysicsEntry& e) {
  if (e.inBullet || !e.object) return;
  const int group = btBroadphaseProxy::DefaultFilter, mask = btBroadphaseProxy::AllFilter;
  if (btRigidBody* b = e.rigid())
    dynamics_->addRigidBody(b, group, mask);
  else
    dynamics_->addCollisionObject(e.object.get(), group, mask);
  e.inBullet = true;
}

void BulletWorld::extract(PhysicsEntry& e) {
  if (!e.inBullet) return;
  // Out of the world, an entry is synced in full when it comes back.
  if (e.slot < watch_.size() && entries_[e.slot].get() == &e) watch_[e.slot].length = 0;
  if (btRigidBody* b = e.rigid())
    dynamics_->removeRigidBody(b);
  else
    dynamics_->removeCollisionObject(e.object.get());
  e.inBullet = false;
}

// The nearest body at or above the collider's object wins. With bodies on both a root and its
// child, a collider below the child belongs to the child's body. Bodies not in the world are
// passed over.
Rigidbody* BulletWorld::bodyFor(const Collider& c) const {
  for (const Object* o = &c.object(); o; o = o->parent())
    if (Rigidbody* rb = o->getComponent<Rigidbody>(); rb && rb->inWorld()) return rb;
  return nullptr;
}

// ---- shapes -----------------------------------------------------------------------------------------

bool BulletWorld::buildPart(PhysicsPart& part, Collider& c, Vector3 s) {
  // The shape goes before the mesh data, because a triangle mesh shape keeps a pointer to it.
  part.shape.reset();
  part.inner.reset();
  part.mesh.reset();
  Log& log = engine_.log();
  switch (c.shape()) {
    case ColliderShape::Box: {
      auto& box = static_cast<BoxCollider&>(c);
      // Bullet wants half sizes, and a mirrored scale must not turn them negative: size (2, 1, 4)
      // under scale (1, -2, 0.5) gives (1, 1, 1). The centre keeps the sign, so it does move to
      // the mirrored side.
      const Vector3 half = absV(scale(box.size(), s)) * 0.5f;
      part.shape = std::make_unique<btBoxShape>(toBt(half));
      part.offset.setOrigin(toBt(scale(box.center(), s)));
      return true;
    }
    case ColliderShape::Sphere: {
      auto& sphere = static_cast<SphereCollider&>(c);
      // A sphere cannot be stretched, so the largest scale of the three axes counts: radius 0.5
      // under scale (1, -3, 2) becomes 1.5.
      const float r = sphere.radius() * std::max(maxAbs(s.x, s.y), std::fabs(s.z));
      part.shape = std::make_unique<btSphereShape>(r);
      part.offset.setOrigin(toBt(scale(sphere.center(), s)));
      return true;
    }
    case ColliderShape::Capsule: {
      auto& cap = static_cast<CapsuleCollider&>(c);
      const int axis = static_cast<int>(cap.direction());
      const Vector3 a = absV(s);
      const float along = axis == 0 ? a.x : (axis == 1 ? a.y : a.z);
      const float across = axis == 0 ? std::max(a.y, a.z) : (axis == 1 ? std::max(a.x, a.z) : std::max(a.x, a.y));
      const float r = cap.radius() * across;
      // The collider's height includes both round ends, while Bullet takes only the straight part
      // between them. A y capsule of radius 0.5 and height 2 under scale (2, 3, 1) gets r = 1 and
      // a straight part of 6 - 2 = 4. When the ends alone are taller than the height, the clamp
      // leaves a sphere.
      const float cylinder = std::max(0.f, cap.height() * along - 2 * r);
      if (axis == 0)
        part.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
      else if (axis == 1)
        part.shape = std::make_unique<btCapsuleShape>(r, cylinder);
      else
        part.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
      part.offset.setOrigin(toBt(scale(cap.center(), s)));
      return true;
    }
    case ColliderShape::Mesh: {
      auto& mesh = static_cast<MeshCollider&>(c);
      const auto& v = mesh.vertices();
      const auto& idx = mesh.indices();
      if (idx.size() % 3 != 0)
        log.warning(fmt::format("MeshCollider on '{}': {} indices is not a whole number of triangles; the rest "
                                "is left out",
                                c.object().path(), idx.size()));
      part.vertexData.clear();
      part.indexData.clear();
      // All vertices are kept, even those no triangle uses, so that the indices below need no
      // renumbering.
      for (const Vector3& p : v) {
        const Vector3 q = scale(p, s);
        part.vertexData.insert(part.vertexData.end(), {q.x, q.y, q.z});
      }
      std::size_t bad = 0;
      // The bound t + 2 drops one or two leftover indices at the end: 8 indices give two
      // triangles.
      for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
        if (idx[t] >= v.size() || idx[t + 1] >= v.size() || idx[t + 2] >= v.size()) {
          ++bad;
          continue;
        }
        part.indexData.insert(part.indexData.end(),
                              {static_cast<int>(idx[t]), static_cast<int>(idx[t + 1]), static_cast<int>(idx[t + 2])});
      }
      if (bad)
        log.warning(fmt::format("MeshCollider on '{}': {} triangles name vertices past the {} given; left out",
                                c.object().path(), bad, v.size()));
      if (part.indexData.empty()) {
        log.warning(fmt::format("MeshCollider on '{}' has no usable triangles; it collides as nothing",
                                c.object().path()));
        return false;
      }
      btIndexedMesh im;
      // Bullet does not copy these arrays, it reads them through the pointers given here.
      // vertexData and indexData therefore belong to the part and must not be resized while the
      // shape lives; moving the part is fine, since a moved vector keeps its buffer.
      im.m_numTriangles = static_cast<int>(part.indexData.size() / 3);
      im.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(part.indexData.data());
      im.m_triangleIndexStride = 3 * sizeof(int);
      im.m_numVertices = static_cast<int>(v.size());
      im.m_vertexBase = reinterpret_cast<const unsigned char*>(part.vertexData.data());
      im.m_vertexStride = 3 * sizeof(btScalar);
      im.m_indexType = PHY_INTEGER;
      im.m_vertexType = PHY_FLOAT;
      part.mesh = std::make_unique<btTriangleIndexVertexArray>();
      part.mesh->addIndexedMesh(im, PHY_INTEGER);
      part.shape = std::make_unique<btBvhTriangleMeshShape>(part.mesh.get(), true);
      return true;
    }
    case ColliderShape::Terrain: {
      auto& terrain = static_cast<TerrainCollider&>(c);
      if (!terrain.valid()) {
        log.warning(fmt::format("TerrainCollider on '{}': {}×{} heights, cell {}, {} values given; it collides "
                                "as nothing",
                                c.object().path(), terrain.rows(), terrain.cols(), terrain.cellSize(),
                                terrain.heights().size()));
        return false;
      }
      // The height field reads its samples through a pointer as well, so the part holds a copy
      // that stays put even if the collider's heights are replaced.
      part.heightData = terrain.heights();
      const auto [lo, hi] = std::minmax_element(part.heightData.begin(), part.heightData.end());
      const float minH = *lo, maxH = *hi;
      auto hf = std::make_unique<btHeightfieldTerrainShape>(terrain.cols(), terrain.rows(), part.heightData.data(),
                                                            minH, maxH, 1, false);
      // The field is made with one unit between samples and then stretched to the cell size and
      // the object's scale. The heights are already in object units, so y takes the scale alone.
      hf->setLocalScaling(btVector3(terrain.cellSize() * s.x, s.y, terrain.cellSize() * s.z));
      // Bullet centres a height field on the middle of its box; ours starts at the object's origin.
      const Vector3 mid{(terrain.cols() - 1) * terrain.cellSize() * 0.5f, (minH + maxH) * 0.5f,
                        (terrain.rows() - 1) * terrain.cellSize() * 0.5f};
      // For 5 columns of cell size 2 the middle is at x = 4, and for heights from 1 to 3 it is at
      // y = 2. Shifting by that much puts the first sample's corner back on the origin.
      part.offset.setOrigin(toBt(scale(mid, s)));
      part.shape = std::move(hf);
      return true;
    }
  }
  return false;
}

// Gives a collider its place in one of three ways. A solid collider under a body becomes a part of
// that body's compound; its shape is left to rebuildBody, so many new colliders cost one rebuild.
// A trigger gets its own object even under a body, because the flag that turns off the contact
// response holds for a whole Bullet object. A solid collider without a body becomes a static
// object. The caller must have unplaced the collider first.
void BulletWorld::place(Collider& c) {
  Rigidbody* rb = bodyFor(c);
  c.shapeDirty_ = false;
  Transform& t = c.object().transform();
  if (!c.isTrigger() && rb) {
    PhysicsEntry& e = *rb->entry_;
    PhysicsPart part;
    part.collider = &c;
    e.parts.push_back(std::move(part));
    c.entry_ = &e;
    c.part_ = static_cast<int>(e.parts.size() - 1);
    e.dirty = true;
    return;
  }
  PhysicsPart part;
  part.collider = &c;
  const Vector3 s = t.lossyScale();
  // Without a usable shape the collider stays without an entry, and reconcile tries it again
  // whenever it next has work to do.
  if (!buildPart(part, c, s)) return;
  PhysicsEntry& e = newEntry(c.isTrigger() ? PhysicsEntry::Kind::Trigger : PhysicsEntry::Kind::Static);
  // For a trigger under a body this link lets pairAllowed leave out the body's own colliders, and
  // lets reconcile see when the trigger has changed bodies.
  e.body = rb;
  e.followed = &c.object();
  e.layer = c.object().layer();
  auto obj = std::make_unique<btCollisionObject>();
  obj->setCollisionShape(part.shape.get());
  obj->setUserPointer(&e);
  obj->setFriction(c.friction());
  obj->setRestitution(c.bounciness());
  int flags = obj->getCollisionFlags();
  if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  // A trigger on a body moves every step and must see static colliders, so it stays awake.
  flags |= rb ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  obj->setCollisionFlags(flags);
  // The pose and scale just used are remembered, so the next syncToBullet writes nothing unless
  // the object has moved since.
  e.lastPosition = t.position();
  e.lastRotation = t.rotation();
  e.lastScale = s;
  btTransform pose(toBt(e.lastRotation), toBt(e.lastPosition));
  obj->setWorldTransform(pose * part.offset);
  e.object = std::move(obj);
  e.parts.push_back(std::move(part));
  c.entry_ = &e;
  c.part_ = 0;
  insert(e);
  if (rb)
    e.object->forceActivationState(DISABLE_DEACTIVATION);
  else
    e.object->forceActivationState(ISLAND_SLEEPING);
}

void BulletWorld::unplace(Collider& c) {
  PhysicsEntry* e = c.entry_;
  c.entry_ = nullptr;
  const int part = c.part_;
  c.part_ = -1;
  if (!e) return;
  // A body's part is only emptied here, so the indices of its neighbours stay right until
  // rebuildBody drops it and numbers the rest anew. Triggers and statics own their entry, which
  // goes at once.
  if (e->kind == PhysicsEntry::Kind::Body) {
    if (part >= 0 && static_cast<std::size_t>(part) < e->parts.size()) e->parts[static_cast<std::size_t>(part)].collider.reset();
    e->dirty = true;
    structureDirty_ = true;
    return;
  }
  deleteEntry(*e);
}

// Rebuilds a body from its colliders: drops dead parts, makes the shapes, finds the centre of
// mass, fills a new compound, then sets pose and mass and inserts the body. It stays out of Bullet
// from start to end, because the old compound's children are freed on the way.
void BulletWorld::rebuildBody(PhysicsEntry& e) {
  e.dirty = false;
  Rigidbody* rb = e.body.get();
  btRigidBody* b = e.rigid();
  if (!rb || !b) return;
  if (e.inBullet) extract(e);
  // Goes first, so that the indices handed out in the loop below match the final list.
  std::erase_if(e.parts, [&](const PhysicsPart& p) {
    const Collider* c = p.collider.get();
    return !c || c->entry_ != &e;
  });
  Transform& bt = rb->object().transform();
  const Vector3 bodyPos = bt.position();
  const Quaternion bodyRot = bt.rotation();
  const Quaternion inv = bodyRot.inverse();
  const Vector3 bodyScale = bt.lossyScale();

  // Each part's pose in the body object's frame, then the automatic centre of mass from their volumes.
  std::vector<btTransform> local;
  Vector3 weighted;
  float totalVolume = 0;
  for (std::size_t i = 0; i < e.parts.size(); ++i) {
    PhysicsPart& p = e.parts[i];
    Collider& c = *p.collider;
    c.part_ = static_cast<int>(i);
    Transform& ct = c.object().transform();
    const Vector3 s = ct.lossyScale();
    if (!buildPart(p, c, s)) {
      // Keep the index so contacts and hits still name the right part: an empty compound collides as nothing.
      p.shape = std::make_unique<btCompoundShape>();
    }
    // The offset is a world distance turned into the body's frame, so scale is already in it and
    // must not be applied again.
    const btTransform colliderPose(toBt(inv * ct.rotation()), toBt(inv * (ct.position() - bodyPos)));
    const btTransform pose = colliderPose * p.offset;
    local.push_back(pose);
    const float vol = c.volume() * std::fabs(s.x * s.y * s.z);
    if (vol > 0 && !c.isTrigger()) {
      weighted += fromBt(pose.getOrigin()) * vol;
      totalVolume += vol;
    }
  }
  // The centre is the mean of the parts' centres weighted by volume: volumes 1 and 3 at x = 0 and
  // x = 4 give 12 / 4 = 3. com_ is kept in the object's unscaled units, so a body scale of 2
  // stores 1.5, and comOffset below multiplies it back to 3. A centre set by hand is left alone,
  // and an axis with scale 0 gives 0 instead of a division by zero.
  if (!rb->comSet_) {
    const Vector3 frameCom = totalVolume > 0 ? weighted / totalVolume : Vector3{};
    rb->com_ = {bodyScale.x != 0 ? frameCom.x / bodyScale.x : 0, bodyScale.y != 0 ? frameCom.y / bodyScale.y : 0,
                bodyScale.z != 0 ? frameCom.z / bodyScale.z : 0};
  }
  e.comOffset = scale(rb->com_, bodyScale);

  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(e.parts.size()));
  for (std::size_t i = 0; i < e.parts.size(); ++i) {
    btTransform childPose = local[i];
    // Bullet takes a body's origin as its centre of mass. The children move back by comOffset and
    // the body's pose moves forward by it, so the shapes stay where the colliders are.
    childPose.setOrigin(childPose.getOrigin() - toBt(e.comOffset));
    compound->addChildShape(childPose, e.parts[i].shape.get());
  }
  // The body must point at the new compound before the assignment below destroys the old one.
  b->setCollisionShape(compound.get());
  e.compound = std::move(compound);
  if (!e.parts.empty()) {
    // Bullet has one friction and one bounciness for the whole body, so the first collider's
    // values stand for all parts.
    const Collider& first = *e.parts.front().collider;
    b->setFriction(first.friction());
    b->setRestitution(first.bounciness());
  }
  e.layer = rb->object().layer();
  e.lastPosition = bodyPos;
  e.lastRotation = bodyRot;
  const btTransform pose(toBt(bodyRot), toBt(bodyPos + bodyRot * e.comOffset));
  b->setWorldTransform(pose);
  b->setInterpolationWorldTransform(pose);
  // Comes after the shape and the pose, since the inertia is computed from the compound and the
  // world inertia tensor from the rotation.
  applyBodySettings(e);
  insert(e);
}

// Carries the component's settings over to Bullet. It is meant to run while the body is out of the
// world, as rebuildBody and bodyChanged arrange, because the flags set here decide how Bullet
// files the body on insertion.
void BulletWorld::applyBodySettings(PhysicsEntry& e) {
  Rigidbody* rb = e.body.get();
  btRigidBody* b = e.rigid();
  if (!rb || !b) return;
  const RigidbodyDef& d = rb->def_;
  // Without this flag, adding the body to the world would overwrite the gravity set further down.
  b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);  // each body keeps its own gravity
  int flags = b->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT;
  const bool wasKinematic = (flags & btCollisionObject::CF_KINEMATIC_OBJECT) != 0;
  if (d.isKinematic) {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b->setCollisionFlags(flags);
    b->setMassProps(0, btVector3(0, 0, 0));
    b->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
    b->setCollisionFlags(flags);
    btVector3 inertia(0, 0, 0);
    if (e.compound && e.compound->getNumChildShapes() > 0) e.compound->calculateLocalInertia(d.mass, inertia);
    // A body without shapes has no inertia, which Bullet would take as unable to turn. It gets
    // that of a solid cube with side 1 instead: mass 3 gives 0.5 about each axis.
    if (inertia.isZero()) inertia = btVector3(1, 1, 1) * (d.mass / 6);
    b->setMassProps(d.mass, inertia);
    if (wasKinematic) {
      // A body let go keeps no speed from being carried.
      b->setLinearVelocity(btVector3(0, 0, 0));
      b->setAngularVelocity(btVector3(0, 0, 0));
    }
    // A sleep asked for before the body was ready is honoured once and then forgotten; otherwise
    // the body starts awake with its idle timer at zero.
    b->forceActivationState(rb->sleepRequested_ ? ISLAND_SLEEPING : ACTIVE_TAG);
    rb->sleepRequested_ = false;
    b->setDeactivationTime(0);
  }
  b->setGravity(d.useGravity && !d.isKinematic ? toBt(gravity) : btVector3(0, 0, 0));
  const auto c = d.constraints;
  using RC = RigidbodyConstraints;
  b->setLinearFactor(btVector3(hasAll(c, RC::FreezePositionX) ? 0 : 1, hasAll(c, RC::FreezePositionY) ? 0 : 1,
                               hasAll(c, RC::FreezePositionZ) ? 0 : 1));
  b->setAngularFactor(btVector3(hasAll(c, RC::FreezeRotationX) ? 0 : 1, hasAll(c, RC::FreezeRotationY) ? 0 : 1,
                                hasAll(c, RC::FreezeRotationZ) ? 0 : 1));
  // The factors only hold back later changes, so speed the body already has along a newly frozen
  // axis is removed here.
  b->setLinearVelocity(b->getLinearVelocity() * b->getLinearFactor());
  b->setAngularVelocity(b->getAngularVelocity() * b->getAngularFactor());
  b->setDamping(0, 0);
  b->updateInertiaTensor();
}

// Brings Bullet's objects in line with the components after any change of structure. First each
// registered collider is checked against the entry it should have and placed anew if they differ;
// then the bodies marked dirty on the way are rebuilt, once each. Without the dirty flag it
// returns at once, so whatever needs it must raise that flag.
void BulletWorld::reconcile() {
  if (!structureDirty_) return;
  structureDirty_ = false;
  for (std::size_t i = 0; i < colliders_.size(); ++i) {
    Collider* c = colliders_[i].get();
    if (!c) continue;
    Rigidbody* rb = bodyFor(*c);
    const PhysicsEntry* e = c->entry_;
    bool ok = e && !c->shapeDirty_;
    if (ok) {
      using K = PhysicsEntry::Kind;
      if (c->isTrigger())
        ok = e->kind == K::Trigger && e->body.get() == rb;
      else if (rb)
        ok = e->kind == K::Body && e->body.get() == rb;
      else
        ok = e->kind == K::Static;
    }
    if (!ok) {
      unplace(*c);
      place(*c);
    }
  }
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i]->kind == PhysicsEntry::Kind::Body && entries_[i]->dirty) rebuildBody(*entries_[i]);
  // Cleared again because unplace raises the flag for bodies that the loop above has just rebuilt.
  structureDirty_ = false;
  // Bullet keeps the pairs it has already accepted, so after a change of the layer table every
  // object is taken out and put back to have its pairs filtered anew.
  if (filterDirty_) {
    filterDirty_ = false;
    for (auto& e : entries_)
      if (e->inBullet) {
        extract(*e);
        insert(*e);
      }
  }
}

// ---- layers -----------------------------------------------------------------------------------------

void BulletWorld::setIgnore(int a, int b, bool ignore) {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
    engine_.log().warning(fmt::format("ignoreLayerCollision({}, {}): layers run from 0 to 31; nothing changed", a, b));
    return;
  }
  // Both directions are stored, so ignores can look up either order: layers 3 and 5 set bit 5 in
  // row 3 and bit 3 in row 5.
  const auto set = [&](int x, int y) {
    if (ignore)
      ignore_[static_cast<std::size_t>(x)] |= 1u << y;
    else
      ignore_[static_cast<std::size_t>(x)] &= ~(1u << y);
  };
  set(a, b);
  set(b, a);
  filterDirty_ = true;
  // reconcile returns early without this flag and would not get to filterDirty_.
  structureDirty_ = true;
}

bool BulletWorld::ignores(int a, int b) const {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
  return (ignore_[static_cast<std::size_t>(a)] >> b) & 1u;
}

// The rules for a pair: at least one side has a body, the two do not share the same body, and
// unless a trigger is involved one side must be dynamic. A kinematic body therefore meets static
// triggers but not static walls. The layer table has the last word.
bool BulletWorld::pairAllowed(const PhysicsEntry& a, const PhysicsEntry& b) const {
  const Rigidbody* ra = a.body.get();
  const Rigidbody* rb = b.body.get();
  if (!ra && !rb) return false;
  if (ra && ra == rb) return false;  // a body's own colliders and triggers
  const bool trigger = a.kind == PhysicsEntry::Kind::Trigger || b.kind == PhysicsEntry::Kind::Trigger;
  if (!trigger && !a.dynamic() && !b.dynamic()) return false;
  return !ignores(a.layer, b.layer);
}

bool BulletWorld::partQueryable(const PhysicsPart& p, LayerMask mask, bool triggers) {
  const Collider* c = p.collider.get();
  if (!c || !c->registered_) return false;
  if (c->isTrigger() && !triggers) return false;
  return (mask & layerBit(c->object().layer())) != 0;
}

// One passing part is enough, since the colliders of a body may lie on different layers. An entry
// that passes can still hold parts that do not.
bool BulletWorld::entryQueryable(const PhysicsEntry& e, LayerMask mask, bool triggers) const {
  for (const PhysicsPart& p : e.parts)
    if (partQueryable(p, mask, triggers)) return true;
  return false;
}

// ---- actions ----------------------------------------------------------------------------------------

void BulletWorld::attachAction(btActionInterface& action, Rigidbody& body) {
  detachAction(action);
  actions_.push_back({&action, &body, false});
  refreshActions();
}

void BulletWorld::detachAction(btActionInterface& action) {
  for (AttachedAction& a : actions_)
    if (a.action == &action && a.live) dynamics_->removeAction(a.action);
  std::erase_if(actions_, [&](const AttachedAction& a) { return a.action == &action; });
}

// live mirrors whether Bullet holds the action, so each one is added and removed once per change,
// however often this runs.
void BulletWorld::refreshActions() {
  for (AttachedAction& a : actions_) {
    const Rigidbody* rb = a.body.get();
    const bool want = rb && rb->entry_ && rb->entry_->inBullet;
    if (want == a.live) continue;
    if (want)
      dynamics_->addAction(a.action);
    else
      dynamics_->removeAction(a.action);
    a.live = want;
  }
}

btRigidBody* BulletWorld::bodyOf(const Rigidbody& rb) { return rb.entry_ ? rb.entry_->rigid() : nullptr; }

// ---- the step ---------------------------------------------------------------------------------------

bool BulletWorld::watchHolds(const Watch& w, const HandleTable& handles) const {
  if (w.length == 0) return false;
  const auto* o = static_cast<const Object*>(handles.resolve(w.links[0].handleIndex, w.links[0].handleGeneration));
  if (!o || o->layer() != w.layer) return false;
  for (std::size_t i = 0; i < w.length; ++i, o = o->parent()) {
    if (!o) return false;
    const Watch::Link& link = w.links[i];
    // Index and generation name an object uniquely over time, so a new parent at a freed address misses.
    if (link.handleIndex != o->handleIndex() || link.handleGeneration != o->handleGeneration() ||
        link.transformVersion != o->transform().version())
      return false;
  }
  // The chain must also end where it did before; a former root that was given a parent has one
  // more link and fails here.
  return o == nullptr;
}

// The length is written last, so giving up on a deep chain leaves an empty watch and not a partial
// one that could wrongly hold.
void BulletWorld::takeWatch(const PhysicsEntry& e, const Object& followed) {
  Watch& w = watch_[e.slot];
  w.length = 0;
  w.layer = e.layer;
  std::uint32_t n = 0;
  for (const Object* o = &followed; o; o = o->parent(), ++n) {
    if (n == Watch::kLinks) return;  // deeper chains are synced in full every step
    w.links[n] = {o->handleIndex(), o->handleGeneration(), o->transform().version()};
  }
  w.length = n;
}

// Carries object poses into Bullet before a step or a query. Statics and triggers are written only
// when they moved, kinematic bodies each time, and dynamic bodies only when something other than
// the simulation moved them. Drag is applied only when stepping, so syncing for other reasons does
// not slow anything down.
void BulletWorld::syncToBullet(float dt, bool stepping) {
  bool staticMoved = false;
  const HandleTable& handles = HandleTable::instance();
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    // Most entries are scenery that never moves: a look at its chain's versions is all it costs.
    if (watchHolds(watch_[i], handles)) continue;
    PhysicsEntry& e = *entries_[i];
    Object* o = e.followed.get();
    if (!o || !e.inBullet) continue;
    if (o->layer() != e.layer) {
      e.layer = o->layer();
      // Pairs are filtered by layer when they form, so the entry goes out and back in to have them
      // chosen again.
      extract(e);
      insert(e);
    }
    const Transform& t = o->transform();
    const Vector3 p = t.position();
    const Quaternion q = t.rotation();
    if (e.kind != PhysicsEntry::Kind::Body) {
      const Vector3 s = t.lossyScale();
      if (s != e.lastScale) {
        // The scale is baked into the shape, so a new pose is not enough. The reconcile at the end
        // of this method builds the shape anew.
        if (Collider* c = e.parts.front().collider.get()) markShapeDirty(*c);
        continue;
      }
      // A pose that is not a number never equals the last one: it is written again every step.
      const bool comparable = samePose(p, q, p, q);
      if (comparable) takeWatch(e, *o);
      if (samePose(p, q, e.lastPosition, e.lastRotation)) continue;
      e.lastPosition = p;
      e.lastRotation = q;
      e.object->setWorldTransform(btTransform(toBt(q), toBt(p)) * e.parts.front().offset);
      // Static objects sleep and Bullet skips their bounds, so a moved one must have its box
      // updated here, or it would still be found at its old place.
      dynamics_->updateSingleAabb(e.object.get());
      if (!e.body) staticMoved = true;
      continue;
    }
    btRigidBody* b = e.rigid();
    Rigidbody* rb = e.body.get();
    if (!rb) continue;
    const btTransform pose(toBt(q), toBt(p + q * e.comOffset));
    if (rb->isKinematic()) {
      // Bullet derives the kinematic velocity from the last pose and this one.
      b->setWorldTransform(pose);
      e.lastPosition = p;
      e.lastRotation = q;
      dynamics_->updateSingleAabb(b);
      e.preStepVelocity = fromBt(b->getLinearVelocity());
      continue;
    }
    // step remembers the pose as read back from the transform, so a difference here means that
    // someone else moved the object. The body jumps there without sweeping, keeps its velocity and
    // is woken.
    if (!samePose(p, q, e.lastPosition, e.lastRotation)) {
      b->setWorldTransform(pose);
      b->setInterpolationWorldTransform(pose);
      b->activate(true);
      dynamics_->updateSingleAabb(b);
      e.lastPosition = p;
      e.lastRotation = q;
    }
    if (stepping) {
      const RigidbodyDef& d = rb->def_;
      // Drag is done here because Bullet's own damping is set to 0. With drag 2 and dt 0.02 the
      // speed is multiplied by 0.96; with drag 60 the factor would be -0.2, and the clamp stops
      // the body instead of reversing it.
      if (d.drag > 0) b->setLinearVelocity(b->getLinearVelocity() * std::max(0.f, 1 - d.drag * dt));
      if (d.angularDrag > 0) b->setAngularVelocity(b->getAngularVelocity() * std::max(0.f, 1 - d.angularDrag * dt));
    }
    // Taken before the solver changes it, so that collision reports give the speed of the approach
    // and not what is left after the impact.
    e.preStepVelocity = fromBt(b->getLinearVelocity());
  }
  // A sleeping body does not notice that the ground under it has moved, so all dynamic bodies are
  // woken.
  if (staticMoved)
    for (auto& e : entries_)
      if (e->dynamic() && e->inBullet) e->object->activate(true);
  reconcile();
}

// One fixed step: settle the structure, carry poses in, simulate, write the dynamic bodies back,
// refresh their boxes, then collect and deliver events. Handlers run last, when all transforms and
// query bounds are already those of this step.
void BulletWorld::step(float dt) {
  reconcile();
  refreshActions();
  syncToBullet(dt, true);
  refreshActions();
  // With 0 as the substep limit Bullet takes a single step of exactly dt and does not interpolate;
  // the caller has to keep dt fixed.
  dynamics_->stepSimulation(dt, 0);
  ++steps;
  // Only bodies move in a step; they are written back in entry order, parents' before children's as before.
  bodyEntries_.clear();
  for (const Ref<Rigidbody>& ref : bodies_)
    if (const Rigidbody* rb = ref.get(); rb && rb->entry_) bodyEntries_.push_back(rb->entry_);
  std::sort(bodyEntries_.begin(), bodyEntries_.end(),
            [](const PhysicsEntry* a, const PhysicsEntry* b) { return a->slot < b->slot; });
  for (PhysicsEntry* entry : bodyEntries_) {
    PhysicsEntry& e = *entry;
    if (!e.dynamic() || !e.inBullet) continue;
    btRigidBody* b = e.rigid();
    if (!b->isActive()) continue;
    Object* o = e.followed.get();
    if (!o) continue;
    const btTransform& w = b->getWorldTransform();
    const Quaternion q = fromBt(w.getRotation());
    Transform& t = o->transform();
    // Undoes the shift by the centre of mass made in syncToBullet: with comOffset (0, 1, 0), no
    // rotation and the Bullet origin at y = 5, the object goes to y = 4.
    t.setPosition(fromBt(w.getOrigin()) - q * e.comOffset);
    t.setRotation(q);
    // Read back instead of reusing the computed values: the transform may round them in going
    // through its parents, and the difference would look like a teleport in the next sync.
    e.lastPosition = t.position();
    e.lastRotation = t.rotation();
  }
  // Moved bodies' boxes, so that queries between steps see where they are now. Only the step moved them
  // (kinematic bodies, triggers and static colliders were placed before it), so only theirs are redone, in
  // the world's own order as a full update would.
  moved_.clear();
  for (const PhysicsEntry* e : bodyEntries_)
    if (e->dynamic() && e->inBullet && e->object->isActive()) moved_.push_back(e->object.get());
  std::sort(moved_.begin(), moved_.end(), [](const btCollisionObject* a, const btCollisionObject* b) {
    return a->getWorldArrayIndex() < b->getWorldArrayIndex();
  });
  for (btCollisionObject* o : moved_) dynamics_->updateSingleAabb(o);
  collectEvents();
  std::vector<PendingEvent> batch;
  // The events are moved out before delivery, so a handler that leads to new events does not
  // change the list being walked.
  batch.swap(events_);
  for (const PendingEvent& ev : batch) deliver(ev);
  for (PendingEvent& ev : batch) recycleContacts(ev);
  batch.clear();
  if (events_.empty()) events_.swap(batch);  // keep the capacity
}

// Copies the contacts into a list that an earlier event has finished with, so its memory is used
// again. recycleContacts brings the lists back after delivery.
std::vector<ContactPoint> BulletWorld::takeContacts(const std::vector<ContactPoint>& from) {
  std::vector<ContactPoint> list;
  if (!spareContacts_.empty()) {
    list = std::move(spareContacts_.back());
    spareContacts_.pop_back();
  }
  list.assign(from.begin(), from.end());
  return list;
}

void BulletWorld::recycleContacts(PendingEvent& ev) {
  for (std::vector<ContactPoint>* list : {&ev.forA.contacts, &ev.forB.contacts})
    if (list->capacity() > 0) {
      list->clear();
      spareContacts_.push_back(std::move(*list));
    }
}

// Finds the touch for a pair key, or claims a slot for it. A result equal to touchCount_ means
// new, and the caller must then fill touches_[touchCount_] and raise the count before the next
// call, because the slot already names that index. The table's size is a power of two, so the mask
// wraps the probe round, and the spare slots make sure that the search ends.
std::size_t BulletWorld::touchFor(std::uint64_t key) {
  // Open addressing over a table at least twice the touches' count, cleared slot by slot.
  const std::size_t mask = touchSlots_.size() - 1;
  std::size_t i = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> 32) & mask;
  for (;; i = (i + 1) & mask) {
    TouchSlot& slot = touchSlots_[i];
    if (slot.index == TouchSlot::kEmpty) {
      slot = {key, touchCount_};
      return touchCount_;
    }
    if (slot.key == key) return slot.index;
  }
}

// Turns Bullet's contact points into events in three passes: gather the points into one touch per
// collider pair, compare the touches with the pairs known from earlier steps to find enters and
// stays, then give exits to the pairs not seen in this step.
void BulletWorld::collectEvents() {
  touchCount_ = 0;
  const int n = dispatcher_->getNumManifolds();
  std::size_t points = 0;
  for (int i = 0; i < n; ++i) points += static_cast<std::size_t>(dispatcher_->getManifoldByIndexInternal(i)->getNumContacts());
  std::size_t slots = 16;
  while (slots < points * 2) slots *= 2;
  // The size doubles from 16 and never shrinks: 20 points need 40 slots and get 64. Clearing the
  // index is enough, since a key is read only from a slot in use.
  if (touchSlots_.size() < slots) touchSlots_.resize(slots);
  for (TouchSlot& slot : touchSlots_) slot.index = TouchSlot::kEmpty;
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const int count = m->getNumContacts();
    if (count == 0) continue;
    const PhysicsEntry* e0 = entryOf(m->getBody0());
    const PhysicsEntry* e1 = entryOf(m->getBody1());
    if (!e0 || !e1) continue;
    for (int j = 0; j < count; ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      // Only a body's compound has child indices that name parts. For a mesh or terrain standing
      // alone the index means a piece of its surface, so part 0 is used.
      const PhysicsPart* p0 = e0->partAt(e0->kind == PhysicsEntry::Kind::Body ? pt.m_index0 : 0);
      const PhysicsPart* p1 = e1->partAt(e1->kind == PhysicsEntry::Kind::Body ? pt.m_index1 : 0);
      Collider* c0 = p0 ? p0->collider.get() : nullptr;
      Collider* c1 = p1 ? p1->collider.get() : nullptr;
      if (!c0 || !c1 || !c0->registered_ || !c1->registered_ || c0 == c1) continue;
      const bool trigger = c0->isTrigger() || c1->isTrigger();
      if (!trigger && !e0->dynamic() && !e1->dynamic()) continue;
      const std::uint64_t key = pairKey(*c0, *c1);
      const std::size_t at = touchFor(key);
      // Keep the pair in handle order so that "a" is the same collider every step.
      const bool swapped = c0->handleIndex() > c1->handleIndex();
      if (at == touchCount_) {
        // Touches are reused from step to step, so their contact lists keep their room.
        if (touches_.size() == touchCount_) touches_.emplace_back();
        Touch& fresh = touches_[touchCount_++];
        fresh.a = swapped ? c1 : c0;
        fresh.b = swapped ? c0 : c1;
        fresh.ea = swapped ? e1 : e0;
        fresh.eb = swapped ? e0 : e1;
        fresh.trigger = trigger;
        fresh.touching = false;
        fresh.contactsA.clear();
        fresh.impulseOnA = {};
      }
      Touch& t = touches_[at];
      const bool close = pt.getDistance() <= kTouchSlop;
      t.touching = t.touching || close;
      if (!trigger) {
        // Bullet's normal points from body 1 to body 0.
        const Vector3 n01 = fromBt(pt.m_normalWorldOnB);
        const Vector3 normalA = swapped ? -n01 : n01;
        const Vector3 mid = (fromBt(pt.getPositionWorldOnA()) + fromBt(pt.getPositionWorldOnB())) * 0.5f;
        t.contactsA.push_back({mid, normalA, static_cast<float>(pt.getDistance()), t.a, t.b});
        // Adds up the push along the normals: four points of impulse 0.5 under a normal of (0, 1,
        // 0) give (0, 2, 0). Friction is not in it.
        t.impulseOnA += normalA * static_cast<float>(pt.m_appliedImpulse);
      }
    }
  }

  // A trigger has no velocity of its own and takes that of the body it rides on; static objects
  // count as still.
  const auto velocityOf = [](const PhysicsEntry* e) {
    if (e->kind == PhysicsEntry::Kind::Body) return e->preStepVelocity;
    if (e->kind == PhysicsEntry::Kind::Trigger)
      if (const Rigidbody* rb = e->body.get(); rb && rb->entry_) return rb->entry_->preStepVelocity;
    return Vector3{};
  };
  using T = PendingEvent::Type;
  for (std::size_t i = 0; i < touchCount_; ++i) {
    Touch& t = touches_[i];
    const std::uint64_t key = pairKey(*t.a, *t.b);
    auto it = pairs_.find(key);
    // A collider that left the world and joined again has a new joinCount_, so its old pair does
    // not count and it gets a new enter. The same goes for a pair that changed between solid and
    // trigger.
    const bool known = it != pairs_.end() && it->second.joinA == t.a->joinCount_ && it->second.joinB == t.b->joinCount_ &&
                       it->second.trigger == t.trigger;
    if (!known && !t.touching) continue;
    const Vector3 relative = velocityOf(t.eb) - velocityOf(t.ea);
    if (!known) {
      Pair pair{t.a, t.b, t.a->joinCount_, t.b->joinCount_, t.trigger, steps, relative};
      if (it != pairs_.end()) {
        it->second = pair;
      } else if (!sparePairs_.empty()) {
        // Nodes of ended pairs are given a new key and put back into the map, which saves an
        // allocation for each new contact.
        auto node = std::move(sparePairs_.back());
        sparePairs_.pop_back();
        node.key() = key;
        node.mapped() = pair;
        pairs_.insert(std::move(node));
      } else {
        pairs_.emplace(key, pair);
      }
      PendingEvent ev{t.trigger ? T::TriggerEnter : T::CollisionEnter, t.a, t.b, {}, {}};
      if (!t.trigger) {
        ev.forA = {t.b, t.b->attachedRigidbody(), &t.b->object(), relative, t.impulseOnA, takeContacts(t.contactsA)};
        std::vector<ContactPoint> contactsB = takeContacts(t.contactsA);
        // The second side sees the same points with the normals turned round and the two colliders
        // swapped; its impulse and relative velocity change sign too.
        for (ContactPoint& cp : contactsB) {
          cp.normal = -cp.normal;
          std::swap(cp.thisCollider, cp.otherCollider);
        }
        ev.forB = {t.a, t.a->attachedRigidbody(), &t.a->object(), -relative, -t.impulseOnA, std::move(contactsB)};
      }
      events_.push_back(std::move(ev));
    } else {
      it->second.seen = steps;
      it->second.lastRelative = relative;
    }
    // Also sent in the step of the enter, right after it, so a trigger handler gets both at once.
    // Solid pairs have no stay event.
    if (t.trigger) events_.push_back({T::TriggerStay, t.a, t.b, {}, {}});
  }
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    Pair& p = it->second;
    if (p.seen == steps) {
      ++it;
      continue;
    }
    Collider* a = p.a.get();
    Collider* b = p.b.get();
    // If a collider has left the world or joined anew, the pair is dropped without an exit.
    const bool stillThere = a && b && a->registered_ && b->registered_ && a->joinCount_ == p.joinA &&
                            b->joinCount_ == p.joinB;
    if (stillThere) {
      PendingEvent ev{p.trigger ? T::TriggerExit : T::CollisionExit, p.a, p.b, {}, {}};
      if (!p.trigger) {
        // Nothing touches any more, so the report has no contacts and no impulse, and its velocity
        // is the one from the last step in which the pair was seen.
        ev.forA = {p.b, b->attachedRigidbody(), &b->object(), p.lastRelative, {}, {}};
        ev.forB = {p.a, a->attachedRigidbody(), &a->object(), -p.lastRelative, {}, {}};
      }
      events_.push_back(std::move(ev));
    }
    // Taken before the extraction, which makes the iterator to this element invalid.
    const auto next = std::next(it);
    sparePairs_.push_back(pairs_.extract(it));
    it = next;
  }
}

// Sends one event to both sides, first a's and then b's. Each side's components are told on the
// collider's own object and, if it is a different one, on the object of its rigidbody. Colliders
// removed since the event was collected, even by an earlier handler of the same batch, get
// nothing.
void BulletWorld::deliver(const PendingEvent& ev) {
  Collider* a = ev.a.get();
  Collider* b = ev.b.get();
  if (!a || !b || !a->registered_ || !b->registered_) return;
  const auto sendTo = [&](Collider& self, Collider& other, const Collision& report) {
    Object* targets[2] = {&self.object(), nullptr};
    if (Rigidbody* rb = self.attachedRigidbody(); rb && &rb->object() != &self.object()) targets[1] = &rb->object();
    for (Object* o : targets) {
      if (!o) continue;
      // The list is borrowed, so a handler that delivers events of its own gets a fresh one.
      std::vector<Ref<Component>> receivers;
      receivers.swap(receivers_);
      receivers.clear();
      // A handler may add or destroy components, so the loop walks a copy made of Refs and checks
      // each one before the call. A component added meanwhile does not get this event.
      for (const auto& c : o->components()) receivers.emplace_back(c.get());
      for (const Ref<Component>& ref : receivers) {
        Component* c = ref.get();
        if (!c || c->destroyed()) continue;
        switch (ev.type) {
          case PendingEvent::Type::TriggerEnter:
            guarded(*c, "onTriggerEnter", [&] { c->onTriggerEnter(other); });
            break;
          case PendingEvent::Type::TriggerStay:
            guarded(*c, "onTriggerStay", [&] { c->onTriggerStay(other); });
            break;
          case PendingEvent::Type::TriggerExit:
            guarded(*c, "onTriggerExit", [&] { c->onTriggerExit(other); });
            break;
          case PendingEvent::Type::CollisionEnter:
            guarded(*c, "onCollisionEnter", [&] { c->onCollisionEnter(report); });
            break;
          case PendingEvent::Type::CollisionExit:
            guarded(*c, "onCollisionExit", [&] { c->onCollisionExit(report); });
            break;
        }
      }
      // The list goes back for later use unless a nested delivery has already left one with at
      // least as much room.
      if (receivers_.capacity() < receivers.capacity()) receivers_.swap(receivers);
    }
  };
  sendTo(*a, *b, ev.forA);
  // A handler of the first side may have taken either collider out of the world.
  a = ev.a.get();
  b = ev.b.get();
  if (!a || !b || !a->registered_ || !b->registered_) return;
  sendTo(*b, *a, ev.forB);
}

}  // namespace sb::detail
