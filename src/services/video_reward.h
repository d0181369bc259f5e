// The watch-a-video buttons of one screen: a press shows the rewarded video and names the screen operation
// that the video's reward calls.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "services/rewarded_ad_event.h"

/// One request at a time: a later press replaces the earlier one, so a video closed before its reward pays
/// nothing, then or with a later video.
class VideoReward : public sb::Component {
  SB_COMPONENT(VideoReward)
  SB_OPERATIONS(VideoReward)
 public:
  /// The component whose operation a reward calls.
  sb::Ref<sb::Component> target;

  static void declareOperations(sb::OperationBuilder<VideoReward>& ops);

  void onEnable() override;
  void onDisable() override;

  /// Shows the rewarded video; `operation` of `target` runs when it grants its reward.
  void watchFor(std::string operation);

  /// The operation the next reward calls; empty when none waits.
  const std::string& pending() const { return pending_; }

 private:
  void rewarded();
  std::string pending_;
  RewardedAdEvent::Id subscription_ = 0;
};
