// Registers the explosion as the scene's one instance.
#include "driving/props/death_controller.h"

#include "platform/audio/audio_clip.h"

void DeathController::start() { ins = this; }

std::shared_ptr<sb::AudioClip> DeathController::ExplodeNow() { return expSound; }
