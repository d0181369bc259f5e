// The older start screen's buttons and balances.
#include "screens/game_start.h"

#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/sdk/wallet.h"
#include "platform/store/prefs.h"
#include "platform/ui/text.h"

// Connects operation names to the handlers of a start screen. Handlers save choices to the
// preferences, show or hide panels, or change scene, while the per-frame update applies the saved
// volume and refreshes the wallet balance. The names are plain strings, so a caller's spelling has
// to match them exactly.
void GameStart::declareOperations(sb::OperationBuilder<GameStart>& ops) {
  ops.add("volume", &GameStart::volume)
      .add("arrowcontrol", &GameStart::arrowcontrol)
      .add("handlecontrol", &GameStart::handlecontrol)
      .add("Setting", &GameStart::Setting)
      .add("setingcross", &GameStart::setingcross)
      .add("PlayLevel", &GameStart::PlayLevel)
      .add("btnsimplemode", &GameStart::btnsimplemode)
      .add("btnhelicoptermode", &GameStart::btnhelicoptermode)
      .add("OpenUrl", &GameStart::OpenUrl)
      .add("Rate", &GameStart::Rate)
      .add("more", &GameStart::more)
      .add("Exit", &GameStart::Exit)
      .add("ExitNow", &GameStart::ExitNow)
      .add("ExitLater", &GameStart::ExitLater)
      .add("btnSetings", &GameStart::btnSetings)
      .add("Banner", &GameStart::Banner);
}

// The first instance to wake takes the shared reference, and a later one leaves it alone while it
// is set.
void GameStart::awake() {
  if (!ins) ins = this;
}

void GameStart::start() {
  sb::Prefs& prefs = engine().prefs();
  if (issound) engine().service<sb::Audio>().setVolume(prefs.getFloat("volum"));
  // Sets the clock running again, in case the scene before left it paused.
  time().setTimeScale(1);
  VolumeTrig = true;
  if (sb::Object* o = ExitWind.get()) o->setActive(false);
  // Gems are read once here, unlike the wallet's coins, so a change made while the screen is open
  // doesn't show.
  gems = prefs.getInt("Totalgems");
  if (sb::Text* t = totalgems.get()) t->text = std::to_string(gems);
}

// Polling each frame lets a moved volume slider or a changed wallet take effect without any
// notification.
void GameStart::update() {
  engine().service<sb::Audio>().setVolume(engine().prefs().getFloat("volum"));
  coins = engine().service<sb::Wallet>().getFunds("coins");
  if (sb::Text* t = totalcash.get()) t->text = std::to_string(coins);
}

void GameStart::touchSound() {
  if (Sound_Touch) sb::playClipAtPoint(engine(), Sound_Touch, transform().position());
}

// Saves the value and leaves applying it to the next update.
void GameStart::volume(float a) {
  engine().prefs().setFloat("volum", a);
  issound = true;
}

// The "control" preference holds 1 for this choice and 2 for the next; the main menu writes the
// same key and numbers.
void GameStart::arrowcontrol() { engine().prefs().setInt("control", 1); }
void GameStart::handlecontrol() { engine().prefs().setInt("control", 2); }

void GameStart::Setting() {
  if (sb::Object* o = pnlsetting.get()) o->setActive(true);
}
void GameStart::setingcross() {
  if (sb::Object* o = pnlsetting.get()) o->setActive(false);
}

void GameStart::PlayLevel() {
  touchSound();
  engine().scenes().loadScene("LevelSelection");
}

void GameStart::btnsimplemode() {
  // Stored before the scene is requested, so the choice is already there when the next scene
  // starts.
  engine().prefs().setString("Modeselection", "simple");
  engine().scenes().loadScene("Shop");
}

void GameStart::btnhelicoptermode() {
  engine().prefs().setString("Modeselection", "parking");
  engine().scenes().loadScene("Shop");
}

void GameStart::OpenUrl(std::string url) {
  touchSound();
  engine().application().openUrl(url);
}

void GameStart::Rate() { touchSound(); }
void GameStart::more() { touchSound(); }

void GameStart::Exit() {
  touchSound();
  if (sb::Object* o = pnlexit.get()) o->setActive(true);
}

void GameStart::ExitNow() {
  touchSound();
  engine().application().quit();
}

void GameStart::ExitLater() {
  touchSound();
  if (sb::Object* o = ExitWind.get()) o->setActive(false);
}

void GameStart::btnSetings() {}
void GameStart::Banner() {}
