// The 2D world's step: attaching shapes and joints, syncing transforms, and collecting and delivering events.
#include "platform/physics/2d/physics2d_world.h"

#include <algorithm>
#include <string>

#include "platform/core/engine.h"
#include "platform/physics/2d/box2d_bridge.h"
#include "platform/physics/2d/collider2d.h"
#include "platform/physics/2d/joint2d.h"
#include "platform/physics/2d/rigidbody2d.h"

namespace sb {

using detail::fromB2;
using detail::toB2;

namespace {

// Runs a Box2D world for the registered bodies, colliders and joints. Bodies are created on
// registration, while shapes and joints wait behind dirty_ until resolve() builds them before a
// step or a query. A step goes resolve, syncIn (transforms to bodies), Step, syncOut (bodies to
// transforms), collectTriggers, deliver and resolve again. Solid contacts gather in contacts_
// during Step; trigger pairs are found afterwards by comparing touching_ with previous_. Event
// handlers run from deliver(), once the world has finished stepping.
Collider2D* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

// Gives a pair one key whichever collider comes first: handle indices 7 and 2, in either order,
// become (2 << 32) | 7. The indices must fit in 32 bits, or the halves would run into each other.
std::uint64_t pairKey(const Collider2D& a, const Collider2D& b) {
  std::uint64_t x = a.handleIndex(), y = b.handleIndex();
  if (x > y) std::swap(x, y);
  return (x << 32) | y;
}

/// The objects that hear about a collider's events: its own, and its body's when that differs.
template <class F>
void forEachReceiver(Collider2D& c, F&& fn) {
  // Handles are gathered before the first call because a handler may add or remove components,
  // which would upset a walk over the live list. Each is checked again just before its turn.
  std::vector<Ref<Component>> receivers;
  auto collect = [&](Object& o) {
    for (const auto& comp : o.components())
      if (!comp->destroyed()) receivers.emplace_back(comp.get());
  };
  collect(c.object());
  if (Rigidbody2D* rb = c.attachedRigidbody(); rb && &rb->object() != &c.object()) collect(rb->object());
  for (auto& r : receivers)
    if (Component* comp = r.get(); comp && !comp->destroyed()) fn(*comp);
}

}  // namespace

/// Notes solid contacts as they begin; nothing here calls game code (the world is locked).
class Physics2DWorld::ContactRecorder : public b2ContactListener {
 public:
  explicit ContactRecorder(std::vector<Contact>& out) : out_(out) {}
  void BeginContact(b2Contact* contact) override {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    if (fa->IsSensor() || fb->IsSensor()) return;
    Collider2D* a = colliderOf(fa);
    Collider2D* b = colliderOf(fb);
    if (!a || !b) return;
    b2WorldManifold m;
    contact->GetWorldManifold(&m);
    const int n = contact->GetManifold()->pointCount;
    b2Vec2 p = n > 0 ? m.points[0] : 0.5f * (fa->GetBody()->GetPosition() + fb->GetBody()->GetPosition());
    // Box2D begins contacts before it solves them, so this is the velocity from before the impact,
    // of B as seen from A. With A at rest and B falling at 5, rel is (0, -5).
    b2Vec2 rel = fb->GetBody()->GetLinearVelocityFromWorldPoint(p) - fa->GetBody()->GetLinearVelocityFromWorldPoint(p);
    out_.push_back({Ref<Collider2D>(a), Ref<Collider2D>(b), fromB2(rel), fromB2(p), fromB2(m.normal)});
  }

