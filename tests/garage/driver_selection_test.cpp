// The driver selection's rules on a bare screen: browsing, buying with wallet coins, the video's coins,
// the first driver always owned, and the unlock-all that leaves for the garage once.
#include <gtest/gtest.h>

#include <string>

#include "garage/driver_selection.h"
#include "platform/core/builder.h"
#include "platform/core/engine.h"
#include "platform/sdk/wallet.h"
#include "platform/store/prefs.h"
#include "platform/ui/text.h"
#include "support/bare_screen.h"

namespace {

// Sets up a driver selection screen with three drivers and steps through it by calling its methods
// directly. The scene's builder makes the figures, prices and buy controls and points `screen` at
// the new component, so a test has to call open() before ds(). Results are read from three places:
// the visible controls, the wallet's coins and the ownership prefs. The tests run a frame where a
// label, a button or a scene change is expected to follow later than the call.
constexpr int kPrice[] = {0, 500, 1000};

struct DriverScreen : sb::test::BareScreen {
  sb::Ref<DriverSelection> screen;

  DriverScreen() {
    // MainMenu and Shop have no builder, because the tests check nothing about them but the name
    // of the active scene.
    engine.scenes().setBuildList({{"MainMenu", nullptr}, {"Shop", nullptr}, {"DriverSelection", [this](sb::Engine& e) {
                                    build(e);
                                  }}});
  }

  void open() { openScene("DriverSelection"); }
  DriverSelection& ds() { return *screen; }
  sb::Wallet& wallet() { return engine.service<sb::Wallet>(); }
  int coins() { return wallet().getFunds("coins"); }
  // Ownership is a pref with the same name as the figure, D0 to D2. A deleted key reads as 0,
  // which counts as not owned.
  int owned(int i) { return engine.prefs().getInt("D" + std::to_string(i)); }
  /// The one driver figure on stage; -1 for none or more than one.
  int onStage() {
    int on = -1;
    for (std::size_t i = 0; i < ds().drivers.size(); ++i)
      if (ds().drivers[i].item->activeSelf()) {
        if (on >= 0) return -1;
        on = static_cast<int>(i);
      }
    return on;
  }

