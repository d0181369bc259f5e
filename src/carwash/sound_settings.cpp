// The car wash's sound settings.
#include "carwash/sound_settings.h"

#include "carwash/sound_manager.h"
#include "platform/core/engine.h"
#include "platform/store/prefs.h"

// Switches sound and music on and off from the settings pop-up, keeping its own copy of both
// settings beside the sound player's shared ones. Each switch updates the player, the shared value
// and the off-mark, then writes both settings to the preferences. A missing player is allowed: the
// settings still change and are stored.
void SoundSettings::declareOperations(sb::OperationBuilder<SoundSettings>& ops) {
  ops.add("SoundOnOff", &SoundSettings::SoundOnOff).add("MusicOnOff", &SoundSettings::MusicOnOff);
}

void SoundSettings::start() {
  musicOn = engine().prefs().getInt("MusicOn", 1);
  soundOn = engine().prefs().getInt("SoundOn", 1);
  showMark("SoundOnOff", soundOn != 1);
  showMark("MusicOnOff", musicOn != 1);
}

void SoundSettings::showMark(const char* name, bool off) {
  // The marks sit inside this pop-up, which may be hidden while it starts.
  sb::Object* mark = object().findChild(std::string("AnimationHolder/Body/") + name + "Button/" + name);
  // For "SoundOnOff" the path is "AnimationHolder/Body/SoundOnOffButton/SoundOnOff". The mark is
  // visible when the setting is off.
  if (mark) mark->setActive(off);
}

void SoundSettings::SoundOnOff() {
  SoundManager* player = SoundManager::Instance.get();
  if (soundOn == 1) {
    if (player) player->MuteAllSounds();
    soundOn = 0;
    SoundManager::soundOn = 0;
    showMark("SoundOnOff", true);
  } else {
    if (player) player->UnmuteAllSounds();
    soundOn = 1;
    SoundManager::soundOn = 1;
    // The click comes after the shared switch is set, because the player drops effects while
    // soundOn is not 1.
    if (player) player->Play_ButtonClick();
    showMark("SoundOnOff", false);
  }
  store();
}

void SoundSettings::MusicOnOff() {
  SoundManager* player = SoundManager::Instance.get();
  if (player) player->Play_ButtonClick();
  if (musicOn == 1) {
    // The player's own musicOn must still be 1 here, or Stop_Music() starts no fade; it is brought
    // into line after the branch.
    if (player) player->Stop_Music();
    musicOn = 0;
    showMark("MusicOnOff", true);
  } else {
    musicOn = 1;
    // Set before the call below, since Play_Music() returns at once while the shared switch is
    // off.
    SoundManager::musicOn = 1;
    if (player) player->Play_Music();
    showMark("MusicOnOff", false);
  }
  SoundManager::musicOn = musicOn;
  store();
}

void SoundSettings::store() {
  engine().prefs().setInt("MusicOn", musicOn);
  engine().prefs().setInt("SoundOn", soundOn);
  engine().prefs().flush();
}
