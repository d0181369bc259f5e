// The wash's vehicle stage: placing the vehicle, the drive-in, the lift, the drive-out and the test drive.
#include "carwash/move_vehicle.h"

#include <cmath>

#include "carwash/_2d_gameplay.h"
#include "carwash/_2d_tutorial.h"
#include "carwash/items_slider.h"
#include "carwash/level_transition.h"
#include "carwash/sound_manager.h"
#include "platform/anim/animator.h"
#include "platform/math/mathf.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/ui/image.h"

// Moves the vehicle by moving its holder through timed phases, each with its own clock. update
// picks one phase per frame from the static flags: the lift first, then the test drive, otherwise
// the drive-in. awake must run first, because it swaps in the chosen vehicle and fixes the
// positions that the phases interpolate between. During the test drive the pedal changes the
// engine's time scale, and the sound pitch and the needle are derived from that scale.
void MoveVehicle::declareOperations(sb::OperationBuilder<MoveVehicle>& ops) {
  ops.add("btnGasPedalPressed", &MoveVehicle::btnGasPedalPressed)
      .add("btnGasPedalReleased", &MoveVehicle::btnGasPedalReleased)
      .add("Accelerate", &MoveVehicle::Accelerate)
      .add("Decelerate", &MoveVehicle::Decelerate);
}

void MoveVehicle::show(const sb::Ref<sb::Object>& o, bool on) {
  if (o) o->setActive(on);
}

// Found through CAR, so it is null when CAR is empty or has no parent, and callers test for that.
sb::Object* MoveVehicle::holder() const { return CAR ? CAR->parent() : nullptr; }

void MoveVehicle::awake() {
  bMoveDown = bTestDrive = false;
  for (const auto* o : {&GarargeDoor, &GarargeBarMask, &GarargeBG, &GarargeBGTop}) show(*o, false);
  // The carousel counts from 1 and the tables from 0, so item 1 is index 0.
  SelectedVehicle = ItemsSlider::ActiveItemNo - 1;
  const bool known = SelectedVehicle >= 0 && SelectedVehicle < static_cast<int>(VehicleWheelsCount.size());
  // An index outside the table falls back to two wheels.
  wheelsCount = known ? VehicleWheelsCount[static_cast<std::size_t>(SelectedVehicle)] : 2;
  if (SelectedVehicle >= 0 && SelectedVehicle < static_cast<int>(VEHICLES.size()) && known && CAR && holder()) {
    // The templates are built at the origin; the placeholder marks where the vehicle belongs.
    sb::Object& vehicle = engine().instantiate(VEHICLES[static_cast<std::size_t>(SelectedVehicle)],
                                               CAR->transform().position(), CAR->transform().rotation());
    vehicle.setName("CAR");
    vehicle.setParent(holder(), true);
    const float s = VehicleScale[static_cast<std::size_t>(SelectedVehicle)];
    vehicle.transform().setLocalScale({s, s, s});
    const sb::Vector3 c = holder()->transform().position();
    carPos = c;
    startPos = c + sb::Vector3{-13, 0, 0};
    exitGaragePos = c + sb::Vector3{17, 0, 0};
    // The placeholder goes only after the new vehicle hangs on the holder. CAR must be pointed at
    // the vehicle before holder() is called again.
    engine().destroyImmediate(*CAR);
    CAR = sb::Ref<sb::Object>(vehicle);
    newVehicle = CAR;
    newVehicleAnimator = sb::Ref<sb::Animator>(vehicle.getComponent<sb::Animator>());
    if (_2DGameplay::Instance) _2DGameplay::Instance->StartAndStopLeaves();
  } else {
    log().warning("Car wash: vehicle " + std::to_string(SelectedVehicle) + " has no template; the placeholder stays");
  }
  // Taken before the holder is moved to startPos below, so carPos is the parking place in the
  // scene. This also covers the case where the placeholder stays.
  const sb::Vector3 c = holder() ? holder()->transform().position() : sb::Vector3{};
  carPos = c;
  startPos = c + sb::Vector3{-13, 0, 0};
  exitGaragePos = c + sb::Vector3{17, 0, 0};
  carDownPos = c + sb::Vector3{0, -8, 0};
  carUpPos = c + sb::Vector3{0, 8, 0};
  drivePos = c + sb::Vector3{-1, -0.5f, 0};
  const sb::Vector3 p = NextLevelPlatform ? NextLevelPlatform->transform().position() : sb::Vector3{};
  platformStartPos = p;
  platformDownPos = p + sb::Vector3{0, -8, 0};
  platformUpPos = p + sb::Vector3{0, 8, 0};
  if (holder()) holder()->transform().setPosition(startPos);
}

