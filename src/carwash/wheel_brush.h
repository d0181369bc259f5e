// The wheel brush: scrubs each wheel's dirt off in eight fading passes, reporting every pass to the level flow.
#pragma once

#include <array>
#include <string>

#include "carwash/drag_tool.h"
#include "platform/core/handle.h"

namespace sb {
class ParticleSystem;
}

class WheelBrush : public DragTool {
  SB_COMPONENT(WheelBrush)
  SB_OPERATIONS(WheelBrush)
 public:
  WheelBrush();
  /// Passes per wheel (the Part's dirtWheel1Status to dirtWheel3Status); 7 for a wheel the vehicle lacks.
  std::array<int, 3> dirtWheelStatus{};
  std::array<sb::Ref<sb::ParticleSystem>, 3> psDirt;
  bool bCleaning = false;
  std::string LeftToBeCleaned;

  static void declareOperations(sb::OperationBuilder<WheelBrush>& ops);
  void onEnable() override;
  void onDisable() override;

  void TestWheel();
  sb::Co CleanDirt(sb::Ref<sb::Object> dirt);
  /// Every wheel the vehicle has is clean.
  bool finished() const;

 protected:
  const char* animatorFlag() const override { return "clean"; }
  const char* sound() const override { return "WheelBrush"; }
  void dragStarted() override;
  void dragEnded() override;

 private:
  void effects(int wheel);
  void takeDirtOff(sb::Object& wheel);
  /// The wheel whose last pass runs: its report is made, so switching off mid-pass still cleans it.
  sb::Ref<sb::Object> lastPassOn_;
  bool wheelsTaken_ = false;
  std::array<bool, 3> present_{};
};
