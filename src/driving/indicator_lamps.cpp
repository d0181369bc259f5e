// IndicatorLamps: the actions' presses, the cancel after a turn, the hazards, then lamps and sound in step.
#include "driving/indicator_lamps.h"

#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/key_bindings.h"
#include "platform/core/object.h"
#include "platform/render/renderer.h"
#include "platform/vehicle/vehicle_controller.h"

bool IndicatorLamps::lit(int side) const {
  const bool blinking = hazards_ || (side == 0 ? signal_ == Signal::Left : signal_ == Signal::Right);
  if (!blinking || blinkHz <= 0) return false;
  const float period = 1 / blinkHz;
  return std::fmod(phase_, period) < period / 2;
}

void IndicatorLamps::toggle(Signal s) {
  signal_ = signal_ == s ? Signal::Off : s;
  turned_ = false;
}

sb::AudioSource* IndicatorLamps::wantedSound() const {
  if (hazards_) return hazardSound.get();
  if (signal_ == Signal::Left) return leftSound.get();
  if (signal_ == Signal::Right) return rightSound.get();
  return nullptr;
}

void IndicatorLamps::update() {
  const sb::Input& in = input();
  if (in.getKeyDown(sb::actionInfo(sb::Action::IndicatorLeft).gameKey)) toggle(Signal::Left);
  if (in.getKeyDown(sb::actionInfo(sb::Action::IndicatorRight).gameKey)) toggle(Signal::Right);
  // Like a real stalk: the signal stays on through the turn and drops once the wheel comes back.
  if (const sb::VehicleController* v = vehicle.get(); v && signal_ != Signal::Off) {
    const float steer = v->input.steer;
    const float toward = signal_ == Signal::Left ? -steer : steer;
    if (toward > turnSteer)
      turned_ = true;
    else if (turned_ && std::fabs(steer) < straightSteer)
      signal_ = Signal::Off, turned_ = false;
  }
  const sb::Object* d = door.get();
  hazards_ = d && d->transform().localPosition().x > doorOpenX;

  sb::AudioSource* want = wantedSound();
  if (want != playing_.get()) {
    // A new pattern starts on a bright flash with the tick.
    if (sb::AudioSource* old = playing_.get()) old->stop();
    phase_ = 0;
    if (want) want->play();
    playing_ = want;
  } else if (want) {
    phase_ += time().deltaTime();
  }
  for (int side = 0; side < 2; ++side)
    if (sb::Renderer* r = lamps[static_cast<std::size_t>(side)].get(); r && r->enabled() != lit(side))
      r->setEnabled(lit(side));
}

void IndicatorLamps::onDisable() {
  if (sb::AudioSource* s = playing_.get()) s->stop();
  playing_ = {};
  phase_ = 0;
  for (const auto& l : lamps)
    if (sb::Renderer* r = l.get()) r->setEnabled(false);
}