void MoveVehicle::start() {
  SetGameTools();
  for (const char* name : {"psExhaustSmoke", "psExhaustSmoke2"}) {
    // The second exhaust belongs to item 22 alone, which is index 21.
    if (std::string_view(name) == "psExhaustSmoke2" && ItemsSlider::ActiveItemNo != 22) continue;
    if (CAR)
      if (sb::Object* o = CAR->findChild(name))
        if (auto* ps = o->getComponent<sb::ParticleSystem>()) ps->emissionEnabled = false;
  }
}

void MoveVehicle::SetGameTools() {
  if (_2DGameplay::Instance) _2DGameplay::Instance->SetGameTools(SelectedVehicle, buttons);
}

void MoveVehicle::setFlag(const char* name, bool on) {
  // Without a vehicle animator, as when the placeholder stays, flags are ignored.
  if (newVehicleAnimator) newVehicleAnimator->setBool(name, on);
}

void MoveVehicle::update() {
  if (bMoveDown) lowering();
  else if (bTestDrive) testDrive();
  else driveIn();
}

void MoveVehicle::lowering() {
  // Zero marks the first frame of the trip. It arms the one-shot fader call and pauses the
  // tutorial.
  if (timeDown == 0) {
    bShowHide = true;
    _2DTutorial::bPause = true;
  }
  timeDown += time().deltaTime();
  sb::Object* h = holder();
  if (timeDown < MoveDownTime) {
    // The factor is 0.33 per second, so after 3 s the platform and holder are at 0.99 of the way
    // down.
    const float f = sb::clamp01(timeDown * 0.33f);
    if (NextLevelPlatform) NextLevelPlatform->transform().setPosition(sb::lerp(platformStartPos, platformDownPos, f));
    if (h) h->transform().setPosition(sb::lerp(carPos, carDownPos, f));
    // With MoveDownTime 3 the fader starts just after 2 s, giving the veil a second to close
    // before the scenery changes at 3 s.
    if (timeDown > MoveDownTime - 1 && bShowHide) {
      if (LevelTransition::instance) LevelTransition::instance->HideAndShowScene();
      bShowHide = false;
    }
  } else if (timeDown <= 2 * MoveDownTime + 1.1f) {
    if (!scenerySwitched_) {
      scenerySwitched_ = true;
      for (const auto* o : {&GarargeBG, &GarargeDoor, &GarargeBGTop, &GarargeBarMask}) show(*o, true);
      show(SalonBG, false);
      show(SalonFG, false);
    }
    // The second half holds at the top for one second: at 4 s the factor is still 0, and it
    // reaches 1 shortly before the phase ends at 7.1 s.
    const float f = sb::clamp01((timeDown - MoveDownTime - 1) * 0.33f);
    if (NextLevelPlatform) NextLevelPlatform->transform().setPosition(sb::lerp(platformUpPos, platformStartPos, f));
    if (h) h->transform().setPosition(sb::lerp(carUpPos, carPos, f));
    // True once the platform's y is below 0.8, near the end when its resting place is lower than
    // that.
    if (NextLevelPlatform && NextLevelPlatform->transform().position().y * 1000 < 800) {
      show(GarargeBarMask, false);
      if (sb::Object* bar = NextLevelPlatform->findChild("bar"))
        if (auto* img = bar->getComponent<sb::SpriteRenderer>()) img->setEnabled(false);
    }
  } else {
    bMoveDown = false;
    _2DTutorial::bPause = false;
  }
}

