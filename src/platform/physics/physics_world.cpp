// PhysicsWorld: the service face of the Bullet world (settings, layers, the fixed step).
#include "platform/physics/physics_world.h"

#include "platform/physics/bullet_world.h"

namespace sb {

PhysicsWorld::PhysicsWorld(Engine& engine) : Service(engine), impl_(std::make_unique<detail::BulletWorld>(engine)) {}
PhysicsWorld::~PhysicsWorld() = default;

Vector3 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::setGravity(Vector3 g) {
  impl_->gravity = g;
  impl_->dynamics().setGravity(detail::toBt(g));
  // Bodies keep their own gravity (some have none): hand the new one to those that use it.
  btCollisionObjectArray& all = impl_->dynamics().getCollisionObjectArray();
  for (int i = 0; i < all.size(); ++i)
    if (btRigidBody* b = btRigidBody::upcast(all[i]))
      if (detail::PhysicsEntry* e = detail::BulletWorld::entryOf(b))
        if (Rigidbody* rb = e->body.get(); rb && rb->useGravity() && !rb->isKinematic()) {
          b->setGravity(detail::toBt(g));
          b->activate(true);
        }
}

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) { impl_->setIgnore(a, b, ignore); }
bool PhysicsWorld::getIgnoreLayerCollision(int a, int b) const { return impl_->ignores(a, b); }

void PhysicsWorld::syncTransforms() {
  impl_->reconcile();
  impl_->syncToBullet(0, false);
}

std::uint64_t PhysicsWorld::stepCount() const { return impl_->steps; }

void PhysicsWorld::fixedStep(float dt) {
  impl_->queriesHitTriggers = queriesHitTriggers;
  impl_->step(dt);
}

}  // namespace sb
