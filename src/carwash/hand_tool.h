// The stand-in for the gas pump until it comes, and the gas pedal:
// it follows the finger and, as it rubs over the vehicle, earns its tool's stars and cleans a layer of the art.
#pragma once

#include "platform/core/component.h"
#include "platform/math/vector.h"
#include "platform/ui/pointer_event.h"

/// On the tool's object with a circle collider. `toolId` as in the level flow (6, the sponge, earns
/// nothing itself: the bubble test gives its stars).
class HandTool : public sb::Component {
  SB_COMPONENT(HandTool)
  SB_OPERATIONS(HandTool)
 public:
  int toolId = 0;
  /// metres of rubbing over the vehicle for each star
  float metresPerStar = 2.5f;
  /// metres: how far from the vehicle's centre the rubbing counts, across and up
  sb::Vector2 reach{4.5f, 2.2f};

  static void declareOperations(sb::OperationBuilder<HandTool>& ops);

  void onEnable() override;
  void onPointerDown(const sb::PointerEventData& e) override;
  void onDrag(const sb::PointerEventData& e) override;
  void onPointerUp(const sb::PointerEventData& e) override;

  void DisableGasPump();
  void DisableTirePump();
  bool dragging() const { return dragging_; }
  int earned() const { return earned_; }

 private:
  sb::Vector3 touchPoint(sb::Vector2 screen) const;
  void earnStar();
  void setEffect(bool on);
  void cleanLayer(int star);
  bool dragging_ = false;
  sb::Vector3 grab_;
  float rubbed_ = 0;
  int earned_ = 0;
};

/// The test drive's gas pedal: a press and a release of the pointer, handed to the vehicle stage.
class GasPedal : public sb::Component {
  SB_COMPONENT(GasPedal)
 public:
  void onPointerDown(const sb::PointerEventData& e) override;
  void onPointerUp(const sb::PointerEventData& e) override;
};