void MoveVehicle::testDrive() {
  _2DTutorial::bPause = true;
  sb::Object* h = holder();
  // Unscaled, so pressing the pedal does not shorten the drive.
  timeTestDrive += time().unscaledDeltaTime();
  if (!bSpeedUpTime) {
    if (timeTestDrive > 0.5f && timeTestDrive < 1 && !driveFlagSet_) {
      driveFlagSet_ = true;
      setFlag(flies(SelectedVehicle) ? "bFlyOut" : "bDrive", true);
      bShowHide = true;
    }
    // The factor stops near 0.9 at 3.5 s, which leaves the holder about 15.3 of the 17 units out.
    if (timeTestDrive > 0.5f && timeTestDrive < 3.5f && h)
      h->transform().setPosition(sb::lerp(carPos, exitGaragePos, sb::clamp01((timeTestDrive - 0.5f) * 0.3f)));
    if (timeTestDrive > 3.5f && !faderClosed_) {
      faderClosed_ = true;
      if (LevelTransition::instance) LevelTransition::instance->HideAndShowScene();
      if (CAR)
        if (sb::Object* sparkles = CAR->findChild("Sparkles")) sparkles->setActive(false);
    }
    // This comes 1.3 s after the fader was called, which at normal time scale is before it reopens
    // at 2 s, so the change of scenery happens behind the veil.
    if (timeTestDrive > 4.8f) {
      if (SoundManager::Instance) SoundManager::Instance->Play_CarDrive();
      if (flies(SelectedVehicle)) {
        setFlag("bFlyOut", false);
        setFlag("bTest", true);
      } else {
        setFlag("bDriveOut", false);
        setFlag("bDrive", true);
      }
      if (h) {
        h->transform().setLocalScale(h->transform().localScale() * 0.8f);
        h->transform().setPosition(drivePos);
      }
      show(TestDriveBG, true);
      for (auto* o : {&SalonBG, &SalonFG, &GarargeBG, &GarargeBGTop, &GarargeBarMask, &GarargeDoor})
        if (*o) engine().destroy(**o);
      // Ends the opening phase, so the block above runs once and later frames go straight to the
      // timing below.
      bSpeedUpTime = true;
      // 60 degrees is what turnNeedle aims at for a time scale of 1: 130 - 70 * 1.
      if (IndicatorArrow) IndicatorArrow->transform().setLocalEulerAngles({0, 0, 60});
    }
    return;
  }
  // The clock includes the 4.8 s opening, so the default 30 s leaves about 25 s on the road.
  if (timeTestDrive > drivingTime) bSlowDown = true;
  if (!bSlowDown) return;
  // Shrinks by one percent each frame: from the top scale of 3 it takes 110 frames to fall to 1,
  // while from 1 the drive ends in the same frame.
  time().setTimeScale(time().timeScale() * 0.99f);
  if (time().timeScale() <= 1) {
    StopPedal();
    if (SoundManager::Instance) SoundManager::Instance->SetCarDrivePitch(1);
    // The last step can land just below 1, so the scale is set exactly before the scene changes.
    time().setTimeScale(1);
    bMoveDown = bTestDrive = false;
    if (SoundManager::Instance) SoundManager::Instance->Stop_CarDrive();
    if (LevelTransition::instance) LevelTransition::instance->HideScene("SelectCar");
    else engine().scenes().loadScene("SelectCar");
  } else {
    turnNeedle();
  }
}

void MoveVehicle::driveIn() {
  // Once the drive-in is over, frames with both flags off leave the holder where the last phase
  // put it.
  if (timeA >= 4) return;
  // timeA starts at -0.5, so the flag waits half a second.
  if (timeA >= 0 && timeA <= 0.8f) setFlag("bDrive", true);
  timeA += time().deltaTime();
  // The factor reaches 1 at about 3.33 s. Vehicles that fly keep their flag until 3.9 s, the
  // others drop it at 3.1 s.
  if (sb::Object* h = holder()) h->transform().setPosition(sb::lerp(startPos, carPos, sb::clamp01(timeA * 0.3f)));
  if (timeA > (flies(SelectedVehicle) ? 3.9f : 3.1f)) setFlag("bDrive", false);
}

void MoveVehicle::btnGasPedalPressed() {
  // Both repeating calls are cancelled first, so presses do not stack and speeding up never runs
  // against slowing down.
  StopPedal();
  Accelerate();
  invokeRepeating("Accelerate", 0.1f, 0.1f);
}

void MoveVehicle::btnGasPedalReleased() {
  StopPedal();
  Decelerate();
  invokeRepeating("Decelerate", 0.1f, 0.1f);
}

void MoveVehicle::StopPedal() {
  cancelInvoke("Accelerate");
  cancelInvoke("Decelerate");
}

void MoveVehicle::Accelerate() {
  // Once the drive is winding down, a held pedal can no longer raise the time scale.
  if (bSlowDown) return;
  // Each call adds 1.5 percent up to 3, so going from 1 to the top takes 74 calls.
  time().setTimeScale(std::min(time().timeScale() * 1.015f, 3.f));
  setPitch();
  turnNeedle();
}

void MoveVehicle::Decelerate() {
  time().setTimeScale(std::max(time().timeScale() * 0.99f, 1.f));
  setPitch();
  turnNeedle();
}

void MoveVehicle::setPitch() {
  // A scale of 1 gives pitch 1, and the top scale of 3 gives 1.6.
  if (SoundManager::Instance) SoundManager::Instance->SetCarDrivePitch((time().timeScale() - 1) * 0.3f + 1);
}

void MoveVehicle::turnNeedle() {
  if (!IndicatorArrow) return;
  // The target runs from 60 degrees at scale 1 to -80 at scale 3. The needle covers only part of
  // the remaining angle per call, so it trails the scale.
  const sb::Quaternion target = sb::Quaternion::euler({0, 0, 130 - 70 * time().timeScale()});
  IndicatorArrow->transform().setLocalRotation(
      sb::slerp(IndicatorArrow->transform().localRotation(), target, time().deltaTime() * 5));
}
