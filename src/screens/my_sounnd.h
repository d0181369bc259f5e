// Sets a screen's background music to the music volume the player chose.
#pragma once

#include "platform/core/component.h"

namespace sb {
class AudioSource;
}

class MySounnd : public sb::Component {
  SB_COMPONENT(MySounnd)
 public:
  sb::Ref<sb::AudioSource> music;

  void start() override;
};
