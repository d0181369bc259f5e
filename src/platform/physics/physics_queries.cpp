// Queries of the 3D world: ray casts, sphere casts and sphere overlaps with layer masks and trigger choice.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/bullet_world.h"

namespace sb {

namespace {

using detail::BulletWorld;
using detail::fromBt;
using detail::PhysicsEntry;
using detail::PhysicsPart;
using detail::toBt;

/// Rays longer than this are cut (units): Bullet works in single precision.
constexpr float kLongestRay = 1e5f;

// UseGlobal yields to the world's flag, while Ignore and Collide override it: with the flag true,
// Ignore still gives false.
bool wantTriggers(QueryTriggerInteraction q, bool global) {
  return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && global);
}

/// Whether the object behind a broadphase proxy has a part that the query's mask and trigger rule accept.
bool anyPartQueryable(const btBroadphaseProxy* proxy, LayerMask mask, bool triggers) {
  // An object with no entry is rejected before any narrow test. One accepted part is enough to let
  // the whole object through, so each result callback has to test the part that was really hit
  // again.
  const PhysicsEntry* e = BulletWorld::entryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  if (!e) return false;
  for (const PhysicsPart& p : e->parts)
    if (BulletWorld::partQueryable(p, mask, triggers)) return true;
  return false;
}

// Turns Bullet's shape info into the part that was hit. On a Body the child index travels in
// m_triangleIndex, and missing info means part 0; the other kinds answer with part 0 whatever the
// index. Callers check the result for null.
const PhysicsPart* partFor(const PhysicsEntry& e, const btCollisionWorld::LocalShapeInfo* info) {
  if (e.kind != PhysicsEntry::Kind::Body) return e.partAt(0);
  return e.partAt(info ? info->m_triangleIndex : 0);
}

// The distance comes from the caller because Bullet reports only a fraction of the cast. A Static
// entry leaves rigidbody null, which is how the receiver tells a static collider from one with a
// body.
RaycastHit makeHit(const PhysicsEntry& e, const PhysicsPart& p, Vector3 point, Vector3 normal, float distance) {
  RaycastHit h;
  h.point = point;
  h.normal = normal.normalized();
  h.distance = distance;
  h.collider = p.collider;
  if (e.kind != PhysicsEntry::Kind::Static) h.rigidbody = e.body;
  return h;
}

/// Collects every accepted hit along a ray (Bullet reports each compound child separately).
struct AllRayHits : btCollisionWorld::RayResultCallback {
  AllRayHits(btVector3 from, btVector3 to, LayerMask mask, bool triggers, std::vector<RaycastHit>& hits,
             std::vector<const btCollisionObject*>& compounds)
      : from(from), to(to), mask(mask), triggers(triggers), hits(hits), compounds(&compounds) {
    hits.clear();
    compounds.clear();
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!anyPartQueryable(proxy, mask, triggers)) return false;
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (ignore) {
      const PhysicsEntry* e = BulletWorld::entryOf(o);
      if (e->kind == PhysicsEntry::Kind::Body && e->body.get() == ignore) return false;
    }
    // Bullet walks a compound's own tree with a stack it allocates for every ray; its children are tested
    // one by one afterwards instead, which finds the same hits (the tree only culls).
    if (o->getCollisionShape()->isCompound()) {
      compounds->push_back(o);
      return false;
    }
    return true;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const PhysicsEntry* e = BulletWorld::entryOf(r.m_collisionObject);
    const PhysicsPart* p = e ? partFor(*e, r.m_localShapeInfo) : nullptr;
    if (!p || !BulletWorld::partQueryable(*p, mask, triggers)) return m_closestHitFraction;
    const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                           : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    const btVector3 point = from.lerp(to, r.m_hitFraction);
    const float length = static_cast<float>((to - from).length());
    hits.push_back(makeHit(*e, *p, fromBt(point), fromBt(n), static_cast<float>(r.m_hitFraction) * length));
    m_collisionObject = r.m_collisionObject;
    return m_closestHitFraction;  // keep looking: every hit counts
  }
  btVector3 from, to;
  LayerMask mask;
  bool triggers;
  std::vector<RaycastHit>& hits;
  std::vector<const btCollisionObject*>* compounds;
  const Rigidbody* ignore = nullptr;
};

