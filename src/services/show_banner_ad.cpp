// The banner placement: hiding on deactivation, whether or not a banner was shown.
#include "services/show_banner_ad.h"

#include "services/ad_mediation_manager.h"

void ShowBannerAd::onDisable() {
  if (AdMediationManager* m = AdMediationManager::ins.get()) m->HideBanner();
}