 private:
  std::vector<Contact>& out_;
};

// ---- orthographic view --------------------------------------------------------------------------

Vector2 OrthoView2D::screenToWorld(Vector2 screen) const {
  if (screenSize.y <= 0) return centre;
  // The height alone sets the scale for both axes. With halfHeight 5 on a 200 by 100 screen a
  // pixel is 0.1 units, so (150, 100) lies (5, 5) from the centre. Neither axis is flipped, so
  // larger screen y means larger world y.
  const float unitsPerPixel = 2 * halfHeight / screenSize.y;
  return centre + (screen - screenSize * 0.5f) * unitsPerPixel;
}

Vector2 OrthoView2D::worldToScreen(Vector2 world) const {
  if (halfHeight <= 0) return screenSize * 0.5f;
  const float pixelsPerUnit = screenSize.y / (2 * halfHeight);
  return screenSize * 0.5f + (world - centre) * pixelsPerUnit;
}

// ---- world --------------------------------------------------------------------------------------

Physics2DWorld::Physics2DWorld(Engine& engine) : Service(engine) {
  world_ = std::make_unique<b2World>(toB2(def_.gravity));
  recorder_ = std::make_unique<ContactRecorder>(contacts_);
  world_->SetContactListener(recorder_.get());
  b2BodyDef ground;
  // A static body at the origin with no shapes. Its local frame equals the world frame, which is
  // why joints without a connected body can use world metres.
  ground_ = world_->CreateBody(&ground);
}

Physics2DWorld::~Physics2DWorld() {
  // Components normally leave first; any still registered must not reach back into a dead world.
  for (auto& r : bodies_)
    if (Rigidbody2D* rb = r.get()) rb->world_ = nullptr, rb->body_ = nullptr, rb->constraintJoint_ = nullptr;
  for (auto& r : colliders_)
    if (Collider2D* c = r.get()) c->world_ = nullptr, c->fixture_ = nullptr, c->ownBody_ = nullptr;
  for (auto& r : joints_)
    if (Joint2D* j = r.get()) j->world_ = nullptr, j->joint_ = nullptr;
}

Vector2 Physics2DWorld::gravity() const { return fromB2(world_->GetGravity()); }

void Physics2DWorld::setGravity(Vector2 g) {
  if (!detail::finite(g)) {
    engine().log().warning("Physics2DWorld: gravity must be finite; kept as it was");
    return;
  }
  def_.gravity = g;
  world_->SetGravity(toB2(g));
}

void Physics2DWorld::setIterations(int velocity, int position, int subSteps) {
  // Values below 1 are raised to 1. For subSteps this matters most: fixedStep() divides by it, and
  // 0 would leave the world unstepped.
  def_.velocityIterations = std::max(1, velocity);
  def_.positionIterations = std::max(1, position);
  def_.subSteps = std::max(1, subSteps);
}

// Leaves out the ground body, but the carriers of triggers and of colliders without a body are
// counted.
int Physics2DWorld::bodyCount() const { return world_->GetBodyCount() - 1; }

// ---- registration -------------------------------------------------------------------------------

void Physics2DWorld::addBody(Rigidbody2D& rb) {
  b2BodyDef def;
  const Transform& t = rb.transform();
  const Vector3 p = t.position();
  def.position = {p.x, p.y};
  def.angle = detail::zAngle(t);
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rb);
  rb.body_ = world_->CreateBody(&def);
  // "written" is the pose last exchanged with the Box2D body, "seen" the one last read from the
  // transform. syncOut() tests the first and syncIn() the second, so at the start neither side
  // looks changed.
  rb.writtenPosition_ = {p.x, p.y};
  rb.writtenAngle_ = def.angle;
  rb.seenPosition_ = p;
  rb.seenAngle_ = def.angle;
  rb.applySettings();
  bodies_.emplace_back(&rb);
  dirty_ = true;
}

void Physics2DWorld::removeBody(Rigidbody2D& rb) {
  destroyBodyOf(rb);
  std::erase_if(bodies_, [&](const Ref<Rigidbody2D>& r) { return r.get() == &rb || !r; });
  // The colliders unbuilt above are still registered; the next resolve() builds them again, as
  // static shapes if they find no simulated body.
  dirty_ = true;
}

// Takes the Box2D body away but leaves the component in bodies_. Colliders go first, while the
// fixtures they point to still exist, since DestroyBody frees those along with the body.
void Physics2DWorld::destroyBodyOf(Rigidbody2D& rb) {
  if (!rb.body_) return;
  for (auto& r : colliders_)
    if (Collider2D* c = r.get(); c && c->built_ && c->attached_.get() == &rb) unbuildCollider(*c);
  releaseJointsOf(*rb.body_);
  world_->DestroyBody(rb.body_);
  rb.body_ = nullptr;
  rb.constraintJoint_ = nullptr;
}

