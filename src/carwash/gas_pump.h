// The gas pump: its nozzle put to the fuel tank slides in and fills the tank, one report a second up to five.
#pragma once

#include "carwash/drag_tool.h"
#include "platform/core/handle.h"

class GasPump : public DragTool {
  SB_COMPONENT(GasPump)
  SB_OPERATIONS(GasPump)
 public:
  GasPump();
  sb::Ref<sb::Object> FuelTank, NozzleTip, NozzleMask, Nozzle;
  int fuel = 0;
  bool bTanking = false;
  /// metres from the nozzle's tip to the tank at which it goes in
  float insertReach = 0.3f;
  /// per second: how quickly the pump catches up with the finger
  float followRate = 5;
  /// metres per unit of the nozzle's slide
  float nozzleUnit = 0.02f;

  static void declareOperations(sb::OperationBuilder<GasPump>& ops);
  void onEnable() override;
  void onDisable() override;
  void update() override;
  void onBeginDrag(const sb::PointerEventData& e) override;
  void onDrag(const sb::PointerEventData& e) override;
  void onEndDrag(const sb::PointerEventData& e) override;

  sb::Co Insert();
  sb::Co CountTime();
  sb::Co Remove();
  void DisableGasPump();

 private:
  void slide(int j);
  void showLevel();
  sb::Object* nozzleEnd() const;
  bool taken_ = false;
  sb::CoroutineHandle count_;
};
