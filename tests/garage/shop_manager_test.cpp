// The garage's browsing, purchases, stored selections and panels.
#include "garage_fixture.h"

#include "platform/core/log.h"

namespace garage_test {
namespace {

// Runs a ShopManager over three buses, mostly by calling its handlers directly, and checks the
// visible objects, the panels and the stored preferences. Ownership is kept under keys such as
// "B1" for a bus, "B0T1" for a paint of bus 0 and "W1" for a wheel set, while "@currentBus",
// "@Texture" and "@Wheel" hold the selections. Showing something and selecting it are separate: an
// unowned item can be previewed, but the stored selection stays as it was. Tests that start from
// stored choices write them before load().
class ShopManagerTest : public GarageFixture {};

TEST_F(ShopManagerTest, FirstRunShowsBusZeroPaintZeroAndOwnWheels) {
  load();
  EXPECT_EQ(sm().currentBusIndex, 0);
  EXPECT_TRUE(bus(0).player->activeSelf());
  EXPECT_FALSE(bus(1).player->activeSelf());
  EXPECT_TRUE(bus(0).animationCamere->activeSelf());
  EXPECT_FALSE(bus(2).animationCamere->activeSelf());
  EXPECT_EQ(shownPaint(0), paint(0, 0));
  EXPECT_EQ(wheelsOf(0).currentWheelIndex, 0);
  EXPECT_TRUE(wheelsOf(0).spawnedWheels.empty());
  // The default of -1 tells a stored 0 from a missing key. The two reads below use 0 as default,
  // so they accept either.
  EXPECT_EQ(prefs().getInt("@currentBus", -1), 0);
  EXPECT_EQ(prefs().getInt("@Texture", 0), 0);
  EXPECT_EQ(prefs().getInt("@Wheel", 0), 0);
  EXPECT_TRUE(shown(sm().playBtn));
  EXPECT_FALSE(shown(sm().buyBtn));
}

TEST_F(ShopManagerTest, BrowsingWrapsBothWays) {
  load();
  // With three buses, a step left from 0 lands on 2, and the step right from 2 comes back to 0.
  sm().LeftArrow();
  EXPECT_EQ(sm().currentBusIndex, 2);
  EXPECT_TRUE(bus(2).player->activeSelf());
  EXPECT_FALSE(bus(0).player->activeSelf());
  // The wheel component in use has to change together with the bus, or wheels would be fitted to a
  // hidden one.
  EXPECT_EQ(sm().vc.get(), &wheelsOf(2));
  sm().RightArrow();
  EXPECT_EQ(sm().currentBusIndex, 0);
  EXPECT_TRUE(bus(0).player->activeSelf());
  EXPECT_FALSE(bus(2).player->activeSelf());
}

TEST_F(ShopManagerTest, BrowsingStoresOnlyOwnedBuses) {
  // Bus 1 is made owned before loading and bus 2 is not, so two steps to the right cover both
  // cases.
  prefs().setInt("B1", 1);
  load();
  sm().RightArrow();
  EXPECT_EQ(prefs().getInt("@currentBus"), 1);
  EXPECT_TRUE(shown(sm().playBtn));
  sm().RightArrow();
  EXPECT_EQ(prefs().getInt("@currentBus"), 1) << "an unowned bus leaves the last owned one selected";
  EXPECT_FALSE(shown(sm().playBtn));
  EXPECT_TRUE(shown(sm().buyBtn));
  EXPECT_EQ(sm().priceTxt->text, std::to_string(kBusPrice[2]));
}

TEST_F(ShopManagerTest, BusOwnedInTheSceneGetsItsKeyAndKeepsIt) {
  load();
  EXPECT_EQ(prefs().getInt("B0"), 1);
  // On the second load the scene data no longer grants bus 0. Only the key written by the first
  // load can make it owned now.
  configure = [](ShopManager& m) { m.busData[0].isOwned = false; };
  load();
  EXPECT_TRUE(bus(0).isOwned);
  EXPECT_TRUE(shown(sm().playBtn));
}

// The garage refuses a balance equal to a bus's or paint's price, but takes one equal to a wheel set's.
TEST_F(ShopManagerTest, BalanceEqualToPrice) {
  // One row per kind of purchase: the steps that lead to it, a check of its ownership key, and
  // whether a balance equal to the price is enough. The functions take the fixture as an argument,
  // so the table's lambdas need no capture.
  struct Case {
    const char* what;
    int price;
    std::function<void(GarageFixture&)> buy;
    std::function<bool(GarageFixture&)> owned;
    bool bought;
  };
  const Case cases[] = {
      {"bus", kBusPrice[1],
       [](GarageFixture& f) {
         f.sm().RightArrow();
         f.sm().BuyBusWithCoinsFunction();
       },
       [](GarageFixture& f) { return f.prefs().getInt("B1") == 1; }, false},
      {"paint", kPaintPrice,
       [](GarageFixture& f) {
         f.sm().OnClickTexBtn();
         f.sm().UpdateBusTexture(1);
         f.sm().BuyTextureWithCoinsFunction();
       },
       [](GarageFixture& f) { return f.prefs().getInt("B0T1") == 1; }, false},
      {"wheels", kWheelPrice,
       [](GarageFixture& f) {
         f.sm().OnClickWheelBtn();
         f.wheelsOf(0).UpdateWheels(1);
         f.sm().BuyWheelWithCoinsFunction();
       },
       [](GarageFixture& f) { return f.prefs().getInt("W1") == 1; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Ownership and selections from the previous row live in the preferences, so they are wiped
    // before the garage is loaded again. The balance is set after that.
    prefs().deleteAll();
    load();
    setCoins(c.price);
    c.buy(*this);
    EXPECT_EQ(c.owned(*this), c.bought);
    EXPECT_EQ(shown(sm().dontHaveEnoughMoney), !c.bought);
    // A sale at exactly the price leaves price - price = 0, and a refusal must leave the balance
    // untouched.
    EXPECT_EQ(coins(), c.bought ? 0 : c.price);
  }
}

TEST_F(ShopManagerTest, BoughtBusIsPaidForAndSelected) {
  load();
  // One coin above the price is the smallest balance the garage accepts for a bus, and the 1 left
  // over shows that exactly the price was taken.
  setCoins(kBusPrice[1] + 1);
  sm().RightArrow();
  sm().BuyBusWithCoinsFunction();
  EXPECT_EQ(coins(), 1);
  EXPECT_EQ(prefs().getInt("B1"), 1);
  EXPECT_EQ(prefs().getInt("@currentBus"), 1);
  EXPECT_TRUE(shown(sm().playBtn));
}

TEST_F(ShopManagerTest, BoughtPaintIsSelectedOnlyWhenPressedAgain) {
  load();
  setCoins(kPaintPrice + 1);
  sm().OnClickTexBtn();
  ASSERT_EQ(sm().textureBtnLst.size(), 3u);
  // Clicking the button itself, and not calling the handler, also covers the link between the
  // second button and paint 1.
  click(sm().textureBtnLst[1]);
  EXPECT_EQ(shownPaint(0), paint(0, 1)) << "an unowned paint is previewed";
  EXPECT_TRUE(shown(sm().textureBuyBtn));
  sm().BuyTextureWithCoinsFunction();
  EXPECT_EQ(prefs().getInt("B0T1"), 1);
  EXPECT_EQ(sm().textureBtnLst[1]->getComponent<ButtonRef>()->busOwnedTxt->text, "owned");
  EXPECT_FALSE(shown(sm().textureBuyBtn));
  // The purchase only marks the paint as owned. The stored selection is still 0 until the second
  // click, now on an owned paint, writes 1.
  EXPECT_EQ(prefs().getInt("@Texture"), 0);
  click(sm().textureBtnLst[1]);
  EXPECT_EQ(prefs().getInt("@Texture"), 1);
}

TEST_F(ShopManagerTest, ClosingPanelsOnUnownedPreviewsFallsBackToOwnLook) {
  load();
  sm().OnClickTexBtn();
  sm().UpdateBusTexture(2);
  // Reset() drops the paint buttons and, as paint 2 was never bought, puts paint 0 back on the
  // bus.
  sm().Reset();
  EXPECT_TRUE(sm().textureBtnLst.empty());
  EXPECT_EQ(shownPaint(0), paint(0, 0));

  sm().OnClickWheelBtn();
  ASSERT_EQ(sm().WheelBtnLst.size(), 3u);
  click(sm().WheelBtnLst[2]);
  EXPECT_EQ(wheelsOf(0).spawnedWheels.size(), 4u);
  EXPECT_TRUE(shown(sm().wheelBuyBtn));
  EXPECT_EQ(sm().wheelPriceTxt->text, std::to_string(kWheelPrice));
  // The wheel panel closes by the same rule: the four previewed copies go, and the bus returns to
  // set 0.
  sm().ResetWheels();
  EXPECT_TRUE(sm().WheelBtnLst.empty());
  EXPECT_EQ(wheelsOf(0).currentWheelIndex, 0);
  EXPECT_TRUE(wheelsOf(0).spawnedWheels.empty());
  EXPECT_EQ(prefs().getInt("@Wheel"), 0);
  // The button list empties at once, but the objects under the parent are counted after a frame,
  // when destroyed ones have left it.
  frames(1);
  EXPECT_EQ(sm().instenWheelBtnPos->childCount(), 0);
}

TEST_F(ShopManagerTest, OwnedButtonsSayOwned) {
  prefs().setInt("W2", 1);
  load();
  sm().OnClickWheelBtn();
  auto* own = sm().WheelBtnLst[0]->getComponent<ButtonRef>();
  auto* forSale = sm().WheelBtnLst[1]->getComponent<ButtonRef>();
  auto* bought = sm().WheelBtnLst[2]->getComponent<ButtonRef>();
  EXPECT_EQ(own->busOwnedTxt->text, "Owned") << "the bus's own wheels come with it";
  EXPECT_EQ(forSale->busPriceInCoins->text, std::to_string(kWheelPrice));
  EXPECT_EQ(bought->busOwnedTxt->text, "Owned");
  EXPECT_EQ(bought->busPriceInCoins->text, "");
  // The button's name is its index in the catalogue written as text.
  EXPECT_EQ(sm().WheelBtnLst[2]->name(), "2");
  click(sm().WheelBtnLst[2]);
  EXPECT_EQ(prefs().getInt("@Wheel"), 2);
}

// textureIndex is kept across buses; a bus with fewer paints must not be read past its end.
TEST_F(ShopManagerTest, PaintChosenOnAnotherBusIsNotReadPastTheEnd) {
  prefs().setInt("B2", 1);
  load();
  setCoins(10000);
  sm().OnClickTexBtn();
  // This preview leaves textureIndex at 2. Closing the panel restores the look of bus 0 but not
  // the index, which then goes along to bus 2.
  sm().UpdateBusTexture(2);
  sm().Reset();
  sm().LeftArrow();
  ASSERT_EQ(sm().currentBusIndex, 2);
  ASSERT_EQ(sm().textureIndex, 2);
  // Bus 2 has a single paint, so index 2 names nothing there: no sale may take place and the coins
  // must stay at 10000.
  sm().BuyTextureWithCoinsFunction();
  EXPECT_EQ(coins(), 10000);
  sm().OnClickTexBtn();
  EXPECT_EQ(sm().textureBtnLst.size(), 1u);
  sm().Reset();
  EXPECT_EQ(shownPaint(2), paint(2, 0));
  // Index 1 is the first one past the end of a one-paint list. Had it been accepted, textureIndex
  // would now be 1.
  sm().UpdateBusTexture(1);
  EXPECT_EQ(sm().textureIndex, 2) << "a button past the bus's paints is ignored";
}

TEST_F(ShopManagerTest, StoredChoicesOutsideTheGarageFallBack) {
  // There is no bus 7 among the three, and the paint and wheel indices are likewise too high. Each
  // falls back to 0 separately.
  prefs().setInt("@currentBus", 7);
  prefs().setInt("@Texture", 9);
  prefs().setInt("@Wheel", 12);
  load();
  EXPECT_EQ(sm().currentBusIndex, 0);
  EXPECT_EQ(shownPaint(0), paint(0, 0));
  EXPECT_EQ(wheelsOf(0).currentWheelIndex, 0);
}

TEST_F(ShopManagerTest, BalancesShownEveryFrameAndPlayOpensTheNextScene) {
  load();
  setCoins(1234);
  GlobalValue::SetCurrentCashAmount(prefs(), 56);
  // The labels are refreshed as frames run, so the new balances show only after one has passed.
  frames(1);
  EXPECT_EQ(sm().coinsText->text, "1234");
  EXPECT_EQ(sm().cashText->text, "56");
  sm().PlayBtn();
  frames(1);
  EXPECT_EQ(engine.scenes().activeScene()->name(), "ModeSelection");
}

TEST_F(ShopManagerTest, KillAllEngineStopsEveryBus) {
  load();
  // All three engines are started first, although buses 1 and 2 are hidden, so the check also
  // covers buses that are not on show.
  for (int i = 0; i < 3; ++i) sb::EngineStart(vehicleOf(i));
  sm().KillAllEngine();
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(vehicleOf(i).engineRunning());
}

}  // namespace
}  // namespace garage_test