void Physics2DWorld::releaseJointsOf(b2Body& body) {
  // Box2D frees these joints with the body; their components must forget them first.
  for (b2JointEdge* e = body.GetJointList(); e; e = e->next) {
    // A joint with empty user data may be a body's constraintJoint_. The edge does not tell which
    // end owns it, so the far body is asked first, then this one. The ground has no user data and
    // falls through.
    if (auto* j = reinterpret_cast<Joint2D*>(e->joint->GetUserData().pointer)) {
      j->joint_ = nullptr;
      j->built_ = false;
      dirty_ = true;
    } else if (auto* rb = reinterpret_cast<Rigidbody2D*>(e->other->GetUserData().pointer);
               rb && rb->constraintJoint_ == e->joint) {
      rb->constraintJoint_ = nullptr;
    } else if (auto* self = reinterpret_cast<Rigidbody2D*>(body.GetUserData().pointer);
               self && self->constraintJoint_ == e->joint) {
      self->constraintJoint_ = nullptr;
    }
  }
}

void Physics2DWorld::addCollider(Collider2D& c) {
  c.serial_ = ++serial_;
  colliders_.emplace_back(&c);
  dirty_ = true;
}

void Physics2DWorld::removeCollider(Collider2D& c) {
  unbuildCollider(c);
  std::erase_if(colliders_, [&](const Ref<Collider2D>& r) { return r.get() == &c || !r; });
}

void Physics2DWorld::addJoint(Joint2D& j) {
  joints_.emplace_back(&j);
  dirty_ = true;
}

void Physics2DWorld::removeJoint(Joint2D& j) {
  unbuildJoint(j);
  std::erase_if(joints_, [&](const Ref<Joint2D>& r) { return r.get() == &j || !r; });
}

// ---- building shapes and joints -----------------------------------------------------------------

void Physics2DWorld::buildCollider(Collider2D& c) {
  Rigidbody2D* rb = c.object().getComponentInParent<Rigidbody2D>();
  if (rb && !rb->body_) rb = nullptr;
  const Transform& t = c.transform();
  const Vector3 own = t.position();
  const float ownAngle = detail::zAngle(t);
  b2Vec2 refPos = rb ? rb->body_->GetPosition() : b2Vec2(own.x, own.y);
  float refAngle = rb ? rb->body_->GetAngle() : ownAngle;

  const Vector3 centreWorld = t.transformPoint(toVector3(c.offset_));
  const b2Rot refRot(refAngle);
  ShapePlacement2D placement;
  // World centre to body frame: subtract the position, then undo the rotation. A centre at (10, 2)
  // on a body at (10, 0) turned by 90 degrees gives (2, 0).
  placement.centre = fromB2(b2MulT(refRot, b2Vec2(centreWorld.x, centreWorld.y) - refPos));
  placement.angle = detail::angleGap(ownAngle, refAngle);
  const Vector3 s = t.lossyScale();
  placement.scale = {std::abs(s.x), std::abs(s.y)};

  b2FixtureDef def;
  def.density = 1;
  def.friction = c.friction_;
  def.restitution = c.bounciness_;
  def.isSensor = c.isTrigger_;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);

  b2Body* carrier = nullptr;
  if (c.isTrigger_ || !rb) {
    b2BodyDef bd;
    // A trigger rides its own always-awake body: joints on the real body cannot mute it, and a
    // dynamic carrier lets it meet static and kinematic shapes too.
    bd.type = c.isTrigger_ ? b2_dynamicBody : b2_staticBody;
    bd.gravityScale = 0;
    bd.allowSleep = false;
    bd.fixedRotation = true;
    bd.position = refPos;
    bd.angle = refAngle;
    carrier = world_->CreateBody(&bd);
    c.ownBody_ = carrier;
  } else {
    carrier = rb->body_;
  }
  c.fixture_ = c.createFixture(*carrier, placement, def);
  // A shape that cannot be made leaves no empty carrier behind. built_ stays false, so a later
  // resolve() that finds dirty_ set tries once more.
  if (!c.fixture_) {
    if (c.ownBody_) world_->DestroyBody(c.ownBody_);
    c.ownBody_ = nullptr;
    return;
  }
  // Set for triggers too, although their fixture sits on a separate carrier: collectTriggers() and
  // syncIn() look up the real body here.
  c.attached_ = rb;
  c.ownPosition_ = fromB2(refPos);
  c.ownAngle_ = refAngle;
  c.built_ = true;
  // Adding a fixture with density makes Box2D recompute the body's mass, so applyMass() has to run
  // after it.
  if (rb && !c.ownBody_) rb->applyMass();
}

