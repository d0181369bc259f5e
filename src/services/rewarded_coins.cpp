// Watching a video for coins.
#include "services/rewarded_coins.h"

#include "platform/core/engine.h"
#include "services/ad_mediation_manager.h"
#include "state/global_value.h"

void RewardedCoins::declareOperations(sb::OperationBuilder<RewardedCoins>& ops) {
  ops.add("watch", &RewardedCoins::watch);
}

void RewardedCoins::watch() {
  AdMediationManager* manager = AdMediationManager::ins.get();
  if (!manager) {
    log().warning("RewardedCoins: no ad manager; no video to show");
    return;
  }
  // One pending reward at a time: a second press while a video runs pays once.
  if (subscription_ == 0)
    subscription_ = AdMediationManager::onRewardedVideoAdCompletedEvent.add([this] { rewarded(); }, this);
  manager->ShowRewardedAd();
}

void RewardedCoins::rewarded() {
  AdMediationManager::onRewardedVideoAdCompletedEvent.remove(subscription_);
  subscription_ = 0;
  sb::Prefs& prefs = engine().prefs();
  GlobalValue::SetCurrentCoinAmount(prefs, GlobalValue::CurrentCoinAmount(prefs) + amount);
}

void RewardedCoins::onDestroy() {
  // A video started here pays even if its panel closed meanwhile; once the screen is gone nothing waits.
  if (subscription_ != 0) AdMediationManager::onRewardedVideoAdCompletedEvent.remove(subscription_);
  subscription_ = 0;
}
