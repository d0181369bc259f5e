// The driving level's calls into the audio listener, the level progress store and the optional services.
#include "driving/level_services.h"

#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "services/ad_mediation_manager.h"
#include "services/fb_analytics.h"
#include "state/level_manger.h"

namespace level_services {

void setListenerVolume(sb::Engine& engine, float volume) { engine.service<sb::Audio>().setVolume(volume); }

void reportLevelStart(const std::string& levelName) {
  // The instance is tested on each call, so levels also run where no analytics component has
  // registered.
  if (FbAnalytics::f_base) FbAnalytics::f_base->LogSceneStart(levelName);
}

void reportLevelFail(const std::string& levelName) {
  if (FbAnalytics::f_base) FbAnalytics::f_base->LogLevelFail(levelName);
}

void reportLevelSuccess(const std::string& levelName) {
  if (FbAnalytics::f_base) FbAnalytics::f_base->LogLevelSuccess(levelName);
}

// True means only that the ad was requested. The reward arrives later, if at all, through the
// callback given to `subscribeRewarded`.
bool showRewardedAd() {
  if (!AdMediationManager::ins) return false;
  AdMediationManager::ins->ShowRewardedAd();
  return true;
}

std::uint64_t subscribeRewarded(sb::Component& owner, std::function<void()> onReward) {
  // `owner` is handed to the event along with the callback, which ties the subscription to that
  // component. Keep the returned number: `unsubscribeRewarded` needs it to remove this callback.
  return AdMediationManager::onRewardedVideoAdCompletedEvent.add(std::move(onReward), &owner);
}

void unsubscribeRewarded(std::uint64_t subscription) {
  AdMediationManager::onRewardedVideoAdCompletedEvent.remove(subscription);
}

bool recordLevelComplete(int stars) {
  if (!LevelManger::ins) return false;
  // Only the progress is recorded here; `BTNNext` picks and loads the next scene itself
  // afterwards.
  LevelManger::ins->LevelCompleteWithoutSceneChange(stars);
  return true;
}

}  // namespace level_services
