// The garage's "Not enough coins" notice: its video is pressable only while one is ready, and pays coins.
#include <gtest/gtest.h>

#include "garage/shop_manager.h"
#include "platform/core/builder.h"
#include "platform/core/engine.h"
#include "platform/harness/play_harness.h"
#include "platform/ui/button.h"
#include "scenes/shop_scene.h"
#include "support/instant_ads.h"
#include "state/global_value.h"

namespace {

// Plays the real garage scene through on-screen presses and checks the video offered when coins
// run out. The constructor starts the engine with test ads and opens the notice by trying to buy a
// bus, so each test begins with the notice on screen and 100 coins. The fill rate decides whether
// a video is available: 0 gives none, 1 gives one each time.
constexpr const char* kWatch = "Garage/NotEnoughCoins/WatchVideo";

struct GarageVideo {
  sb::Engine engine;
  sb::PlayHarness play{engine};

  explicit GarageVideo(double fillRate) {
    sb::test::startWithInstantAds(
        engine, play, {{"MainMenu", nullptr}, {"Shop", buildShopScene}, {"ModeSelection", nullptr}}, 0.5, fillRate);
    engine.scenes().switchNow(2);
    play.runFrames(2);
    // Too little for the bus to the right, so pressing Buy opens the notice.
    GlobalValue::SetCurrentCoinAmount(engine.prefs(), 100);
    EXPECT_TRUE(play.press("Garage/Right"));
    EXPECT_TRUE(play.press("Garage/Buy"));
    EXPECT_TRUE(play.shown("Garage/NotEnoughCoins"));
    play.runFrames(1);
  }
  // The body runs before the members are destroyed, so the engine shuts down while the harness
  // still exists.
  ~GarageVideo() { engine.shutdown(); }
  int coins() { return GlobalValue::CurrentCoinAmount(engine.prefs()); }
  bool pressable() { return engine.find(kWatch)->getComponent<sb::Button>()->isPressable(); }
};

TEST(GarageVideo, IsPressableOnlyWhileAVideoIsReadyAndPaysWhenWatched) {
  {
    GarageVideo noFill(0.0);
    EXPECT_FALSE(noFill.pressable());
    EXPECT_FALSE(noFill.play.press(kWatch));
    noFill.play.runSeconds(1);
    EXPECT_EQ(noFill.coins(), 100);
  }
  GarageVideo g(1.0);
  ASSERT_TRUE(g.pressable());
  ASSERT_TRUE(g.play.press(kWatch));
  EXPECT_EQ(g.coins(), 100) << "paid when the video grants its reward, not on the press";
  g.play.runSeconds(1);
  // Each watched video pays 500: 100 becomes 600, and the second one makes it 1100.
  EXPECT_EQ(g.coins(), 600);
  ASSERT_TRUE(g.play.press(kWatch)) << "the next video is loaded at once";
  ASSERT_TRUE(g.play.press("Garage/NotEnoughCoins/Ok")) << "closing the notice keeps the reward under way";
  g.play.runSeconds(1);
  EXPECT_EQ(g.coins(), 1100);
}

}  // namespace
