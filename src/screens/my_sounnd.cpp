// Screen music volume from "GlobleSound".
#include "screens/my_sounnd.h"

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/store/prefs.h"

// Reads the stored volume once at start, 0.5 when unset; later changes are not followed here.
void MySounnd::start() {
  if (sb::AudioSource* source = music.get()) source->setVolume(engine().prefs().getFloat("GlobleSound", 0.5f));
}
