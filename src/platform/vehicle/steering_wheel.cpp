// SteeringWheel: pointer angle to wheel turn, the spring back, and the held steering axis.
#include "platform/vehicle/steering_wheel.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/core/object.h"
#include "platform/math/mathf.h"
#include "platform/render/texture.h"
#include "platform/ui/rect_transform.h"

namespace sb {

namespace {
/// Degrees in -180..180.
float wrapDegrees(float d) {
  d = std::fmod(d + 180.f, 360.f);
  if (d < 0) d += 360.f;
  return d - 180.f;
}
}  // namespace

bool SteeringWheel::follow(Vector2 screen) {
  const RectTransform* rt = getComponent<RectTransform>();
  if (!rt) return false;
  const Rect r = rt->screenRect();
  const Vector2 d = screen - r.center();
  if (d.magnitude() < deadRadius * 0.5f * std::min(r.width, r.height)) {
    lastAngle_.reset();  // picked up again where the pointer leaves the middle
    return true;
  }
  const float angle = std::atan2(d.y, d.x) * kRad2Deg;
  // Counter-clockwise on screen turns left: the turn grows clockwise.
  if (lastAngle_) turn_ = std::clamp(turn_ - wrapDegrees(angle - *lastAngle_), -maxTurn, maxTurn);
  lastAngle_ = angle;
  return true;
}

void SteeringWheel::onPointerDown(const PointerEventData& e) {
  if (pointer_) return;
  pointer_ = e.pointerId;
  lastAngle_.reset();
  follow(e.position);
}

void SteeringWheel::onDrag(const PointerEventData& e) {
  if (pointer_ && *pointer_ == e.pointerId) follow(e.position);
}

void SteeringWheel::onPointerUp(const PointerEventData& e) {
  if (pointer_ && *pointer_ == e.pointerId) pointer_.reset();
}

void SteeringWheel::onDisable() {
  pointer_.reset();
  turn_ = 0;
  placeRimMark();
  if (holding_) input().releaseAxis(axis);
  holding_ = false;
}

void SteeringWheel::update() {
  // Unscaled: the wheel is the player's hand, and comes back to the centre even while the game is paused.
  if (!pointer_) turn_ = moveTowards(turn_, 0.f, returnSpeed * time().unscaledDeltaTime());
  placeRimMark();
  if (pointer_ || turn_ != 0) {
    input().holdAxis(axis, maxTurn > 0 ? turn_ / maxTurn : 0.f);
    holding_ = true;
  } else if (holding_) {
    input().releaseAxis(axis);
    holding_ = false;
  }
}

void SteeringWheel::placeRimMark() {
  Object* mark = rimMark.get();
  const RectTransform* rt = getComponent<RectTransform>();
  if (!mark || !rt) return;
  auto& m = RectTransform::of(*mark);
  const float radius = rimRadius * rt->size().x;
  // At the top when centred, clockwise as the wheel turns right.
  const float a = (90.f - turn_) * kDeg2Rad;
  m.anchorMin = m.anchorMax = {0.5f, 0.5f};
  m.anchoredPosition = {std::cos(a) * radius, std::sin(a) * radius};
}

std::shared_ptr<Sprite> SteeringWheel::makeSprite(const std::string& name, int size) {
  auto tex = std::make_shared<Texture>(name, size, size);
  tex->wrap = TextureWrap::Clamp;
  const float c = (static_cast<float>(size) - 1) / 2, outer = c, inner = c * 0.72f, hub = c * 0.22f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float dx = static_cast<float>(x) - c, dy = static_cast<float>(y) - c;
      const float r = std::sqrt(dx * dx + dy * dy);
      // Ring and hub, soft at their edges; UI images do not rotate, so the rim mark shows the turn.
      float a = 0;
      if (r <= outer) a = std::max(a, clamp01(outer - r) * clamp01(r - inner + 1));
      if (r <= hub + 1) a = std::max(a, clamp01(hub + 1 - r));
      tex->setPixel(x, y, Color{1, 1, 1, a});
    }
  return Sprite::create(name, tex);
}

}  // namespace sb
