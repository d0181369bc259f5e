// Joint: a Bullet cone-twist or hinge constraint kept in step with the two bodies' membership of the world.
#include "platform/physics/joint.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"
#include "platform/physics/bullet_world.h"

namespace sb {

using detail::BulletWorld;
using detail::toBt;

namespace {

btTransform poseOf(const Transform& t) { return btTransform(toBt(t.rotation()), toBt(t.position())); }

/// The frame (origin and basis columns) written in `space`'s coordinates, as a transform.
btTransform frameFrom(const Vector3 (&f)[4]) {
  btMatrix3x3 basis(f[1].x, f[2].x, f[3].x, f[1].y, f[2].y, f[3].y, f[1].z, f[2].z, f[3].z);
  return btTransform(basis, toBt(f[0]));
}

/// The body's own frame: its object's pose moved to the centre of mass.
btTransform bodyFrameOf(const Rigidbody& rb) {
  btTransform t = poseOf(rb.transform());
  return t * btTransform(btQuaternion::getIdentity(), toBt(rb.centerOfMass()));
}

bool holds(btRigidBody* body, const btTypedConstraint* c) {
  if (!body || !c) return false;
  for (int i = 0; i < body->getNumConstraintRefs(); ++i)
    if (body->getConstraintRef(i) == c) return true;
  return false;
}

bool live(btRigidBody* b) { return b && b->getBroadphaseHandle() != nullptr; }

}  // namespace

Joint::Joint(JointDef def) : def_(def) {}
Joint::~Joint() = default;

Rigidbody* Joint::ownBody() const {
  Rigidbody* rb = own_.get();
  if (!rb || rb->destroyed()) {
    rb = object().getComponent<Rigidbody>();
    own_ = rb;
  }
  return rb;
}

bool Joint::inWorld() const {
  const Rigidbody* own = ownBody();
  return own && holds(BulletWorld::bodyOf(*own), constraint_.get());
}

float Joint::hingeAngle() const {
  if (def_.type != JointType::Hinge || !inWorld()) return 0;
  auto* h = static_cast<btHingeConstraint*>(constraint_.get());
  return static_cast<float>(h->getHingeAngle()) * kRad2Deg;
}

void Joint::fixedUpdate() {
  // Between two bodies that are both carried (a ragdoll while its owner walks) a joint has nothing to do
  // but cost the solver: it waits until one of them is let go.
  const Rigidbody* own = ownBody();
  const Rigidbody* other = def_.connectedBody.get();
  if (own && other && own->isKinematic() && other->isKinematic()) {
    detach();
    return;
  }
  if (!inWorld()) attach();
}

void Joint::onDisable() { detach(); }

void Joint::attach() {
  Rigidbody* own = ownBody();
  Rigidbody* other = def_.connectedBody.get();
  if (!own || !other || own == other) {
    if (!warned_) log().error("Joint on " + object().path() + ": needs a Rigidbody on its object and another to hold to");
    warned_ = true;
    return;
  }
  btRigidBody* a = BulletWorld::bodyOf(*own);
  btRigidBody* b = BulletWorld::bodyOf(*other);
  if (!live(a) || !live(b)) return;  // comes back when both are in the world
  detach();
  if (!framesTaken_) {
    // The rest pose is the pose of the first step the joint acts in.
    const Transform& ta = own->transform();
    const Transform& tb = other->transform();
    Vector3 axis = def_.axis.normalized();
    Vector3 second = (def_.secondaryAxis - axis * dot(def_.secondaryAxis, axis)).normalized();
    if (second.sqrMagnitude() < 0.5f) second = std::abs(axis.x) < 0.9f ? Vector3{1, 0, 0} : Vector3{0, 0, 1};
    second = (second - axis * dot(second, axis)).normalized();
    const Vector3 third = cross(axis, second);
    // Bullet's cone twists about the frame's x axis; its hinge turns about z.
    const bool hinge = def_.type == JointType::Hinge;
    restA_[0] = def_.anchor;
    restA_[1] = hinge ? second : axis;
    restA_[2] = hinge ? cross(axis, second) : second;
    restA_[3] = hinge ? axis : third;
    const Vector3 world = ta.transformPoint(def_.anchor);
    restB_[0] = tb.inverseTransformPoint(world);
    const Quaternion toB = tb.rotation().inverse() * ta.rotation();
    for (int i = 1; i < 4; ++i) restB_[i] = toB * restA_[i];
    framesTaken_ = true;
  }
  const btTransform inA = bodyFrameOf(*own).inverse() * poseOf(own->transform()) * frameFrom(restA_);
  const btTransform inB = bodyFrameOf(*other).inverse() * poseOf(other->transform()) * frameFrom(restB_);
  if (def_.type == JointType::Hinge) {
    auto h = std::make_unique<btHingeConstraint>(*a, *b, inA, inB);
    h->setLimit(def_.lowerLimit * kDeg2Rad, def_.upperLimit * kDeg2Rad);
    constraint_ = std::move(h);
  } else {
    auto c = std::make_unique<btConeTwistConstraint>(*a, *b, inA, inB);
    c->setLimit(def_.swingLimit1 * kDeg2Rad, def_.swingLimit2 * kDeg2Rad, def_.twistLimit * kDeg2Rad);
    constraint_ = std::move(c);
  }
  // Bones side by side in a limb overlap at the joint: they must not push each other apart.
  engine().service<PhysicsWorld>().bullet().dynamics().addConstraint(constraint_.get(), true);
}

void Joint::detach() {
  if (!constraint_) return;
  // Only a constraint its own body still holds is in the world; one whose body left was taken out then,
  // and its bodies may be gone, so it is not touched.
  if (inWorld())
    if (auto* w = engine().findService<PhysicsWorld>()) w->bullet().dynamics().removeConstraint(constraint_.get());
  constraint_.reset();
}

}  // namespace sb
