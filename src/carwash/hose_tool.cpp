// The hose chain shared by the water hose and the water gun, and the nozzle's glide.
#include "carwash/hose_tool.h"

#include <algorithm>

#include "carwash/hose_segment.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/math/mathf.h"
#include "platform/physics/2d/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"

namespace {

// A segment made like the previous one: the same body, shape, joints, limiters and picture.
sb::Object& copySegment(sb::Engine& engine, sb::Object& previous, const std::string& name) {
  sb::Object& seg = engine.createObject(name, previous.parent());
  seg.setTag(previous.tag());
  seg.setLayer(previous.layer());
  seg.transform().setLocalRotation(previous.transform().localRotation());
  seg.transform().setLocalScale(previous.transform().localScale());
  auto* prb = previous.getComponent<sb::Rigidbody2D>();
  auto& rb = seg.addComponent<sb::Rigidbody2D>();
  if (prb) {
    rb.setMass(prb->mass());
    rb.setGravityScale(prb->gravityScale());
    rb.setDrag(prb->drag());
    rb.setAngularDrag(prb->angularDrag());
  }
  if (auto* pc = previous.getComponent<sb::CircleCollider2D>()) {
    auto& c = seg.addComponent<sb::CircleCollider2D>();
    c.setRadius(pc->radius());
  }
  seg.addComponent<sb::HingeJoint2D>();
  seg.addComponent<sb::DistanceJoint2D>();
  seg.addComponent<LimitRotation>().setEnabled(false);
  seg.addComponent<SegmentDistanceScale>();
  if (auto* ps = previous.getComponent<sb::SpriteRenderer>()) {
    auto& s = seg.addComponent<sb::SpriteRenderer>();
    s.sprite = ps->sprite;
    s.color = ps->color;
    s.sortingLayerName = ps->sortingLayerName;
    s.sortingOrder = ps->sortingOrder;
  }
  return seg;
}

}  // namespace

sb::Object* HoseTool::holder() const { return object().parent(); }

void HoseTool::buildHose() {
  if (!StartSegment) {
    log().warning("Car wash: " + object().path() + " has no start segment; no hose");
    return;
  }
  // One build: the copies wake, and their joints measure their rest lengths, once they stand in place.
  engine().build([this] { buildLinks(); });
  if (EndSegment)
    if (auto* hinge = EndSegment->getComponent<sb::HingeJoint2D>()) {
      // The last link hangs on the end piece itself, wherever the two stand when the hose is made.
      hinge->setAutoConfigureConnectedAnchor(false);
      hinge->setAnchor({0, 0});
      hinge->setConnectedAnchor({0, 0});
      hinge->setConnectedBody(segments_.back() ? segments_.back()->getComponent<sb::Rigidbody2D>() : nullptr);
    }
}

void HoseTool::buildLinks() {
  sb::Object* previous = StartSegment.get();
  segments_.assign(1, StartSegment);
  sb::Rigidbody2D* previousBody = previous->getComponent<sb::Rigidbody2D>();
  for (int i = startSegmentNo + 1; i <= startSegmentNo + segmentCount; ++i) {
    sb::Object& seg = copySegment(engine(), *previous, "Seg" + std::to_string(i));
    // The offset is in the hose's own units, so a hose drawn scaled keeps its links' proportions.
    seg.transform().setLocalPosition(previous->transform().localPosition() + offset);
    if (bendAtEnd() && i > startSegmentNo + segmentCount - 5) {
      const int k = i + 5 - startSegmentNo - segmentCount;
      seg.transform().setLocalEulerAngles({0, 0, -15.f * static_cast<float>(k)});
    }
    auto* hinge = seg.getComponent<sb::HingeJoint2D>();
    hinge->setConnectedBody(previousBody);
    if (bendAtEnd() && i > startSegmentNo + segmentCount - 5) {
      hinge->setLimits({-3, 3});
      hinge->setUseLimits(true);
    }
    seg.getComponent<sb::DistanceJoint2D>()->setConnectedBody(previousBody);
    auto* rb = seg.getComponent<sb::Rigidbody2D>();
    rb->setMass(segmentMass(i, previousBody ? previousBody->mass() : 10.f));
    segments_.emplace_back(seg);
    previous = &seg;
    previousBody = rb;
  }
}

void HoseTool::collectCompressorSprites(const char* tag) {
  spritesCompressor.clear();
  // The links are copies of the tagged start segment, so the whole hose shows and hides with the tool.
  for (sb::Object* o : engine().findObjectsWithTag(tag))
    if (auto* s = o->getComponent<sb::SpriteRenderer>()) spritesCompressor.emplace_back(*s);
}

bool HoseTool::compressorShown() const {
  return !spritesCompressor.empty() && spritesCompressor.front() && spritesCompressor.front()->enabled() &&
         holder() && holder()->activeSelf();
}

void HoseTool::SetVisible(bool shown) {
  for (auto& s : spritesCompressor)
    if (s) s->setEnabled(shown);
}

sb::Vector3 HoseTool::glideStep(sb::Vector3 position, sb::Vector3 destination, float dt, float minSpeed,
                                float maxSpeed) {
  if (dt <= 0) return {};
  const sb::Vector3 eased = position + (destination - position) * sb::clamp01(dt * 0.8f);
  sb::Vector3 step = eased - position;
  const float speed = step.magnitude() / dt;
  if (speed <= 0.1f) return {};
  if (speed > maxSpeed) step = step.normalized() * (maxSpeed * dt);
  else if (speed < minSpeed) step = step.normalized() * (minSpeed * dt);
  return step;
}

void HoseTool::update() {
  // The jet shows while the nozzle's animator says it sprays.
  const bool spraying = anim && anim->getBool("clean");
  for (sb::Object* child : object().children())
    if (auto* jet = child->getComponentInChildren<sb::ParticleSystem>(true)) jet->emissionEnabled = spraying;
  if (!bDrag) return;
  difVelocity = glideStep(transform().position(), destinationPos, time().deltaTime(), minSpeed, maxSpeed);
  transform().setPosition(transform().position() + difVelocity);
}

void HoseTool::fixedUpdate() {
  // The end piece is a kinematic body: moving it by the physics keeps the chain from being yanked by a teleport.
  if (!EndSegment) return;
  if (auto* rb = EndSegment->getComponent<sb::Rigidbody2D>()) {
    const auto p = transform().position();
    rb->movePosition({p.x, p.y});
  }
}

sb::Vector3 HoseTool::touchPoint(sb::Vector2 screen) const {
  if (sb::Camera* cam = sb::Camera::main(engine())) return cam->screenToWorldPoint({screen.x, screen.y, 10});
  return {screen.x, screen.y, 0};
}

void HoseTool::clampedDestination(sb::Vector2 screen, float minX, float maxX, float minY, float maxY) {
  x = screen.x;
  y = screen.y;
  sb::Vector3 d = touchPoint(screen) + diffPos;
  d.x = std::clamp(d.x, minX, maxX);
  d.y = std::clamp(d.y, minY, maxY);
  d.z = transform().position().z;
  destinationPos = d;
}

float HoseTool::stretch() const {
  float worst = 0;
  const float scale = holder() ? holder()->transform().lossyScale().x : 1.f;
  const float rest = offset.magnitude() * scale;
  for (std::size_t i = 1; i < segments_.size(); ++i)
    if (segments_[i] && segments_[i - 1])
      worst = std::max(worst, sb::distance(segments_[i]->transform().position(), segments_[i - 1]->transform().position()) - rest);
  return worst;
}
