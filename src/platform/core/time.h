// Frame time, scaled and unscaled, and the fixed physics step.
#pragma once

#include <cstdint>

namespace sb {

struct TimeDef {
  double fixedDeltaTime = 0.02;      ///< fixed step, seconds of scaled time
  double maximumDeltaTime = 1.0 / 3; ///< longest frame that counts, seconds
};

/// The clocks a frame reads. Written by the engine's frame loop only.
class Time {
 public:
  explicit Time(TimeDef def = {}) : def_(def) {}

  /// Seconds of this frame, scaled; during a fixed step, the fixed step.
  float deltaTime() const { return inFixedStep_ ? fixedDeltaTime() : static_cast<float>(deltaTime_); }
  float unscaledDeltaTime() const { return static_cast<float>(unscaledDeltaTime_); }
  float fixedDeltaTime() const { return static_cast<float>(def_.fixedDeltaTime); }
  /// Scaled seconds since start-up; during a fixed step, the time of that step.
  double time() const { return inFixedStep_ ? fixedTime_ : time_; }
  double unscaledTime() const { return unscaledTime_; }
  double fixedTime() const { return fixedTime_; }
  /// Real seconds since start-up, uncapped.
  double realtimeSinceStartup() const { return realtime_; }
  float timeScale() const { return timeScale_; }
  /// Negative scales are taken as 0.
  void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  std::uint64_t frameCount() const { return frameCount_; }
  bool inFixedStep() const { return inFixedStep_; }
  const TimeDef& def() const { return def_; }

 private:
  friend class Engine;
  TimeDef def_;
  double deltaTime_ = 0, unscaledDeltaTime_ = 0;
  double time_ = 0, unscaledTime_ = 0, fixedTime_ = 0, realtime_ = 0;
  double fixedAccumulator_ = 0;
  float timeScale_ = 1;
  std::uint64_t frameCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace sb
