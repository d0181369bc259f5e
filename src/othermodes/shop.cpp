// The bike selection's start with its delayed offer, the offer's close, and the way on to the level list.
#include "othermodes/shop.h"

#include "platform/audio/audio.h"
#include "platform/core/time.h"
#include "platform/store/prefs.h"

// Adds a delayed offer and a way onward to the browsing and buying that the base screen supplies.
// The base changes `PlayerIndex` through `shownIndex`, and `PlayLevel` persists that same field,
// so the bike on show is the one carried forward.
void shop::declareOperations(sb::OperationBuilder<shop>& ops) {
  declareShared(ops);
  ops.add("PlayLevel", &shop::PlayLevel).add("pnlunlckbikes", &shop::pnlunlckbikes);
}

void shop::awake() {
  if (!ins) ins = this;
}

void shop::start() {
  time().setTimeScale(1);
  engine().service<sb::Audio>().setVolume(engine().prefs().getFloat("volum"));
  startCoroutine(offerUnlock());
  // An empty list has no front element, so the camera position is then left as it was.
  if (!Players.empty()) CamPosition = Players.front().p_CameraPosition;
  startShowing();
}

sb::Co shop::offerUnlock() {
  co_await sb::WaitForSeconds(kOfferDelay);
  if (sb::Object* panel = pnlUnlockBikes.get()) panel->setActive(true);
}

void shop::PlayLevel() {
  engine().service<sb::Audio>().setVolume(1);
  PlaySound();
  sb::Prefs& prefs = engine().prefs();
  // Stored before the scene change, so the next scene can read the choice.
  prefs.setInt("PlayerIndex", PlayerIndex);
  log().info("Player index " + std::to_string(prefs.getInt("PlayerIndex")));
  engine().scenes().loadScene("LevelSelection");
}

void shop::pnlunlckbikes() {
  PlaySound();
  if (sb::Object* panel = pnlUnlockBikes.get()) panel->setActive(false);
}
