// The built garage scene: its buses, paints and wheels, and a player's way through it.
#include <gtest/gtest.h>

#include <set>

#include "garage/shop_manager.h"
#include "garage/vehicle_customization.h"
#include "platform/core/engine.h"
#include "platform/harness/play_harness.h"
#include "platform/render/renderer.h"
#include "platform/store/prefs.h"
#include "scenes/shop_scene.h"
#include "state/global_value.h"

namespace {

struct ShopScene : ::testing::Test {
  sb::Engine engine;
  sb::PlayHarness play{engine};
  ShopScene() {
    engine.scenes().setBuildList({{"Start", nullptr},
                                  {"MainMenu", nullptr},
                                  {"Shop", buildShopScene},
                                  {"ModeSelection", nullptr}});
    engine.scenes().switchNow(2);
    play.runFrames(2);
  }
  ShopManager& shop() { return *ShopManager::instance; }
};

TEST_F(ShopScene, OffersDistinctBusesWithPaintsAndWheels) {
  ASSERT_GE(shop().busData.size(), 4u);
  std::set<int> prices;
  for (const BusData& bus : shop().busData) {
    prices.insert(bus.price);
    EXPECT_GE(static_cast<int>(bus.busTextures.size()), shop().numberOfTexBtn);
    EXPECT_TRUE(bus.MeshRend);
    EXPECT_TRUE(bus.player->getComponent<VehicleCustomization>());
  }
  EXPECT_EQ(prices.size(), shop().busData.size());
  EXPECT_TRUE(shop().busData[0].isOwned);
  EXPECT_TRUE(play.shown("Garage/Play"));
  EXPECT_FALSE(play.shown("Garage/Buy"));
}

TEST_F(ShopScene, PlayerBrowsesBuysWheelsAndPlays) {
  GlobalValue::SetCurrentCoinAmount(engine.prefs(), 5000);
  ASSERT_TRUE(play.press("Garage/Right"));
  EXPECT_EQ(shop().currentBusIndex, 1);
  EXPECT_TRUE(play.shown("Garage/Buy"));
  ASSERT_TRUE(play.press("Garage/Left"));
  ASSERT_TRUE(play.press("Garage/Customize"));
  ASSERT_TRUE(play.press("Garage/CustomizationPanel/Wheels"));
  ASSERT_TRUE(play.press("Garage/WheelPanel/Buttons/1"));
  ASSERT_TRUE(play.press("Garage/WheelPanel/WheelBuy"));
  ASSERT_TRUE(play.press("Garage/WheelConfirm/Yes"));
  EXPECT_EQ(engine.prefs().getInt("@Wheel"), 1);
  ASSERT_TRUE(play.press("Garage/WheelPanel/Close"));
  EXPECT_EQ(shop().vc->currentWheelIndex, 1);
  ASSERT_TRUE(play.press("Garage/Play"));
  EXPECT_TRUE(play.waitForScene("ModeSelection", 1));
}

}  // namespace
