// DoorSound: a sound at each start of the door's travel, none while it keeps moving or stands.
#include "driving/door_sound.h"

#include "platform/audio/audio_source.h"
#include "platform/core/object.h"

void DoorSound::start() { last_ = transform().localPosition(); }

void DoorSound::update() {
  const sb::Vector3 now = transform().localPosition();
  const bool moving = (now - last_).magnitude() > stillBelow;
  last_ = now;
  if (moving && !moving_)
    if (sb::AudioSource* s = source.get()) s->play();
  moving_ = moving;
}
