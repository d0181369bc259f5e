// Engine rpm and throttle to the engine note's pitch and volume.
#include "platform/vehicle/engine_sound.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/vehicle/vehicle_controller.h"

namespace sb {

float EngineSound::pitchFor(float rpm, float idleRpm, float maxRpm, float lowPitch, float highPitch) {
  if (maxRpm <= idleRpm) return lowPitch;
  const float k = std::clamp((rpm - idleRpm) / (maxRpm - idleRpm), 0.f, 1.f);
  return lowPitch + (highPitch - lowPitch) * k;
}

void EngineSound::update() {
  AudioSource* s = source.get();
  if (!s) return;
  // A scene may place its vehicle after the sound is built: the one the driver steers is the one heard.
  if (!vehicle.get() && !searched_) {
    searched_ = true;
    for (VehicleController* c : engine().findObjectsOfType<VehicleController>())
      if (c->driverInput()) vehicle = c;
  }
  const VehicleController* v = vehicle.get();
  if (!v) return;
  if (v->input.brake >= brakeHeld) {
    braking_ += engine().time().deltaTime();
  } else {
    if (braking_ >= hissAfterSeconds)
      if (AudioSource* hiss = brakeHiss.get()) hiss->play();
    braking_ = 0;
  }
  const VehicleTuning& t = v->tuning;
  s->setPitch(pitchFor(v->engineRpm(), t.idleRpm, t.maxRpm, idlePitch, maxPitch));
  const float load = std::clamp(v->input.throttle, 0.f, 1.f);
  s->setVolume(idleVolume + (fullLoadVolume - idleVolume) * load);
}

}  // namespace sb
