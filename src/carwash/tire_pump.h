// The tire pump: put on a wheel's valve it attaches itself and inflates the flat tyre in eight steps.
#pragma once

#include <array>
#include <string>

#include "carwash/drag_tool.h"
#include "platform/core/handle.h"

class TirePump : public DragTool {
  SB_COMPONENT(TirePump)
  SB_OPERATIONS(TirePump)
 public:
  TirePump();
  sb::Ref<sb::Object> PumpTip;
  /// The valves "Wheel1/Valwe" to "Wheel3/Valwe" where the vehicle has them.
  std::array<sb::Ref<sb::Object>, 3> Wheel;
  /// Steps per wheel, 0 to 8 (the Part's Wheel1Inflated to Wheel3Inflated).
  std::array<int, 3> WheelInflated{};
  bool bPumping = false;
  /// art units the rim sits lower per missing step
  float wheelOffsetYScale = 0.5f;
  /// metres from the pump's tip to a valve at which it attaches
  float attachReach = 0.75f;
  std::string LeftToBeCleaned;

  static void declareOperations(sb::OperationBuilder<TirePump>& ops);
  void onEnable() override;
  void onDisable() override;
  void update() override;
  void onBeginDrag(const sb::PointerEventData& e) override;
  void onEndDrag(const sb::PointerEventData& e) override;

  sb::Co StartP(sb::Ref<sb::Object> valve);
  sb::Co InflateTyre(sb::Ref<sb::Object> wheel);
  sb::Co Remove();
  void DisableTirePump();
  void PlayTireSound();

 protected:
  const char* animatorFlag() const override { return nullptr; }

 private:
  bool taken_ = false;
  std::array<sb::Vector3, 3> flatScale_{};
  sb::CoroutineHandle attach_, inflate_, remove_;
};
