// The banner placement and the rewarded-ad button.
#include <gtest/gtest.h>

#include "platform/sdk/ad_sdk.h"
#include "platform/ui/button.h"
#include "services/ad_available.h"
#include "services/ad_mediation_manager.h"
#include "services/services_fixture.h"
#include "services/show_banner_ad.h"

namespace {

// Covers two small components that depend on the ad manager: one hides the banner when its object
// is deactivated, the other keeps a button pressable only while a rewarded ad is ready. Both must
// cope with a scene that has no manager. The tests build the objects in code and step the engine,
// because the button follows readiness in its update and not at once.
TEST(ShowBannerAdTest, DeactivationAsksTheManagerToHideTheBanner) {
  sbtest::ServicesFixture f;
  auto& m = sb::build::object(*f.engine, "AdManager").add<AdMediationManager>();
  auto& placement = sb::build::object(*f.engine, "Screen").add<ShowBannerAd>();
  f.run(0.1);
  placement.object().setActive(false);  // nothing shown: nothing changes
  EXPECT_FALSE(m.isBannerShowing);
  placement.object().setActive(true);
  m.ShowBanner();
  placement.object().setActive(false);
  EXPECT_FALSE(m.isBannerShowing);
  EXPECT_FALSE(f.engine->service<sb::AdSdk>().view(m.BannerAdUnitId)->visible);
}

TEST(ShowBannerAdTest, WithoutAManagerDeactivationIsHarmless) {
  sbtest::ServicesFixture f;
  auto& placement = sb::build::object(*f.engine, "Screen").add<ShowBannerAd>();
  // Lets the placement go through its start before it is switched off. An exception in a component
  // would appear as text in the log, which is what the check searches for.
  f.run(0.05);
  placement.object().setActive(false);
  EXPECT_FALSE(f.engine->log().contains("Exception"));
}

TEST(AdAvailableTest, TheButtonIsPressableExactlyInFramesWithARewardedAdReady) {
  // Half a second of loading inside the 60 frames watched below, which make one second, gives
  // frames both before and after the ad becomes ready.
  sbtest::ServicesFixture f([](sb::ServicesConfig& c) { c.ads.loadLatencySeconds = 0.5; });
  auto button = sb::build::object(*f.engine, "WatchVideo");
  auto& b = button.add<sb::Button>();
  button.add<adAvailable>();
  f.engine->tick(sbtest::kFrame);
  EXPECT_FALSE(b.interactable) << "no manager: no ad to offer";
  auto& m = sb::build::object(*f.engine, "AdManager").add<AdMediationManager>();
  sb::AdSdk& sdk = f.engine->service<sb::AdSdk>();
  bool sawUnready = false, sawReady = false;
  for (int frame = 0; frame < 60; ++frame) {
    // The button follows in the components' update; the service answers after it, so look one frame on.
    f.engine->tick(sbtest::kFrame);
    const bool ready = sdk.isRewardedAdReady(m.RewardedAdUnitId);
    // A tick of zero length runs the components' update without moving time on, so the button
    // catches up with the readiness just read.
    f.engine->tick(0);
    EXPECT_EQ(b.interactable, ready) << frame;
    (ready ? sawReady : sawUnready) = true;
  }
  // Guards against a loop that passes without having met both states.
  EXPECT_TRUE(sawUnready && sawReady);
  EXPECT_TRUE(b.interactable);
  m.ShowRewardedAd();
  // One frame is enough for the button to turn off once the ad has been taken for display.
  f.engine->tick(sbtest::kFrame);
  EXPECT_FALSE(b.interactable) << "the ad on screen is no longer ready";
}

}  // namespace
