// The rewarded-ad button's readiness, checked every frame.
#include "services/ad_available.h"

#include "platform/core/engine.h"
#include "platform/sdk/ad_sdk.h"
#include "platform/ui/button.h"
#include "services/ad_mediation_manager.h"

// Polls the SDK for the manager's rewarded unit and copies the answer to the button on the same
// object; without a button it does nothing.
void adAvailable::update() {
  sb::Button* button = getComponent<sb::Button>();
  if (!button) return;
  AdMediationManager* m = AdMediationManager::ins.get();
  button->interactable = m && engine().service<sb::AdSdk>().isRewardedAdReady(m->RewardedAdUnitId);
}
