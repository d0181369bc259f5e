// Moves the menu camera round its circle on unscaled time, so a paused game still shows a living town.
#include "scenes/town_flyover.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/object.h"

namespace game {

void TownBackdrop::update() {
  if (built_) return;
  waited_ += engine().time().unscaledDeltaTime();
  if (waited_ < delaySeconds) return;
  built_ = true;
  if (build) build();
}

void TownFlyover::start() {
  angle_ = startAngle;
  place();
}

void TownFlyover::update() {
  angle_ += degreesPerSecond * engine().time().unscaledDeltaTime();
  place();
}

void TownFlyover::place() {
  const float a = angle_ * 3.14159265f / 180;
  sb::Transform& t = object().transform();
  t.setPosition(centre + sb::Vector3{radius * std::sin(a), height, radius * std::cos(a)});
  t.lookAt(centre);
}

}  // namespace game
