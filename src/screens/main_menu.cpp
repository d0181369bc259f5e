// The main menu's start-up, per-frame balances and volume, and its buttons.
#include "screens/main_menu.h"

#include "driving/vehicle_link.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/math/color.h"
#include "platform/sdk/wallet.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "state/global_value.h"

namespace {
// Runs the main menu from saved preferences. Awake handles the first visit, start restores music,
// controls and panels, and update refreshes balances and volume each frame. The button handlers
// save a setting and, where needed, change the view at the same time, so the screen and the stored
// values agree. Unset references are skipped by the small helpers.
void setShown(const sb::Ref<sb::Object>& o, bool on) {
  if (sb::Object* p = o.get()) p->setActive(on);
}
// Does nothing when the button is unset or has no image on its own object.
void tint(const sb::Ref<sb::Button>& b, sb::Color c) {
  if (sb::Button* button = b.get())
    if (sb::Image* image = button->getComponent<sb::Image>()) image->color = c;
}
}  // namespace

void MainMenu::declareOperations(sb::OperationBuilder<MainMenu>& ops) {
  ops.add("Panel_Buttons", &MainMenu::Panel_Buttons)
      .add("PlayGame", &MainMenu::PlayGame)
      .add("Exit", &MainMenu::Exit)
      .add("Tutorial_end", &MainMenu::Tutorial_end)
      .add("volume", &MainMenu::volume)
      .add("GameMusicVolumnOnBtn", &MainMenu::GameMusicVolumnOnBtn)
      .add("GameMusicVolumnOffBtn", &MainMenu::GameMusicVolumnOffBtn)
      .add("ArrowControls", &MainMenu::ArrowControls)
      .add("SteeringControls", &MainMenu::SteeringControls)
      .add("Ad", &MainMenu::Ad)
      .add("Coins", &MainMenu::Coins)
      .add("Cash", &MainMenu::Cash);
}

void MainMenu::awake() {
  sb::Prefs& prefs = engine().prefs();
  // Stays true until Tutorial_end stores 1, so leaving during the tutorial brings it back next
  // time, with the volume reset to full.
  const bool firstVisit = prefs.getInt("FirsttimeMenu") == 0;
  if (firstVisit) {
    // The stored value matters as much as the direct call below, because update applies the
    // preference each frame.
    prefs.setFloat("volum", 1.0f);
    engine().service<sb::Audio>().setVolume(1);
  }
  setShown(Tutorial, firstVisit);
}

void MainMenu::start() {
  sb::Prefs& prefs = engine().prefs();
  const float musicSetting = prefs.getFloat("Music", 1.0f);
  if (sb::AudioSource* source = music.get()) source->setVolume(prefs.getFloat("GlobleSound", 0.5f));
  // An exact comparison is enough here, since this menu writes only 0 or 1 to "Music".
  setShown(musicOn, musicSetting == 1.0f);
  setShown(musicOff, musicSetting != 1.0f);
  // With nothing saved, the arrow layout is chosen.
  showControls(prefs.getInt("Controls", 1) == 1);
  time().setTimeScale(1);
  setShown(ExitPanel, false);
  setShown(ProfilePanel, false);
  setShown(SettingPanel, false);
  setShown(MenuPanel, true);
  // Lets several fingers count at once.
  input().multiTouchEnabled = true;
}

void MainMenu::update() {
  const sb::Prefs& prefs = engine().prefs();
  if (sb::Text* t = cash.get()) t->text = std::to_string(GlobalValue::CurrentCashAmount(prefs));
  if (sb::Text* t = coins.get()) t->text = std::to_string(GlobalValue::CurrentCoinAmount(prefs));
  engine().service<sb::Audio>().setVolume(prefs.getFloat("volum"));
}

// One handler serves many buttons, told apart by the text they pass. The match is exact, and an
// unknown text does nothing.
void MainMenu::Panel_Buttons(std::string val) {
  if (val == "Play") {
    setShown(MenuPanel, false);
  } else if (val == "Rate") {
    engine().application().openUrl(rateUrl);
  } else if (val == "Exit") {
    setShown(ExitPanel, true);
  } else if (val == "Settings") {
    setShown(SettingPanel, true);
  } else if (val == "More") {
    engine().application().openUrl(moreUrl);
  } else if (val == "touch") {
    // "control" (1 or 2) is a separate preference from "Controls" (1 or 0), which the arrow and
    // steering handlers write; changing one leaves the other as it was.
    engine().prefs().setInt("control", 1);
  } else if (val == "steering") {
    engine().prefs().setInt("control", 2);
  }
}

void MainMenu::PlayGame() { engine().scenes().loadScene("Shop"); }

void MainMenu::Exit() { engine().application().quit(); }

void MainMenu::Tutorial_end() {
  engine().prefs().setInt("FirsttimeMenu", 1);
  setShown(Tutorial, false);
}

void MainMenu::volume(float b) { engine().prefs().setFloat("volum", b); }

// Mutes the music, despite its name, and swaps to the musicOff object.
void MainMenu::GameMusicVolumnOnBtn() {
  if (sb::AudioSource* source = music.get()) source->setVolume(0);
  engine().prefs().setFloat("Music", 0);
  // Saved as well as applied, because start takes the source's volume from this key and would
  // otherwise bring the music back.
  engine().prefs().setFloat("GlobleSound", 0);
  setShown(musicOff, true);
  setShown(musicOn, false);
}

// The reverse of the handler above: restores the fixed music volume, so a different level set
// earlier is not remembered.
void MainMenu::GameMusicVolumnOffBtn() {
  if (sb::AudioSource* source = music.get()) source->setVolume(kMusicOnVolume);
  engine().prefs().setFloat("Music", 1);
  engine().prefs().setFloat("GlobleSound", kMusicOnVolume);
  setShown(musicOff, false);
  setShown(musicOn, true);
}

// Marks the chosen button yellow and the other white, then passes the layout on to the vehicle
// side. It saves nothing, so start can call it to restore a choice and the two handlers below
// store theirs first.
void MainMenu::showControls(bool arrows) {
  tint(arrows ? arrowControls : steeringControls, sb::Color::yellow());
  tint(arrows ? steeringControls : arrowControls, sb::Color::white());
  vehicle_link::SetControlsLayout(engine(), arrows ? vehicle_link::kArrowLayout : vehicle_link::kSteeringLayout);
}

void MainMenu::ArrowControls() {
  engine().prefs().setInt("Controls", 1);
  showControls(true);
}

void MainMenu::SteeringControls() {
  engine().prefs().setInt("Controls", 0);
  showControls(false);
}

// Chooses the reward by number: 1 adds coins, 2 adds cash, and other values add nothing.
void MainMenu::Ad(int val) {
  if (val == 1)
    Coins();
  else if (val == 2)
    Cash();
}

void MainMenu::Coins() { engine().service<sb::Wallet>().increaseFunds("coins", kAdCoins); }

void MainMenu::Cash() { engine().service<sb::Wallet>().increaseFunds("cash", kAdCash); }