/// Names the compound child a hit came from, as Bullet does when it walks a compound itself.
struct ChildRayHits : btCollisionWorld::RayResultCallback {
  // The flags are copied at construction, so castRay() must set its own before it makes one of
  // these; otherwise children would be tested with the default caster.
  ChildRayHits(int child, AllRayHits& all) : child(child), all(all) {
    m_closestHitFraction = all.m_closestHitFraction;
    m_flags = all.m_flags;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    info.m_shapePart = -1;
    info.m_triangleIndex = child;
    // A plain convex child arrives without shape info, and partFor() would then take part 0 for
    // every child. The child index goes where partFor() reads it, and info is a member so that the
    // pointer stays valid during the call below.
    if (!r.m_localShapeInfo) r.m_localShapeInfo = &info;
    const btScalar result = all.addSingleResult(r, normalInWorldSpace);
    m_closestHitFraction = all.m_closestHitFraction;
    return result;
  }
  int child;
  AllRayHits& all;
  btCollisionWorld::LocalShapeInfo info;
};

/// Every hit of the ray, sorted by distance, into the callback's list.
void castRay(BulletWorld& world, AllRayHits& cb) {
  // The default sub-simplex caster loses precision against very large boxes; GJK does not.
  cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  world.rayTest(cb.from, cb.to, cb);
  const btTransform from(btQuaternion::getIdentity(), cb.from), to(btQuaternion::getIdentity(), cb.to);
  for (const btCollisionObject* o : *cb.compounds) {
    const auto* compound = static_cast<const btCompoundShape*>(o->getCollisionShape());
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
      ChildRayHits child(i, cb);
      btCollisionWorld::rayTestSingle(from, to, const_cast<btCollisionObject*>(o), compound->getChildShape(i),
                                      o->getWorldTransform() * compound->getChildTransform(i), child);
    }
  }
  std::sort(cb.hits.begin(), cb.hits.end(),
            [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

// Keeps a single hit and returns its fraction, so Bullet can skip whatever lies farther along.
// Compounds are left to Bullet's own walk, which supplies the child index that partFor() reads.
struct ClosestSweep : btCollisionWorld::ConvexResultCallback {
  ClosestSweep(LayerMask mask, bool triggers, float length) : mask(mask), triggers(triggers), length(length) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return anyPartQueryable(proxy, mask, triggers); }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const PhysicsEntry* e = BulletWorld::entryOf(r.m_hitCollisionObject);
    const PhysicsPart* p = e ? partFor(*e, r.m_localShapeInfo) : nullptr;
    if (!p || !BulletWorld::partQueryable(*p, mask, triggers)) return m_closestHitFraction;
    // The fraction starts at 1, so a first hit exactly at the end of the sweep is still taken,
    // because hit is empty. After a hit at 0.5, one at 0.7 or another at 0.5 is dropped.
    if (r.m_hitFraction >= m_closestHitFraction && hit) return m_closestHitFraction;
    const btVector3 n = normalInWorldSpace
                            ? r.m_hitNormalLocal
                            : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Despite its name, m_hitPointLocal is in world space for a convex sweep. The distance is how
    // far the ball's centre travels before contact: fraction 0.5 of a 20 unit sweep gives 10.
    hit = makeHit(*e, *p, fromBt(r.m_hitPointLocal), fromBt(n), static_cast<float>(r.m_hitFraction) * length);
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }
  LayerMask mask;
  bool triggers;
  float length;
  std::optional<RaycastHit> hit;
};