void Physics2DWorld::unbuildCollider(Collider2D& c) {
  // Pairs are forgotten at once, so switching a collider off sends no trigger exit, and one built
  // again while still overlapping counts as a new enter.
  dropPairsOf(c);
  // Destroying a carrier frees its fixture too. On a shared body only this fixture goes, and Box2D
  // recomputes the mass from what is left, so applyMass() runs again.
  if (c.ownBody_) {
    world_->DestroyBody(c.ownBody_);
  } else if (c.fixture_) {
    b2Body* body = c.fixture_->GetBody();
    body->DestroyFixture(c.fixture_);
    if (Rigidbody2D* rb = c.attached_.get(); rb && rb->body_ == body) rb->applyMass();
  }
  c.ownBody_ = nullptr;
  c.fixture_ = nullptr;
  c.attached_.reset();
  c.built_ = false;
}

void Physics2DWorld::buildJoint(Joint2D& j) {
  Rigidbody2D* self = j.getComponent<Rigidbody2D>();
  if (!self || !self->body_) {
    if (!j.warned_) engine().log().warning("Joint2D on " + j.object().path() + " needs a simulated Rigidbody2D");
    j.warned_ = true;
    return;
  }
  b2Body* other = ground_;
  if (j.hasConnected_) {
    Rigidbody2D* c = j.connected_.get();
    if (!c || !c->body_) return;  // the partner is gone or not simulated: the joint waits, inactive
    if (c == self) {
      if (!j.warned_) engine().log().warning("Joint2D on " + j.object().path() + " is connected to its own body");
      j.warned_ = true;
      return;
    }
    other = c->body_;
  }
  Joint2D::Bodies bodies{self->body_, other, {}, {}};
  bodies.selfAnchorWorld = fromB2(self->body_->GetWorldPoint(toB2(j.anchor_)));
  if (j.autoConnectedAnchor_) {
    // Both anchors start at the same world point, so they begin with no gap to close. An anchor at
    // world (1, 1) with an unrotated partner at (3, 0) stores (-2, 1).
    bodies.otherAnchorWorld = bodies.selfAnchorWorld;
    j.connectedAnchor_ = fromB2(other->GetLocalPoint(toB2(bodies.selfAnchorWorld)));
  } else {
    bodies.otherAnchorWorld = fromB2(other->GetWorldPoint(toB2(j.connectedAnchor_)));
  }
  j.joint_ = j.create(*world_, bodies);
  j.built_ = j.joint_ != nullptr;
}

void Physics2DWorld::unbuildJoint(Joint2D& j) {
  if (j.joint_) world_->DestroyJoint(j.joint_);
  j.joint_ = nullptr;
  j.built_ = false;
}

void Physics2DWorld::resolve() {
  if (!dirty_) return;
  dirty_ = false;
  for (std::size_t i = 0; i < colliders_.size(); ++i) {
    Collider2D* c = colliders_[i].get();
    if (!c) continue;
    if (c->built_) {
      // A body added above an already static collider takes it over.
      Rigidbody2D* rb = c->object().getComponentInParent<Rigidbody2D>();
      if (rb && !rb->body_) rb = nullptr;
      if (rb == c->attached_.get()) continue;
      unbuildCollider(*c);
    }
    buildCollider(*c);
  }
  // Joints still waiting for a partner are tried again here; addBody() sets dirty_, so they get
  // their chance when it appears.
  for (std::size_t i = 0; i < joints_.size(); ++i)
    if (Joint2D* j = joints_[i].get(); j && !j->built_) buildJoint(*j);
}

// ---- the step -----------------------------------------------------------------------------------

