// The water gun on its compressor: blasts the vehicle's stains off, one a test, each reporting once.
#pragma once

#include <array>

#include "carwash/hose_tool.h"
#include "platform/ui/pointer_event.h"

class WaterGun : public HoseTool {
  SB_COMPONENT(WaterGun)
  SB_OPERATIONS(WaterGun)
 public:
  WaterGun();

  sb::Ref<sb::Object> splash2;
  std::array<sb::Ref<sb::Object>, 5> Stain;
  std::array<bool, 5> bStain{};
  /// metres: hit radius around the jet point
  float distance = 0.5f;

  static void declareOperations(sb::OperationBuilder<WaterGun>& ops);

  void start() override;

  void Activate();
  void Deactivate();
  void onPointerDown(const sb::PointerEventData& e) override;
  void onDrag(const sb::PointerEventData& e) override;
  void onPointerUp(const sb::PointerEventData& e) override;

  /// The stain test, every 0.5 s while pressed, called by name.
  void StainTest();
  void SwitchOffHolder();

 protected:
  float segmentMass(int i, float previousMass) const override;
  bool bendAtEnd() const override { return true; }

 private:
  sb::Co FadeStain(int index);
};
