// The wash's vehicle stage: the chosen vehicle driven in, lowered to the second garage, driven out and test-driven.
#pragma once

#include <array>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/engine.h"
#include "platform/math/vector.h"

namespace sb {
class Animator;
class Image;
class Object;
}  // namespace sb

class ScrollBackground;

// Holds the stage's scene references, the per-vehicle tables and one clock per phase. The phases
// are started from outside by setting the static flags, and each clears its flag when it finishes.
class MoveVehicle : public sb::Component {
  SB_COMPONENT(MoveVehicle)
  SB_OPERATIONS(MoveVehicle)
 public:
  // Static, so they outlive the component, and awake clears both for a new stage. If both are set,
  // lowering runs first.
  static inline bool bMoveDown = false;
  static inline bool bTestDrive = false;
  static inline int wheelsCount = 2;
  /// seconds
  static inline float MoveDownTime = 3.f;

  sb::Ref<sb::Object> NextLevelPlatform;
  // The placeholder until awake replaces it with the chosen vehicle. Its parent is the holder that
  // the phases move.
  sb::Ref<sb::Object> CAR;
  sb::Ref<sb::Object> SalonBG, SalonFG;
  sb::Ref<sb::Object> GarargeBG, GarargeBGTop, GarargeBarMask, GarargeDoor;
  /// Builds each vehicle of the catalogue, by index.
  std::vector<sb::Prefab> VEHICLES;
  sb::Ref<sb::Object> IndicatorArrow;
  sb::Ref<sb::Object> TestDriveBG;
  std::array<sb::Ref<sb::Object>, 11> buttons;

  int SelectedVehicle = 0;
  // The same object as CAR after the swap, and left unset when the placeholder stays.
  sb::Ref<sb::Object> newVehicle;
  sb::Ref<sb::Animator> newVehicleAnimator;
  sb::Vector3 startPos, carPos, carDownPos, carUpPos, exitGaragePos, drivePos;
  sb::Vector3 platformStartPos, platformDownPos, platformUpPos;
  /// seconds
  float timeA = -0.5f;
  // Exactly 0 means that the lowering has not begun.
  float timeDown = 0;
  float timeTestDrive = 0;
  float drivingTime = 30;
  // Armed at the start of the lowering so that the fader is called once.
  bool bShowHide = false;
  bool bSpeedUpTime = false;
  bool bSlowDown = false;

  // Indexed like VehicleWheelsCount. awake checks the index against that table before reading this
  // one, so the two must keep the same length.
  static constexpr std::array<float, 22> VehicleScale = {1.0f, 1.2f,  0.85f, 1.1f, 1.2f,  1.35f, 1.2f, 1.4f,
                                                         1.1f, 1.1f,  1.0f,  1.1f, 1.15f, 1.0f,  1.2f, 0.88f,
                                                         0.95f, 1.55f, 1.2f, 1.1f, 1.1f,  0.95f};
  static constexpr std::array<int, 22> VehicleWheelsCount = {2, 2, 2, 2, 2, 2, 2, 2, 3, 2, 3,
                                                             3, 2, 2, 2, 0, 2, 2, 2, 3, 0, 0};

  static void declareOperations(sb::OperationBuilder<MoveVehicle>& ops);

  void awake() override;
  void start() override;
  void update() override;

  void SetGameTools();
  void btnGasPedalPressed();
  void btnGasPedalReleased();
  void Accelerate();
  void Decelerate();
  /// The pedal's repeating calls stop (the home button leaves with the time scale at 1).
  void StopPedal();

  // Takes indexes from 0, so these are carousel items 21 and 22.
  static bool flies(int vehicle) { return vehicle == 20 || vehicle == 21; }

 private:
  sb::Object* holder() const;
  void lowering();
  void testDrive();
  void driveIn();
  void turnNeedle();
  void setPitch();
  void setFlag(const char* name, bool on);
  static void show(const sb::Ref<sb::Object>& o, bool on);
  // These three let steps inside a time window run once, although the window spans many frames.
  bool scenerySwitched_ = false;
  bool driveFlagSet_ = false;
  bool faderClosed_ = false;
};
