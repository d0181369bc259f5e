// Routing a rewarded video's reward to the offer that asked for it.
#include "services/video_reward.h"

#include <utility>

#include "platform/core/engine.h"
#include "services/ad_mediation_manager.h"

void VideoReward::declareOperations(sb::OperationBuilder<VideoReward>& ops) {
  ops.add("watchFor", &VideoReward::watchFor);
}

void VideoReward::onEnable() {
  // The owner argument makes the event skip this handler once the component is destroyed; the id
  // is kept for onDisable.
  subscription_ = AdMediationManager::onRewardedVideoAdCompletedEvent.add([this] { rewarded(); }, this);
}

void VideoReward::onDisable() {
  AdMediationManager::onRewardedVideoAdCompletedEvent.remove(subscription_);
  subscription_ = 0;
}

void VideoReward::watchFor(std::string operation) {
  AdMediationManager* manager = AdMediationManager::ins.get();
  if (!manager) {
    log().warning("VideoReward: no ad manager; no video to show");
    return;
  }
  // Stored before the video is asked for, so a reward raised during that call already finds its
  // operation.
  pending_ = std::move(operation);
  manager->ShowRewardedAd();
}

void VideoReward::rewarded() {
  // The event is shared with other subscribers such as RewardedCoins, so a reward may come that
  // nobody here asked for.
  if (pending_.empty()) return;
  // Emptied before the call, so one request pays once and an operation that calls watchFor keeps
  // its new request.
  const std::string operation = std::exchange(pending_, {});
  sb::Component* to = target.get();
  if (!to) {
    log().warning("VideoReward: the screen that asked for '" + operation + "' is gone; the reward is dropped");
    return;
  }
  to->call(operation);
}
