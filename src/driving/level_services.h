// The services a driving level talks to besides the engine: the audio listener, the ad manager, analytics
// and the level progress store. The optional ones are skipped when they are not running.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace sb {
class Component;
class Engine;
}  // namespace sb

namespace level_services {

void setListenerVolume(sb::Engine& engine, float volume);

/// Level events for analytics; skipped when no analytics component is running.
void reportLevelStart(const std::string& levelName);
void reportLevelFail(const std::string& levelName);
void reportLevelSuccess(const std::string& levelName);

/// Asks the ad manager for its rewarded ad; false when there is no ad manager.
bool showRewardedAd();
/// Calls `onReward` each time a rewarded ad grants its reward, while `owner` lives and until unsubscribed.
std::uint64_t subscribeRewarded(sb::Component& owner, std::function<void()> onReward);
void unsubscribeRewarded(std::uint64_t subscription);

/// Tells the registered level progress store that the level is complete; false when none is registered.
bool recordLevelComplete(int stars);

}  // namespace level_services
