// Holds the window to a frame rate when the display does not (no vsync, or a driver that ignores it).
#pragma once

namespace app::window {

struct FramePacerDef {
  double framesPerSecond = 60;  ///< frames per second; 0 or less: no cap
};

class FramePacer {
 public:
  explicit FramePacer(const FramePacerDef& def);

  /// Called when a frame is done, with the time now (seconds on a steady clock): how long to sleep
  /// (seconds) before the next frame starts. A frame late by more than a whole period drops the
  /// schedule instead of rushing the frames after it.
  double delayAfterFrame(double now);
  double period() const { return period_; }

 private:
  double period_ = 0;  // seconds
  double next_ = 0;    // when the next frame may start, seconds
  bool started_ = false;
};

}  // namespace app::window
