// The free-drive arena's rules: reach each goal in turn before the clock runs out, without falling off.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace sb {
class Object;
class Text;
class VehicleController;
}  // namespace sb

/// Reports to the scene's UIHandler: Success at the last goal, Fail on a fall or at time up.
class FreeDriveLevel : public sb::Component {
  SB_COMPONENT(FreeDriveLevel)
 public:
  sb::Ref<sb::VehicleController> vehicle;
  /// Goals in the order they are to be reached; only the next one is shown.
  std::vector<sb::Ref<sb::Object>> goals;
  /// The hint shown for each goal (may be shorter than `goals`).
  std::vector<std::string> hints;
  sb::Ref<sb::Text> timeText, hintText, goalText;
  /// Says why the level failed, on the fail panel.
  sb::Ref<sb::Text> reasonText;
  /// m from a goal's centre, across the ground, that counts as reaching it.
  float goalRadius = 6;
  /// m: a vehicle whose origin is below this height has fallen off the lot.
  float fallHeight = 3;
  /// s allowed from the moment the instructions are closed.
  float timeLimit = 150;

  float timeLeft() const { return timeLeft_; }
  int nextGoal() const { return next_; }

  void start() override;
  void update() override;

 private:
  void showGoal();
  void showTime();
  void fail(const char* reason);
  void end();
  float timeLeft_ = 0;
  int next_ = 0;
  bool driving_ = false;
};