void Physics2DWorld::syncIn(float dt) {
  for (auto& r : bodies_) {
    Rigidbody2D* rb = r.get();
    if (!rb || !rb->body_) continue;
    const Transform& t = rb->transform();
    const Vector3 p = t.position();
    const float angle = detail::zAngle(t);
    // A transform that differs from what was last seen was moved from outside the simulation, and
    // it wins over the body's pose. The exact comparison works because syncOut() stores what it
    // reads back. A change in z alone also counts and wakes the body.
    if (p != rb->seenPosition_ || angle != rb->seenAngle_) {
      rb->body_->SetTransform({p.x, p.y}, angle);
      rb->body_->SetAwake(true);
      rb->writtenPosition_ = {p.x, p.y};
      rb->writtenAngle_ = angle;
      rb->seenPosition_ = p;
      rb->seenAngle_ = angle;
      if (rb->constraints_ & FreezePosition) rb->applyConstraints();  // pins follow a teleport
    }
    // query() passes 0, so requested moves wait for a real step.
    if (dt > 0 && (rb->hasMove_ || rb->hasRotate_)) {
      rb->velocityBeforeMove_ = fromB2(rb->body_->GetLinearVelocity());
      rb->angularVelocityBeforeMove_ = rb->body_->GetAngularVelocity();
      // The velocity that closes the gap in one step: from 1.5 to 2 metres in 0.02 seconds is 25
      // metres per second. Unlike SetTransform, this lets the body meet others on its way.
      if (rb->hasMove_) rb->body_->SetLinearVelocity(toB2((rb->moveTarget_ - fromB2(rb->body_->GetPosition())) / dt));
      if (rb->hasRotate_) rb->body_->SetAngularVelocity(detail::angleGap(rb->rotateTarget_, rb->body_->GetAngle()) / dt);
      rb->body_->SetAwake(true);
    }
  }
  // Comes after the bodies, because a trigger's carrier copies the pose its body has just been
  // given.
  for (auto& r : colliders_) {
    Collider2D* c = r.get();
    if (!c || !c->ownBody_) continue;
    b2Vec2 pos;
    float angle;
    if (Rigidbody2D* rb = c->attached_.get(); rb && rb->body_) {
      pos = rb->body_->GetPosition();
      angle = rb->body_->GetAngle();
    } else {
      const Vector3 p = c->transform().position();
      pos = {p.x, p.y};
      angle = detail::zAngle(c->transform());
    }
    if (fromB2(pos) != c->ownPosition_ || angle != c->ownAngle_) {
      c->ownBody_->SetTransform(pos, angle);
      c->ownPosition_ = fromB2(pos);
      c->ownAngle_ = angle;
    }
    if (c->isTrigger_) c->ownBody_->SetLinearVelocity({0, 0});
  }
}

void Physics2DWorld::syncOut() {
  for (auto& r : bodies_) {
    Rigidbody2D* rb = r.get();
    if (!rb || !rb->body_) continue;
    b2Body* b = rb->body_;
    if (rb->hasMove_ || rb->hasRotate_) {
      // A kinematic move lasts one step; the body keeps the velocity it had before.
      if (rb->hasMove_) b->SetLinearVelocity(toB2(rb->velocityBeforeMove_));
      if (rb->hasRotate_) b->SetAngularVelocity(rb->angularVelocityBeforeMove_);
      rb->hasMove_ = rb->hasRotate_ = false;
    }
    if (b->GetType() == b2_staticBody) continue;
    const Vector2 p = fromB2(b->GetPosition());
    const float angle = b->GetAngle();
    // A body that has not moved, such as a sleeping one, leaves its transform untouched.
    if (p == rb->writtenPosition_ && angle == rb->writtenAngle_) continue;
    Transform& t = rb->transform();
    const float z = t.position().z;
    t.setPosition({p.x, p.y, z});
    if (angle != rb->writtenAngle_) {
      t.setRotation(detail::aboutZ(angle));
      // Read back, not copied: the angle may change slightly or wrap on its way through the
      // rotation, and syncIn() would take the difference for a move from outside.
      rb->seenAngle_ = detail::zAngle(t);
    }
    rb->seenPosition_ = t.position();
    rb->writtenPosition_ = p;
    rb->writtenAngle_ = angle;
  }
}

