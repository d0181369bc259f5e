// The explosion of a wrecked vehicle: its particles and sound, reachable through the static ins.
#pragma once

#include <memory>

#include "platform/core/component.h"

namespace sb {
class AudioClip;
}

class DeathController : public sb::Component {
  SB_COMPONENT(DeathController)
 public:
  static inline sb::Ref<DeathController> ins;

  sb::Ref<sb::Object> expParticals;
  std::shared_ptr<sb::AudioClip> expSound;

  void start() override;

  std::shared_ptr<sb::AudioClip> ExplodeNow();
};
