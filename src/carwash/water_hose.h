// The water hose: sprays the vehicle with a growing sheet of water and washes off its dirt spots in four passes.
#pragma once

#include <array>

#include "carwash/hose_tool.h"
#include "platform/ui/pointer_event.h"

class WaterHose : public HoseTool {
  SB_COMPONENT(WaterHose)
  SB_OPERATIONS(WaterHose)
 public:
  WaterHose();

  /// grows to a little above 100 and is never reset in a wash
  float washedPercent = 0;
  sb::PointerEventData pointerData;
  sb::Ref<sb::Object> testPos;
  int dirt1Status = 0, dirt2Status = 0, dirt3Status = 0, dirt4Status = 0, dirt5Status = 0;
  sb::Ref<sb::Object> Water;

  static void declareOperations(sb::OperationBuilder<WaterHose>& ops);

  void start() override;

  void SetVisible(bool shown) override;
  void Activate();
  void Deactivate();
  void onPointerDown(const sb::PointerEventData& e) override;
  void onDrag(const sb::PointerEventData& e) override;
  void onPointerUp(const sb::PointerEventData& e) override;

  /// The water tick (every 0.02 s while pressed) and the dirt test (every 0.3 s), called by name.
  void WaterTick();
  void DirtTest();
  void SwitchOffHolder();
  /// The sheet's alpha, 0 when there is no sheet.
  float waterAlpha() const;

 protected:
  float segmentMass(int i, float previousMass) const override;

 private:
  int* statusOf(std::string_view name);
  void setWaterAlpha(float a);
  void restartFade();
  sb::Co HideWater();
  sb::Co DirtPass(std::string name);
  sb::CoroutineHandle fade_;
};
