// The engine note of a vehicle: a looping source whose pitch follows rpm and whose loudness follows the load.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace sb {

class AudioSource;
class VehicleController;

/// Reads the vehicle only; writes the pitch and volume of its source every frame.
class EngineSound : public Component {
  SB_COMPONENT(EngineSound)
 public:
  Ref<VehicleController> vehicle;
  Ref<AudioSource> source;
  /// Played when the brake is let go after a firm hold (air brakes venting); optional.
  Ref<AudioSource> brakeHiss;
  /// Brake input (0..1) that counts as held, and the seconds it must be held before letting go hisses.
  float brakeHeld = 0.5f, hissAfterSeconds = 0.6f;
  /// Source pitch at idle and at the governed maximum rpm (the clock speed of the engine tone).
  float idlePitch = 0.8f, maxPitch = 2.2f;
  /// Source volume (0..1) coasting and at full throttle.
  float idleVolume = 0.35f, fullLoadVolume = 0.8f;

  /// The pitch at `rpm` between the vehicle's idle and maximum rpm (clamped to that range).
  static float pitchFor(float rpm, float idleRpm, float maxRpm, float idlePitch, float maxPitch);

  void update() override;

 private:
  bool searched_ = false;
  float braking_ = 0;  // seconds the brake has been held
};

}  // namespace sb