 private:
  void build(sb::Engine& e) {
    auto& s = sb::build::object(e, "DriverSelection").add<DriverSelection>();
    screen = &s;
    // The figures start inactive, so the one found on stage after open() was switched on by the
    // screen itself.
    for (int i = 0; i < 3; ++i)
      s.drivers.push_back({&sb::build::object(e, "D" + std::to_string(i)).active(false).object(), kPrice[i]});
    sb::test::addBuyControls(e, s);
  }
};

TEST_F(DriverScreen, BrowsingWrapsBothWaysWithOneFigureOnStage) {
  open();
  ASSERT_EQ(onStage(), 0);
  struct Step {
    void (DriverSelection::*op)();
    int shows;
  };
  // Starts from driver 0: the first Prev wraps to 2, and the last Next wraps from 2 back to 0.
  for (Step s : {Step{&DriverSelection::Prev, 2}, Step{&DriverSelection::Prev, 1}, Step{&DriverSelection::Prev, 0},
                 Step{&DriverSelection::Next, 1}, Step{&DriverSelection::Next, 2}, Step{&DriverSelection::Next, 0}}) {
    (ds().*s.op)();
    EXPECT_EQ(ds().driverindex, s.shows);
    EXPECT_EQ(onStage(), s.shows);
  }
}

TEST_F(DriverScreen, ABalanceEqualToThePriceBuysAndOneCoinLessOnlyOpensTheNotice) {
  struct Case {
    int balance;
    bool confirms;
  };
  // The balances are 500, 501 and 499 against a price of 500, one on each side of the limit and
  // one on it.
  for (Case c : {Case{kPrice[1], true}, Case{kPrice[1] + 1, true}, Case{kPrice[1] - 1, false}}) {
    SCOPED_TRACE(c.balance);
    // An earlier case has bought this driver; with its key left in place the screen would show it
    // as owned and offer nothing to buy.
    engine.prefs().deleteKey("D1");
    wallet().setFunds("coins", c.balance);
    open();
    ds().Next();
    frames(1);
    EXPECT_TRUE(shown(ds().btnBuy));
    EXPECT_EQ(ds().txtPrice->text, std::to_string(kPrice[1]));
    ds().Buy();
    EXPECT_EQ(shown(ds().pnlBuy), c.confirms);
    EXPECT_EQ(shown(ds().pnlNotEnoughCoins), !c.confirms);
    EXPECT_FALSE(shown(ds().btnBuy)) << "hidden at once";
    if (!c.confirms) {
      frames(1);
      EXPECT_TRUE(shown(ds().btnBuy)) << "back from the next frame while the driver is not owned";
      EXPECT_EQ(coins(), c.balance) << "nothing taken";
      EXPECT_EQ(owned(1), 0);
      continue;
    }
    ds().Buy_Yes();
    frames(1);
    // Leaves 0 coins from 500 and 1 coin from 501.
    EXPECT_EQ(coins(), c.balance - kPrice[1]);
    EXPECT_EQ(ds().txtTotalCash->text, std::to_string(c.balance - kPrice[1]));
    EXPECT_EQ(owned(1), 1);
    EXPECT_FALSE(shown(ds().pnlBuy));
    EXPECT_EQ(ds().txtPrice->text, "Owned");
    EXPECT_FALSE(shown(ds().btnBuy));
    EXPECT_TRUE(shown(ds().btnPlay));
  }
}

TEST_F(DriverScreen, TheFirstDriverIsOwnedOnEveryVisitEvenAfterItsKeyWasCleared) {
  for (int visit = 0; visit < 2; ++visit) {
    // The key exists and holds 0, so the visit has to write 1 over it and not just fill in a
    // missing key.
    engine.prefs().setInt("D0", 0);
    open();
    EXPECT_EQ(owned(0), 1);
    EXPECT_TRUE(shown(ds().btnPlay));
    EXPECT_FALSE(shown(ds().btnBuy));
  }
}

TEST_F(DriverScreen, AWatchedVideoRaisesTheBalanceTheNextPurchaseDecidesOn) {
  wallet().setFunds("coins", 200);
  open();
  ds().Next();
  // The second step reaches driver 2, whose price of 1000 is beyond the 200 coins.
  ds().Next();
  ds().Buy();
  ASSERT_TRUE(shown(ds().pnlNotEnoughCoins));
  ds().WatchVideo_Cancel();
  EXPECT_FALSE(shown(ds().pnlNotEnoughCoins));
  EXPECT_TRUE(shown(ds().btnBuy));

  ds().afterwatchvideo();
  EXPECT_EQ(coins(), 200 + DriverSelection::kVideoCoins);
  // m_TotalCash has to rise along with the wallet, or the screen and the wallet would disagree
  // about what the player can afford.
  EXPECT_EQ(ds().m_TotalCash, 200 + DriverSelection::kVideoCoins);
  ds().Buy();
  EXPECT_TRUE(shown(ds().pnlBuy)) << "1200 coins buy the 1000-coin driver";
  ds().Buy_Yes();
  // 200 + 1000 from the video - 1000 for the driver = 200.
  EXPECT_EQ(coins(), 200);
  EXPECT_EQ(owned(2), 1);
}

TEST_F(DriverScreen, UnlockAllOwnsEveryDriverAndLeavesForTheGarageOnlyTheFirstTime) {
  open();
  ds().UnlockBikes();
  EXPECT_EQ(owned(1), 1);
  EXPECT_EQ(owned(2), 1);
  EXPECT_EQ(ds().IsDriverUnlocked, 1);
  // Despite its name, this pref holds 1 once the drivers have been unlocked.
  EXPECT_EQ(engine.prefs().getInt("IsDriverLocked"), 1);
  frames(1);
  EXPECT_EQ(scene(), "Shop");

  // Takes back one driver but leaves IsDriverLocked at 1, so the second unlock restores the driver
  // without leaving for the garage.
  engine.prefs().setInt("D2", 0);
  open();
  ds().UnlockBikes();
  EXPECT_EQ(owned(2), 1) << "owned again";
  EXPECT_EQ(ds().IsDriverUnlocked, 0) << "this screen did not unlock them";
  frames(1);
  EXPECT_EQ(scene(), "DriverSelection") << "no second reload";
}

TEST_F(DriverScreen, PlayStoresTheChosenDriverAndGoesToTheGarage) {
  engine.prefs().setInt("D2", 1);
  engine.prefs().setInt("CurrentLevel", 4);
  open();
  // The level pref counts one higher than the index: a stored 4 becomes 3.
  EXPECT_EQ(ds().levelindex, 3);
  // Wraps from driver 0 to driver 2, which the pref above made owned.
  ds().Prev();
  ds().PlayLevel();
  EXPECT_EQ(engine.prefs().getInt("DriverIndex"), 2);
  frames(1);
  EXPECT_EQ(scene(), "Shop");
  open();
  ds().HomeButton();
  frames(1);
  EXPECT_EQ(scene(), "MainMenu");
}

TEST_F(DriverScreen, TheFirstScreenKeepsTheSlot) {
  open();
  DriverSelection* first = DriverSelection::ins.get();
  ASSERT_EQ(first, &ds());
  // The frame that follows gives the second component its chance to take the static slot.
  auto& second = sb::build::object(engine, "Another").add<DriverSelection>();
  frames(1);
  EXPECT_EQ(DriverSelection::ins.get(), first);
  EXPECT_NE(DriverSelection::ins.get(), &second);
}

}  // namespace
