// The mode screen: a bus mode or the car-wash mini-game, handed on as persisted keys.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace sb {
class AudioSource;
}

class ModeSelection : public sb::Component {
  SB_COMPONENT(ModeSelection)
  SB_OPERATIONS(ModeSelection)
 public:
  sb::Ref<sb::AudioSource> music;

  static void declareOperations(sb::OperationBuilder<ModeSelection>& ops);

  void start() override;

  void Mode_button(std::string val);
  void BackBtn();
  void PlayCarWash();
};