void Physics2DWorld::collectTriggers() {
  touching_.clear();
  for (b2Contact* k = world_->GetContactList(); k; k = k->GetNext()) {
    if (!k->IsTouching()) continue;
    b2Fixture* fa = k->GetFixtureA();
    b2Fixture* fb = k->GetFixtureB();
    if (!fa->IsSensor() && !fb->IsSensor()) continue;
    Collider2D* a = colliderOf(fa);
    Collider2D* b = colliderOf(fb);
    if (!a || !b) continue;
    Rigidbody2D* ra = a->attached_.get();
    Rigidbody2D* rb = b->attached_.get();
    if (ra == rb) continue;  // one body's own shapes, or two static shapes: no events
    touching_.push_back({pairKey(*a, *b), Ref<Collider2D>(a), Ref<Collider2D>(b)});
  }
  std::sort(touching_.begin(), touching_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
  enters_.clear();
  stays_.clear();
  exits_.clear();
  auto p = previous_.begin();
  // One pass over two lists in key order. With previous keys 3 and 5 and current keys 5 and 8, 3
  // goes to exits, 5 to stays, and 8 to both enters and stays, so a new pair also gets a stay in
  // its first step.
  for (const Pair& now : touching_) {
    while (p != previous_.end() && p->key < now.key) exits_.push_back(*p++);
    if (p != previous_.end() && p->key == now.key) {
      ++p;
    } else {
      enters_.push_back(now);
    }
    stays_.push_back(now);
  }
  while (p != previous_.end()) exits_.push_back(*p++);
  previous_ = touching_;
}

void Physics2DWorld::dropPairsOf(const Collider2D& c) {
  auto involves = [&](const Pair& p) { return p.a.get() == &c || p.b.get() == &c || !p.a || !p.b; };
  std::erase_if(previous_, involves);
  std::erase_if(touching_, involves);
}

void Physics2DWorld::deliver() {
  using Handler = void (Component::*)(Collider2D&);
  // Each pair is told both ways, a about b and then b about a. The handles are looked at again in
  // between, since a's handlers may have destroyed either one.
  auto send = [](const std::vector<Pair>& pairs, Handler h, const char* name, bool needBoth) {
    for (const Pair& p : pairs) {
      Collider2D* a = p.a.get();
      Collider2D* b = p.b.get();
      if (!a || !b) continue;
      if (needBoth && (!a->world_ || !b->world_)) continue;
      forEachReceiver(*a, [&](Component& comp) { guarded(comp, name, [&] { (comp.*h)(*b); }); });
      if (!p.b.get() || !p.a.get()) continue;
      forEachReceiver(*b, [&](Component& comp) { guarded(comp, name, [&] { (comp.*h)(*a); }); });
    }
  };
  // Copies: a handler may switch colliders off, which edits the live lists.
  const std::vector<Pair> enters = enters_, stays = stays_, exits = exits_;
  std::vector<Contact> contacts;
  contacts.swap(contacts_);
  send(enters, &Component::onTriggerEnter2D, "onTriggerEnter2D", true);
  send(stays, &Component::onTriggerStay2D, "onTriggerStay2D", true);
  send(exits, &Component::onTriggerExit2D, "onTriggerExit2D", true);
  for (const Contact& k : contacts) {
    for (int side = 0; side < 2; ++side) {
      // One record serves both sides. The stored normal points from a to b and the velocity is b's
      // relative to a, so both are negated when b receives: (0, -5) for a becomes (0, 5) for b.
      Collider2D* self = (side == 0 ? k.a : k.b).get();
      Collider2D* other = (side == 0 ? k.b : k.a).get();
      if (!self || !other) continue;
      Collision2D event;
      event.collider = other;
      event.otherCollider = self;
      event.rigidbody = other->attachedRigidbody();
      event.object = &other->object();
      event.relativeVelocity = side == 0 ? k.relativeVelocity : -k.relativeVelocity;
      event.point = k.point;
      event.normal = side == 0 ? k.normal : -k.normal;
      forEachReceiver(*self, [&](Component& comp) {
        guarded(comp, "onCollisionEnter2D", [&] { comp.onCollisionEnter2D(event); });
      });
    }
  }
}

void Physics2DWorld::fixedStep(float dt) {
  // Put this way round, the test refuses NaN along with zero and negative steps.
  if (!(dt > 0)) return;
  resolve();
  syncIn(dt);
  contacts_.clear();
  // dt is divided, not repeated: 0.02 with 4 sub-steps runs four steps of 0.005. Transforms are
  // synced once around them all, and contacts begun in any of them pile up in contacts_.
  for (int i = 0; i < def_.subSteps; ++i)
    world_->Step(dt / static_cast<float>(def_.subSteps), def_.velocityIterations, def_.positionIterations);
  syncOut();
  collectTriggers();
  deliver();
  resolve();  // changes asked for by the handlers take effect now, before anyone queries
}

// ---- queries ------------------------------------------------------------------------------------

void Physics2DWorld::query(Vector2 lo, Vector2 hi, std::uint32_t layerMask,
                           const std::function<bool(Collider2D&)>& test, std::vector<Ref<Collider2D>>& out) {
  // Brings shapes and poses up to date, so a query between steps sees objects where their
  // transforms are now.
  resolve();
  syncIn(0);
  struct Collector : b2QueryCallback {
    std::vector<Collider2D*> found;
    bool ReportFixture(b2Fixture* f) override {
      if (Collider2D* c = colliderOf(f)) found.push_back(c);
      return true;
    }
  } collector;
  b2AABB box;
  box.lowerBound = toB2(lo);
  box.upperBound = toB2(hi);
  world_->QueryAABB(&collector, box);
  std::vector<Collider2D*> hits;
  for (Collider2D* c : collector.found) {
    const int layer = c->object().layer();
    // Shifting by a layer outside 0 to 31 is undefined, so an object on such a layer is never
    // found.
    if (layer < 0 || layer > 31 || !(layerMask & (1u << layer))) continue;
    if (test(*c)) hits.push_back(c);
  }
  std::sort(hits.begin(), hits.end(), [](Collider2D* x, Collider2D* y) {
    const float zx = x->transform().position().z, zy = y->transform().position().z;
    // Smaller z comes first; at equal z the collider registered earlier wins, which keeps the
    // order repeatable.
    return zx != zy ? zx < zy : x->serial_ < y->serial_;
  });
  for (Collider2D* c : hits) out.emplace_back(c);
}

std::vector<Ref<Collider2D>> Physics2DWorld::overlapPointAll(Vector2 p, std::uint32_t layerMask) {
  std::vector<Ref<Collider2D>> out;
  if (!detail::finite(p)) return out;
  // The box only picks candidates, so a small margin around the point is enough; TestPoint
  // decides. Edge and chain shapes have no inside and are never found this way.
  const Vector2 e{1e-4f, 1e-4f};
  query(p - e, p + e, layerMask, [&](Collider2D& c) { return c.fixture_ && c.fixture_->TestPoint(toB2(p)); }, out);
  return out;
}

Collider2D* Physics2DWorld::overlapPoint(Vector2 p, std::uint32_t layerMask) {
  auto all = overlapPointAll(p, layerMask);
  return all.empty() ? nullptr : all.front().get();
}

std::vector<Ref<Collider2D>> Physics2DWorld::overlapPointAllAtScreen(Vector2 screen, const ScreenToWorld2D& toWorld,
                                                                     std::uint32_t layerMask) {
  if (!toWorld) return {};
  return overlapPointAll(toWorld(screen), layerMask);
}

std::vector<Ref<Collider2D>> Physics2DWorld::overlapCircleAll(Vector2 centre, float radius, std::uint32_t layerMask) {
  std::vector<Ref<Collider2D>> out;
  if (!detail::finite(centre) || !(radius >= 0)) {
    engine().log().warning("Physics2DWorld: overlapCircleAll needs a finite centre and a radius of 0 or more");
    return out;
  }
  b2CircleShape circle;
  circle.m_radius = radius;
  circle.m_p = toB2(centre);
  const b2Transform identity(b2Vec2(0, 0), b2Rot(0));
  const Vector2 e{radius, radius};
  // The box is larger than the circle: with radius 2 its corners lie 2.83 from the centre, so each
  // candidate is tested against the circle itself.
  query(centre - e, centre + e, layerMask,
        [&](Collider2D& c) {
          if (!c.fixture_) return false;
          const b2Shape* s = c.fixture_->GetShape();
          for (int i = 0; i < s->GetChildCount(); ++i)
            if (b2TestOverlap(&circle, 0, s, i, identity, c.fixture_->GetBody()->GetTransform())) return true;
          return false;
        },
        out);
  return out;
}

}  // namespace sb
