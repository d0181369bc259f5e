// The bus's indicators: two actions switch a side blinking with the relay's tick-tock, a turn of the wheel
// that comes back straight cancels it, and the hazards blink while the boarding door stands open.
#pragma once

#include <array>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace sb {
class AudioSource;
class Object;
class Renderer;
class VehicleController;
}  // namespace sb

/// On the bus's root, beside its VehicleController. Only lamps and sound change: nothing that drives.
class IndicatorLamps : public sb::Component {
  SB_COMPONENT(IndicatorLamps)
 public:
  enum class Signal { Off, Left, Right };

  /// The lit lamps of the left and the right side, shown in the bright half of each flash.
  std::array<sb::Ref<sb::Renderer>, 2> lamps;
  /// The relay's looping sound for the left, the right and both sides (the hazards); one plays at a time.
  sb::Ref<sb::AudioSource> leftSound, rightSound, hazardSound;
  /// Whose steering cancels a signal.
  sb::Ref<sb::VehicleController> vehicle;
  /// The boarding door on its track: the hazards blink while it stands open.
  sb::Ref<sb::Object> door;
  float blinkHz = sb::kIndicatorHz;  ///< Hz: flashes per second, as the relay's sound ticks
  float turnSteer = 0.4f;      ///< share of full lock the wheel must pass the signalled way to count as a turn
  float straightSteer = 0.1f;  ///< share of full lock under which the wheel counts as back straight
  float doorOpenX = 9;         ///< the door's local x on its track (0 shut, 90 open) past which it counts as open

  Signal signal() const { return signal_; }
  bool hazards() const { return hazards_; }
  /// Whether side 0 (left) or 1 (right) is lit at this moment of the flash.
  bool lit(int side) const;

  void update() override;
  void onDisable() override;

 private:
  void toggle(Signal s);
  sb::AudioSource* wantedSound() const;

  Signal signal_ = Signal::Off;
  bool hazards_ = false;
  bool turned_ = false;
  float phase_ = 0;  ///< s of game time since the flashing began
  sb::Ref<sb::AudioSource> playing_;
};
