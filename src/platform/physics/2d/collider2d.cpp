// Collider2D, CircleCollider2D and BoxCollider2D: shape settings and their Box2D fixtures.
#include "platform/physics/2d/collider2d.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/physics/2d/box2d_bridge.h"
#include "platform/physics/2d/physics2d_world.h"

namespace sb {

using detail::toB2;

namespace {
/// Box2D refuses shapes smaller than this (metres).
constexpr float kMinExtent = 0.001f;
}  // namespace

// Takes a collider destroyed while still enabled out of the world. After onDisable world_ is null,
// so the removal doesn't run twice.
Collider2D::~Collider2D() {
  if (world_) world_->removeCollider(*this);
}

void Collider2D::onEnable() {
  world_ = &engine().service<Physics2DWorld>();
  world_->addCollider(*this);
}

void Collider2D::onDisable() {
  if (world_) world_->removeCollider(*this);
  world_ = nullptr;
}

// Drops the current fixture and marks the world dirty instead of making a new one here, so several
// setters in a row don't each build a shape. Outside the world it does nothing; the stored
// settings are used once the collider is enabled.
void Collider2D::rebuild() {
  if (!world_) return;
  world_->unbuildCollider(*this);
  world_->markDirty();
}

void Collider2D::setTrigger(bool trigger) {
  // Setting the same value again must not cost a live fixture its contacts.
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  rebuild();
}

void Collider2D::setOffset(Vector2 metres) {
  if (!detail::finite(metres)) return log().warning("Collider2D on " + object().path() + ": offset must be finite");
  offset_ = metres;
  rebuild();
}

void Collider2D::setFriction(float coefficient) {
  // A negative value becomes 0 and a non-finite one keeps the old. Friction isn't part of the
  // shape, so a live fixture takes it in place, without a rebuild.
  friction_ = std::isfinite(coefficient) ? std::max(0.f, coefficient) : friction_;
  if (fixture_) fixture_->SetFriction(friction_);
}

void Collider2D::setBounciness(float restitution) {
  bounciness_ = std::isfinite(restitution) ? clamp01(restitution) : bounciness_;
  if (fixture_) fixture_->SetRestitution(bounciness_);
}

bool Collider2D::overlapPoint(Vector2 p) const {
  if (!fixture_ || !detail::finite(p)) return false;
  if (world_) world_->syncIn(0);
  return fixture_->TestPoint(toB2(p));
}

void CircleCollider2D::setRadius(float metres) {
  // The negated test also refuses NaN. A radius of 0 passes and is raised to kMinExtent when the
  // shape is made.
  if (!(metres >= 0) || !std::isfinite(metres)) {
    log().warning("CircleCollider2D on " + object().path() + ": radius must be 0 or more; kept " +
                  std::to_string(radius_));
    return;
  }
  radius_ = metres;
  rebuild();
}

b2Fixture* CircleCollider2D::createFixture(b2Body& body, const ShapePlacement2D& placement, b2FixtureDef& def) const {
  b2CircleShape shape;
  shape.m_p = toB2(placement.centre);
  // A circle can't stretch, so the larger scale wins: radius 0.5 at scale (2, 3) gives 1.5.
  shape.m_radius = std::max(kMinExtent, radius_ * std::max(placement.scale.x, placement.scale.y));
  def.shape = &shape;
  return body.CreateFixture(&def);
}

void BoxCollider2D::setSize(Vector2 metres) {
  if (!detail::finite(metres) || metres.x < 0 || metres.y < 0) {
    log().warning("BoxCollider2D on " + object().path() + ": size must be finite and not negative; kept as it was");
    return;
  }
  size_ = metres;
  rebuild();
}

b2Fixture* BoxCollider2D::createFixture(b2Body& body, const ShapePlacement2D& placement, b2FixtureDef& def) const {
  b2PolygonShape shape;
  // SetAsBox takes half sizes: size (1, 2) at scale (2, 1) gives hx 1 and hy 1.
  const float hx = std::max(kMinExtent, 0.5f * size_.x * placement.scale.x);
  const float hy = std::max(kMinExtent, 0.5f * size_.y * placement.scale.y);
  shape.SetAsBox(hx, hy, toB2(placement.centre), placement.angle);
  def.shape = &shape;
  // Box2D clones the shape, so the local one may go out of scope.
  return body.CreateFixture(&def);
}

}  // namespace sb
