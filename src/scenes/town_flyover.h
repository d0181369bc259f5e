// The main menu's live backdrop: the town, built a moment after the menu opens, and a camera circling it.
#pragma once

#include <functional>

#include "platform/core/component.h"
#include "platform/math/vector.h"

namespace game {

/// Runs `build` once, `delaySeconds` of unscaled time after it starts: the menu is there at once, and the
/// heavy town follows without holding up the menu's first frames (and what they start).
class TownBackdrop : public sb::Component {
  SB_COMPONENT(TownBackdrop)
 public:
  float delaySeconds = 0.5f;  ///< seconds
  std::function<void()> build;

  void update() override;

 private:
  float waited_ = 0;
  bool built_ = false;
};

/// A slow circle over the town, looking down at its middle.
class TownFlyover : public sb::Component {
  SB_COMPONENT(TownFlyover)
 public:
  sb::Vector3 centre;
  float radius = 90;         ///< metres from the centre
  float height = 45;         ///< metres above it
  float degreesPerSecond = 4;
  /// Degrees round the circle at the start.
  float startAngle = 30;

  void start() override;
  void update() override;

 private:
  void place();
  float angle_ = 0;
};

}  // namespace game
