// The bus door's pneumatic sound: played once each time the door starts to move, open or shut.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/math/vector.h"

namespace sb {
class AudioSource;
}

/// On the door object, beside its AudioSource. The door is slid by the boarding and alighting sequences; this
/// hears it start rather than being told, so no sequence needs to know about sound.
class DoorSound : public sb::Component {
  SB_COMPONENT(DoorSound)
 public:
  sb::Ref<sb::AudioSource> source;
  /// Local units per frame under which the door counts as still.
  float stillBelow = 0.01f;

  void start() override;
  void update() override;

 private:
  sb::Vector3 last_;
  bool moving_ = false;
};