struct Overlaps : btCollisionWorld::ContactResultCallback {
  Overlaps(const btCollisionObject& probe, LayerMask mask, bool triggers, std::vector<Collider*>& found)
      : probe(probe), mask(mask), triggers(triggers), found(found) {
    found.clear();
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override { return anyPartQueryable(proxy, mask, triggers); }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    if (cp.getDistance() > 1e-4f) return 0;
    const bool firstIsProbe = w0->getCollisionObject() == &probe;
    const btCollisionObjectWrapper* other = firstIsProbe ? w1 : w0;
    const int index = firstIsProbe ? index1 : index0;
    const PhysicsEntry* e = BulletWorld::entryOf(other->getCollisionObject());
    if (!e) return 0;
    const PhysicsPart* p = e->partWithShape(other->getCollisionShape());
    if (!p) p = e->kind == PhysicsEntry::Kind::Body ? e->partAt(index) : e->partAt(0);
    if (!p || !BulletWorld::partQueryable(*p, mask, triggers)) return 0;
    Collider* c = p->collider.get();
    if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
    return 0;
  }
  const btCollisionObject& probe;
  LayerMask mask;
  bool triggers;
  std::vector<Collider*>& found;
};

/// Slack (relative to the ray's length and to its coordinates' size) by which a box must lie apart from the
/// ray's own box to be passed over: a thousand times the rounding of the slab test, so the slab test would
/// have refused it as well.
constexpr btScalar kApartByLength = 1e-3f;
constexpr btScalar kApartByCoordinate = 1e-4f;

}  // namespace

namespace detail {

void BulletWorld::rayTest(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& cb) {
  // The same walk as the broadphase's own (its two trees in turn, each depth first, second child first) and
  // the same slab test on every box it does not pass over, so the same objects reach the callback in the
  // same order; the cheap tests only spare the slab test where its answer is already known.
  btVector3 dir = to - from;
  dir.normalize();
  btVector3 inverse;
  unsigned int signs[3];
  for (int i = 0; i < 3; ++i) {
    inverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
    signs[i] = inverse[i] < btScalar(0);
  }
  const btScalar lambdaMax = dir.dot(to - from);
  const btScalar size = std::max({btFabs(from.x()), btFabs(from.y()), btFabs(from.z()), btFabs(to.x()),
                                  btFabs(to.y()), btFabs(to.z())});
  const btScalar slack = kApartByLength * lambdaMax + kApartByCoordinate * (1 + size);
  btVector3 lo = from, hi = from;
  lo.setMin(to);
  hi.setMax(to);
  lo -= btVector3(slack, slack, slack);
  hi += btVector3(slack, slack, slack);
  // A box is apart when it lies clearly outside the ray's own box, and crossed when it holds the ray's start
  // strictly inside: every near plane then lies behind the start and every far plane ahead of it, so the
  // slab test passes it (given a ray of some length). A NaN anywhere makes every comparison false: such a
  // box goes on to the slab test.
  const bool hasLength = lambdaMax > btScalar(0);
  const auto classify = [&](const btDbvtNode* n) {
    const btVector3& mi = n->volume.Mins();
    const btVector3& mx = n->volume.Maxs();
    if (mx.x() < lo.x() || mx.y() < lo.y() || mx.z() < lo.z() || mi.x() > hi.x() || mi.y() > hi.y() ||
        mi.z() > hi.z())
      return RayStep::Apart;
    if (hasLength && mi.x() < from.x() && from.x() < mx.x() && mi.y() < from.y() && from.y() < mx.y() &&
        mi.z() < from.z() && from.z() < mx.z())
      return RayStep::Crossed;
    return RayStep::Test;
  };
  const btTransform fromPose(btMatrix3x3::getIdentity(), from), toPose(btMatrix3x3::getIdentity(), to);
  for (const btDbvt& tree : broadphase_->m_sets) {
    if (!tree.m_root) continue;
    const RayStep rootStep = classify(tree.m_root);
    if (rootStep == RayStep::Apart) continue;
    rayStack_.clear();
    rayStack_.push_back({tree.m_root, rootStep});
    while (!rayStack_.empty()) {
      const auto [node, step] = rayStack_.back();
      rayStack_.pop_back();
      if (step == RayStep::Test) {
        const btVector3 bounds[2] = {node->volume.Mins(), node->volume.Maxs()};
        btScalar tmin = 1;
        if (!btRayAabb2(from, inverse, signs, bounds, tmin, 0, lambdaMax)) continue;
      }
      if (node->isinternal()) {
        // A child refused now is one the walk would have taken off the stack and refused later.
        for (const btDbvtNode* child : node->childs)
          if (const RayStep next = classify(child); next != RayStep::Apart) rayStack_.push_back({child, next});
        continue;
      }
      if (cb.m_closestHitFraction == btScalar(0)) continue;
      auto* proxy = static_cast<btBroadphaseProxy*>(node->data);
      auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
      if (cb.needsCollision(o->getBroadphaseHandle()))
        btCollisionWorld::rayTestSingle(fromPose, toPose, o, o->getCollisionShape(), o->getWorldTransform(), cb);
    }
  }
}

}  // namespace detail

