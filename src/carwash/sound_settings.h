// The car wash's sound and music switches in the settings pop-up, with their off-marks.
#pragma once

#include "platform/core/component.h"

class SoundSettings : public sb::Component {
  SB_COMPONENT(SoundSettings)
  SB_OPERATIONS(SoundSettings)
 public:
  int musicOn = 1, soundOn = 1;

  static void declareOperations(sb::OperationBuilder<SoundSettings>& ops);

  void start() override;

  void SoundOnOff();
  void MusicOnOff();

 private:
  void showMark(const char* name, bool off);
  void store();
};
