// The level controller's outcomes: failure, completion and its pay, the next level, and the refill offer.
#include <string>
#include <utility>

#include "driving/game_controller.h"
#include "driving/level_services.h"
#include "platform/audio/audio_source.h"
#include "platform/sdk/wallet.h"
#include "platform/store/prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "state/global_value.h"

namespace {
/// The last level number of a mode; Next after it goes back to the main menu.
constexpr int kLastLevel = 9;
/// Stars Next records for a completed level.
constexpr int kStarsOnNext = 3;
/// Gems a rewarded video grants.
constexpr int kGemsPerVideo = 20;
}  // namespace

// Ends the level once: the first call sets `m_IsLevelFailed`, and later calls return before the
// sound, the panel and the analytics report can repeat. The text comes from `failReason`, so a
// caller with a reason goes through `failLevel`, which stores it first.
void GameController::LevelFail() {
  if (islevelcompleted || m_IsLevelFailed) return;
  play(failsound);
  m_IsLevelFailed = true;
  show(levelfailpnl, true);
  if (txtfailreason) txtfailreason->text = failReasonText(failReason);
  if (sb::Object* bus = currentBus()) bus->setActive(false);
  level_services::reportLevelFail(levelName());
  // Freezes scaled time behind the fail panel, so `deltaTime` no longer advances the countdown.
  time().setTimeScale(0);
}

// `runTimer` and the happiness check call this again on every frame while their value stays at
// zero, so it must tolerate repeats.
void GameController::failLevel(FailReason reason) {
  // A level that is already over keeps the reason it ended with.
  if (islevelcompleted || m_IsLevelFailed) return;
  // Stored before `LevelFail`, which reads it to fill the panel's text.
  failReason = reason;
  LevelFail();
}

std::string GameController::failReasonText(FailReason reason) {
  switch (reason) {
    case FailReason::TimeUp: return "Time is up.";
    case FailReason::OutOfFuel: return "The bus ran out of fuel.";
    case FailReason::Water: return "The bus drove into the water.";
    case FailReason::Unhappy: return "The passenger got too unhappy.";
    case FailReason::FellOff: return "The bus fell off the map.";
    case FailReason::None: break;
  }
  // `None` gives an empty text, so a fail without a stored reason shows no explanation.
  return "";
}

void GameController::levelcomplete() {
  // Set before the pay: from here on `failLevel` and `LevelFail` return early and `drainFuel`
  // stops burning fuel.
  islevelcompleted = true;
  show(leveluppnl, true);
  if (sb::Object* bus = currentBus()) bus->setActive(false);
  GameData* level = currentLevel();
  // Without level data the score is 0, but the tip and the extra "cash" unit are still paid.
  const int score = level ? level->levelcomletescore : 0;
  if (plusscore) plusscore->text = std::to_string(score);
  sb::Prefs& prefs = engine().prefs();
  GlobalValue::SetCurrentCoinAmount(prefs, GlobalValue::CurrentCoinAmount(prefs) + score);
  if (tipscore) tipscore->text = std::to_string(tip);
  auto& wallet = engine().service<sb::Wallet>();
  // The wallet receives score and tip together: 100 coins, a score of 50 and a tip of 5 make 155.
  // The balance in `GlobalValue` above grows by the score alone.
  m_TotalCash = wallet.getFunds("coins") + score + tip;
  wallet.setFunds("coins", m_TotalCash);
  m_totalgems = wallet.getFunds("cash") + 1;
  wallet.setFunds("cash", m_totalgems);
  level_services::reportLevelSuccess(levelName());
}

void GameController::BTNNext() {
  playClickUnlessParking();
  level_services::setListenerVolume(engine(), engine().prefs().getFloat("volum"));
  sb::Prefs& prefs = engine().prefs();
  prefs.setInt("Complete", prefs.getInt("Complete") + 1);
  if (!level_services::recordLevelComplete(kStarsOnNext))
    log().info("GameController: no level progress store; the completed level is not recorded");
  // `levelIndex` counts from 0 and "CurrentLevel" from 1, hence the 2: index 0 is level 1 and
  // leads to 2. Index 7 still leads to level 9, while index 8 gives 10 and goes to the main menu.
  const int next = levelIndex + 2;
  if (next > kLastLevel) {
    engine().scenes().loadScene("MainMenu");
    return;
  }
  prefs.setInt("CurrentLevel", next);
  // Reloads the scene in play; the new level number reaches it through the "CurrentLevel"
  // preference.
  if (const sb::Scene* scene = engine().scenes().activeScene()) engine().scenes().loadScene(scene->buildIndex());
}

void GameController::watchadd() {
  refillVideoPending_ = false;
  if (!level_services::showRewardedAd()) log().info("GameController: no ad manager; no rewarded ad to show");
}

void GameController::watchRefillVideo() {
  watchadd();
  // Set after `watchadd`, which clears the flag; the other order would lose the refill.
  refillVideoPending_ = true;
}

void GameController::buyRefill() {
  play(clicksound);
  sb::Prefs& prefs = engine().prefs();
  const int gems = prefs.getInt("Totalgems");
  // A balance equal to the price is enough and leaves 0. With less, the refill panel stays open
  // and time stays frozen.
  if (gems < refillGems) {
    show(pnlnotgems, true);
    return;
  }
  m_totalgems = gems - refillGems;
  prefs.setInt("Totalgems", m_totalgems);
  refilled();
}

void GameController::refilled() {
  show(pnlrefill, false);
  time().setTimeScale(1);
  // `drainFuel` skips an empty bar, so filling it is also what lets fuel burn again.
  if (petrollbar) petrollbar->fillAmount = 1;
}

void GameController::norefilling() {
  show(pnlrefill, false);
  failLevel(FailReason::OutOfFuel);
}

// Every reward adds gems, whichever offer started the video: a balance of 5 becomes 25. A refuel
// on top of that costs none of them.
void GameController::afteradd() {
  sb::Prefs& prefs = engine().prefs();
  m_totalgems = prefs.getInt("Totalgems") + kGemsPerVideo;
  prefs.setInt("Totalgems", m_totalgems);
  show(pnlnotgems, false);
  // Only the refill panel's own video refuels, and only while its offer is still open.
  if (std::exchange(refillVideoPending_, false) && pnlrefill && pnlrefill->activeSelf()) refilled();
}