std::vector<RaycastHit> PhysicsWorld::raycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                                 LayerMask layerMask, QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> hits;
  raycastAll(hits, origin, direction, maxDistance, layerMask, triggers);
  return hits;
}

void PhysicsWorld::raycastAll(std::vector<RaycastHit>& hits, Vector3 origin, Vector3 direction,
                              float maxDistance, LayerMask layerMask, QueryTriggerInteraction triggers,
                              const Rigidbody* ignore) {
  hits.clear();
  const Vector3 dir = direction.normalized();
  if (dir == Vector3::zero() || !(maxDistance > 0)) return;
  impl_->reconcile();
  const float length = std::min(maxDistance, kLongestRay);
  AllRayHits cb(toBt(origin), toBt(origin + dir * length), layerMask, wantTriggers(triggers, queriesHitTriggers), hits,
                impl_->rayCompounds);
  cb.ignore = ignore;
  castRay(*impl_, cb);
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                                LayerMask layerMask, QueryTriggerInteraction triggers) {
  const Vector3 dir = direction.normalized();
  if (dir == Vector3::zero() || !(maxDistance > 0)) return std::nullopt;
  impl_->reconcile();
  const float length = std::min(maxDistance, kLongestRay);
  // The hits go into a list kept between rays, so a ray allocates nothing.
  AllRayHits cb(toBt(origin), toBt(origin + dir * length), layerMask, wantTriggers(triggers, queriesHitTriggers),
                impl_->rayHits, impl_->rayCompounds);
  castRay(*impl_, cb);
  if (cb.hits.empty()) return std::nullopt;
  return cb.hits.front();
}

std::optional<RaycastHit> PhysicsWorld::sphereCast(Vector3 origin, float radius, Vector3 direction,
                                                   float maxDistance, LayerMask layerMask,
                                                   QueryTriggerInteraction triggers) {
  const Vector3 dir = direction.normalized();
  if (dir == Vector3::zero() || !(maxDistance > 0) || !(radius > 0)) return std::nullopt;
  impl_->reconcile();
  const float length = std::min(maxDistance, kLongestRay);
  btSphereShape ball(radius);
  // A ball looks the same from every side, so both ends use the identity rotation and only the
  // position is swept.
  const btTransform from(btQuaternion::getIdentity(), toBt(origin));
  const btTransform to(btQuaternion::getIdentity(), toBt(origin + dir * length));
  ClosestSweep cb(layerMask, wantTriggers(triggers, queriesHitTriggers), length);
  impl_->dynamics().convexSweepTest(&ball, from, to, cb);
  return cb.hit;
}

std::vector<Collider*> PhysicsWorld::overlapSphere(Vector3 center, float radius, LayerMask layerMask,
                                                   QueryTriggerInteraction triggers) {
  std::vector<Collider*> found;
  overlapSphere(found, center, radius, layerMask, triggers);
  return found;
}

void PhysicsWorld::overlapSphere(std::vector<Collider*>& found, Vector3 center, float radius, LayerMask layerMask,
                                 QueryTriggerInteraction triggers) {
  found.clear();
  if (!(radius >= 0)) return;
  impl_->reconcile();
  btSphereShape ball(std::max(radius, 1e-4f));
  btCollisionObject probe;
  probe.setCollisionShape(&ball);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
  Overlaps cb(probe, layerMask, wantTriggers(triggers, queriesHitTriggers), found);
  impl_->dynamics().contactTest(&probe, cb);
}

}  // namespace sb
