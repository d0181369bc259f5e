// The armory on its real scene: first run, purchases at the exact price, skin states, browsing, rewards,
// Play.
#include <gtest/gtest.h>

#include <string>

#include "othermodes/in_app_manager_armory.h"
#include "platform/core/builder.h"
#include "platform/core/engine.h"
#include "platform/harness/play_harness.h"
#include "platform/render/material.h"
#include "platform/sdk/wallet.h"
#include "platform/store/prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/othermodes_scenes.h"
#include "support/instant_ads.h"

namespace {

// Runs the armory against an engine of its own for each case, so purchases stored by one case
// cannot reach the next. A test makes an ArmoryGame, stores the preferences and coins the scene
// should start from, and then calls open(), which loads the scene. From there it either calls the
// screen's methods directly or presses canvas buttons through the play harness. Results are read
// back from three places that must agree: the stored preferences, the wallet, and what the screen
// shows.
const char* const kNames[] = {"WaterBlaster", "PaintBlaster", "FoamCannon", "ConfettiLauncher"};
// Skin numbers in these names and in the BTN_Skin_ methods count from one, while the stored keys
// and the Skins list count from zero: skin 2 is index 1, stored under Skinpurchase1 and the
// weapon's name.
constexpr int kPaintBlasterPrice = 800, kWaterSkin2Price = 150, kPaintSkin2Price = 200;

// The harness keeps to this engine, so engine is declared first: members are built in order and
// destroyed in reverse.
struct ArmoryGame {
  sb::Engine engine;
  sb::PlayHarness play{engine};

  // Registers the scenes but does not enter the armory, which leaves a test room to store its
  // starting state before open(). MainMenu and LevelSelection have no builder, as the tests only
  // check that they are reached.
  ArmoryGame() {
    sb::test::startWithInstantAds(engine, play,
                                  {{"MainMenu", nullptr}, {"LevelSelection", nullptr}, {"Armory", game::buildArmoryScene}});
  }
  // Runs before the members are destroyed, so the harness still exists while the engine shuts
  // down.
  ~ArmoryGame() { engine.shutdown(); }

  // Preferences and coins that the screen is to start with must be set before this call. The
  // single frame lets the new scene run once before a test looks at it.
  void open() {
    engine.scenes().switchNow(engine.scenes().buildIndexOf("Armory"));
    play.runFrames(1);
  }
  // Needs open() first: front() on an empty list is undefined.
  InAppManagerArmory& armory() { return *engine.findObjectsOfType<InAppManagerArmory>().front(); }
  sb::Prefs& prefs() { return engine.prefs(); }
  sb::Wallet& wallet() { return engine.service<sb::Wallet>(); }
  Armory& weapon(int i) { return armory().Weapons[static_cast<std::size_t>(i)]; }
  // A missing label gives "(none)", so a comparison fails with a readable value instead of
  // following a null reference.
  std::string text(const sb::Ref<sb::Text>& t) { return t ? t->text : "(none)"; }
  // A null reference counts as hidden, and an object that is active itself is still hidden when a
  // parent is inactive.
  bool shown(const sb::Ref<sb::Object>& o) { return o && o->activeInHierarchy(); }
  /// The skin weapon i wears now.
  int wornSkin(int i) {
    // Finds the skin by comparing the material's main texture with the weapon's own list, so it
    // reports what is really worn and not what the screen's index says. With equal textures the
    // lowest index wins.
    const auto worn = weapon(i).vehiclemat->mainTexture();
    for (std::size_t s = 0; s < weapon(i).Skins.size(); ++s)
      if (weapon(i).Skins[s] == worn) return static_cast<int>(s);
    // No skin of this weapon is on the material; -1 can never match an expected index.
    return -1;
  }
};

TEST(Armory, FirstRunOwnsWeaponZeroAndSkinZeroOfEveryWeaponAndShowsThem) {
  ArmoryGame g;
  g.open();
  InAppManagerArmory& a = g.armory();
  EXPECT_EQ(g.prefs().getInt("FTINAPPArmory"), 1);
  EXPECT_EQ(g.prefs().getInt("WeaponPurchase0"), 1);
  EXPECT_EQ(g.prefs().getInt("WeaponPurchase1"), 0);
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(g.prefs().getInt("ActiveWeapon", -1), 0);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(kNames[i]);
    EXPECT_EQ(g.prefs().getInt(std::string("Skinpurchase0") + kNames[i]), 1);
    EXPECT_EQ(g.prefs().getInt(std::string("ActiveSkin") + kNames[i], -1), 0);
    EXPECT_EQ(g.shown(g.weapon(i).Weapom), i == 0);
    // Weapons that are hidden wear their skin 0 too, so the skins are applied to all four and not
    // just to the one on show.
    EXPECT_EQ(g.wornSkin(i), 0);
    EXPECT_EQ(g.weapon(i).isunlock, i == 0);
  }
  EXPECT_EQ(a.index, 0);
  EXPECT_EQ(g.text(a.ButtonText), "Play");
  EXPECT_EQ(g.text(a.PricePanelValue), "Free");
  EXPECT_FALSE(g.shown(a.Lock));
  EXPECT_FALSE(g.shown(a.btnBuySkin));
  EXPECT_EQ(g.text(a.WeaponNumber), "1.");
  EXPECT_EQ(g.text(a.Name), "Water Blaster");
  EXPECT_EQ(a.ImageUpgradePanelValue[0]->fillAmount, g.weapon(0).Damage);
  EXPECT_EQ(g.weapon(1).Skin_Price[0], g.weapon(1).WeaponPrice) << "skin 0 costs what the weapon does";
  EXPECT_FALSE(g.shown(a.BuyPanel));
  // Runs a little past the three seconds, so the check does not hang on the exact frame.
  g.play.runSeconds(3.1);
  EXPECT_TRUE(g.shown(a.BuyPanel)) << "the offers open three seconds in";
}

TEST(Armory, LaterRunShowsTheStoredWeaponAndFallsBackFromOneThatIsGone) {
  // Weapon 2 exists and is marked as owned below, so it is shown. Index 9 lies beyond the four
  // weapons, so the screen has to fall back to weapon 0.
  for (int stored : {2, 9}) {
    SCOPED_TRACE(stored);
    ArmoryGame g;
    // Marks the first run as done, so the values stored here are taken as those of an earlier
    // visit.
    g.prefs().setInt("FTINAPPArmory", 1);
    g.prefs().setInt("WeaponPurchase0", 1);
    g.prefs().setInt("WeaponPurchase2", 1);
    g.prefs().setInt("ActiveWeapon", stored);
    g.prefs().setInt("ActiveSkinFoamCannon", 2);
    g.open();
    const int shownWeapon = stored == 2 ? 2 : 0;
    EXPECT_EQ(g.armory().index, shownWeapon);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(g.shown(g.weapon(i).Weapom), i == shownWeapon) << i;
    EXPECT_EQ(g.text(g.armory().ButtonText), "Play");
    // Holds for both stored values: the foam cannon wears its stored skin even when weapon 0 is
    // the one on show.
    EXPECT_EQ(g.wornSkin(2), 2);
  }
}

// A balance equal to the price buys; one coin less shows the warning and buys nothing.
TEST(Armory, ExactBalanceBuysAWeaponAndASkin) {
  struct Case {
    const char* what;
    int coins;
    bool weapon;  // buy the paint blaster (else skin 1 of the water blaster)
    bool bought;
  };
  // Each purchase is tried on both sides of its limit: 800 coins buy the weapon and 799 do not,
  // 150 buy the skin and 149 do not.
  for (const Case c :
       {Case{"weapon", kPaintBlasterPrice, true, true}, Case{"weapon", kPaintBlasterPrice - 1, true, false},
        Case{"skin", kWaterSkin2Price, false, true}, Case{"skin", kWaterSkin2Price - 1, false, false}}) {
    SCOPED_TRACE(std::string(c.what) + " with " + std::to_string(c.coins));
    ArmoryGame g;
    g.wallet().setFunds("coins", c.coins);
    g.open();
    InAppManagerArmory& a = g.armory();
    if (c.weapon) {
      a.NextCar();
      ASSERT_EQ(g.text(a.ButtonText), "Unlock");
      a.SelectUnlock();
    } else {
      a.BTN_Skin_2();
      ASSERT_TRUE(g.shown(a.btnBuySkin));
      a.Skin_Buy();
    }
    const std::string key = c.weapon ? "WeaponPurchase1" : "Skinpurchase1WaterBlaster";
    EXPECT_EQ(g.prefs().getInt(key), c.bought ? 1 : 0);
    // A refused purchase must leave the balance whole: with 799 coins, 799 remain.
    EXPECT_EQ(g.wallet().getFunds("coins"), c.bought ? 0 : c.coins);
    EXPECT_EQ(g.text(a.CoinsPanelValue), std::to_string(c.bought ? 0 : c.coins));
    EXPECT_EQ(g.shown(a.WarnPanel), !c.bought);
    if (!c.bought) {
      EXPECT_EQ(g.text(a.WarnText), "You don't have enough coins");
    }
    if (c.bought) {
      EXPECT_EQ(g.text(a.ButtonText), "Play");
      EXPECT_EQ(g.text(a.PricePanelValue), "Unlocked");
      EXPECT_FALSE(g.shown(a.Lock));
    }
    // Buying a skin also stores it as the weapon's active one, without a press on Play.
    if (c.bought && !c.weapon) {
      EXPECT_EQ(g.prefs().getInt("ActiveSkinWaterBlaster"), 1);
    }
  }
}

TEST(Armory, ASkinBoughtAfterAWeaponIsChargedFromWhatIsLeft) {
  ArmoryGame g;
  // 800 + 200 = 1000 coins: the weapon leaves 200 and the skin takes the balance to exactly 0. A
  // skin purchase that worked from the balance before the weapon was bought would leave 800.
  g.wallet().setFunds("coins", kPaintBlasterPrice + kPaintSkin2Price);
  g.open();
  InAppManagerArmory& a = g.armory();
  a.NextCar();
  a.SelectUnlock();
  a.BTN_Skin_2();
  a.Skin_Buy();
  EXPECT_EQ(g.prefs().getInt("Skinpurchase1PaintBlaster"), 1);
  EXPECT_EQ(g.wallet().getFunds("coins"), 0) << "the weapon's price is not given back by the skin purchase";
  a.Skin_Buy();
  EXPECT_EQ(g.wallet().getFunds("coins"), 0) << "an owned skin is not charged again";
  // With no coins left, a second attempt to charge would also have brought up the warning, so its
  // absence shows that no charge was tried.
  EXPECT_FALSE(g.shown(a.WarnPanel));
}

// What choosing a skin shows, by whether the weapon and the skin are owned.
TEST(Armory, ChoosingASkinShowsThePriceThatApplies) {
  struct Case {
    bool weaponOwned, skinOwned;
    const char* price;
    bool buyButton;
  };
  // An unowned weapon shows its own price of 800 whether or not the skin is owned, and offers no
  // skin purchase. Only an owned weapon with an unowned skin shows the skin's price, 250, and the
  // buy button.
  for (const Case c : {Case{true, false, "250", true}, Case{false, false, "800", false},
                       Case{false, true, "800", false}, Case{true, true, "Unlocked", false}}) {
    SCOPED_TRACE(std::string("weapon ") + (c.weaponOwned ? "owned" : "not owned") + ", skin " +
                 (c.skinOwned ? "owned" : "not owned"));
    ArmoryGame g;
    g.open();
    InAppManagerArmory& a = g.armory();
    // A first run owns weapon 0 and not weapon 1, so choosing which one to look at sets
    // weaponOwned without writing a purchase.
    const int weaponShown = c.weaponOwned ? 0 : 1;
    if (!c.weaponOwned) a.NextCar();
    // Written after the scene has opened, so the screen has to read ownership when the skin is
    // chosen, not just when it starts.
    if (c.skinOwned) g.prefs().setInt(std::string("Skinpurchase2") + kNames[weaponShown], 1);
    a.BTN_Skin_3();
    EXPECT_EQ(g.text(a.PricePanelValue), c.price);
    EXPECT_EQ(g.shown(a.btnBuySkin), c.buyButton);
    EXPECT_EQ(g.wornSkin(weaponShown), 2) << "the skin is tried on in every case";
    EXPECT_EQ(a.vehicleimg->sprite, g.weapon(weaponShown).Skin_sprite[2]->name);
    // This key carries no weapon name, unlike the ActiveSkin keys above. It is written only when
    // both weapon and skin are owned; otherwise -1 shows it was left alone.
    EXPECT_EQ(g.prefs().getInt("ActiveSkin", -1), c.weaponOwned && c.skinOwned ? 2 : -1);
  }
}

TEST(Armory, BrowsingShowsTheSkinChosenForEachWeaponBothWays) {
  ArmoryGame g;
  g.prefs().setInt("FTINAPPArmory", 1);
  g.prefs().setInt("WeaponPurchase0", 1);
  // Neighbouring weapons have different skins, so an index carried over from the previous weapon
  // would show up at each step.
  const int chosen[] = {1, 0, 2, 1};
  for (int i = 0; i < 4; ++i) g.prefs().setInt(std::string("ActiveSkin") + kNames[i], chosen[i]);
  g.open();
  InAppManagerArmory& a = g.armory();
  // Starts at weapon 0, so the fourth step wraps from 3 back to 0. PreviouCar below then wraps the
  // other way, from 0 to 3.
  for (int expected : {1, 2, 3, 0}) {
    a.NextCar();
    EXPECT_EQ(a.index, expected);
    EXPECT_EQ(a.skin_indx, chosen[expected]);
    EXPECT_EQ(g.wornSkin(expected), chosen[expected]);
    EXPECT_EQ(a.vehicleimg->sprite,
              g.weapon(expected).Skin_sprite[static_cast<std::size_t>(chosen[expected])]->name);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(g.shown(g.weapon(i).Weapom), i == expected);
  }
  a.PreviouCar();
  EXPECT_EQ(a.index, 3);
  EXPECT_EQ(g.text(a.WeaponNumber), "4.");
  EXPECT_EQ(g.text(a.ButtonText), "Unlock");
  EXPECT_EQ(g.text(a.PricePanelValue), std::to_string(g.weapon(3).WeaponPrice));
  EXPECT_TRUE(g.shown(a.Lock));
}

TEST(Armory, RewardsRaiseTheWalletAndTheBalanceShown) {
  ArmoryGame g;
  g.wallet().setFunds("coins", 100);
  g.open();
  InAppManagerArmory& a = g.armory();
  // 100 + 600 = 700 coins, still 100 short of the paint blaster, which is why the unlock below is
  // refused.
  a.earn_coins();
  EXPECT_EQ(g.wallet().getFunds("coins"), 700);
  EXPECT_EQ(g.text(a.CoinsPanelValue), "700");
  EXPECT_EQ(a.m_TotalCash, 700);
  a.NextCar();
  a.SelectUnlock();
  ASSERT_TRUE(g.shown(a.WarnPanel));
  // 700 + 500 = 1200, and the purchase after it leaves 1200 - 800 = 400.
  a.afteradd();
  EXPECT_EQ(g.wallet().getFunds("coins"), 1200);
  EXPECT_EQ(g.text(a.CoinsPanelValue), "1200");
  EXPECT_FALSE(g.shown(a.WarnPanel));
  a.SelectUnlock();
  EXPECT_EQ(g.prefs().getInt("WeaponPurchase1"), 1) << "the video's coins can be spent at once";
  EXPECT_EQ(g.wallet().getFunds("coins"), 400);
}

TEST(Armory, UnlockAllOwnsEveryWeapon) {
  ArmoryGame g;
  g.open();
  // Moves to an unowned weapon first, so the button has to turn from Unlock to Play on the weapon
  // being shown.
  g.armory().NextCar();
  g.armory().unlock_all_Weapons();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(g.prefs().getInt("WeaponPurchase" + std::to_string(i)), 1) << i;
  EXPECT_EQ(g.text(g.armory().ButtonText), "Play");
}

// A person's visit: the offers close, a weapon is bought with a video's coins, a skin chosen, and Play.
TEST(Armory, BuyChooseAndPlayThroughTheScreen) {
  ArmoryGame g;
  // 400 coins are too few for the 800 weapon, but one video's 500 makes 900, which leaves 100
  // after the purchase.
  g.wallet().setFunds("coins", 400);
  g.open();
  g.play.runSeconds(3.1);
  ASSERT_TRUE(g.play.shown("ArmoryCanvas/BuyPanel"));
  g.play.holdKey(sb::Key::Escape, sb::PlayHarness::kFrameSeconds);
  EXPECT_FALSE(g.play.shown("ArmoryCanvas/BuyPanel"));
  EXPECT_EQ(g.play.sceneName(), "Armory") << "Escape closes the panel, not the screen";

  ASSERT_TRUE(g.play.press("ArmoryCanvas/Next"));
  EXPECT_EQ(g.play.text("ArmoryCanvas/Nameplate/Name"), "Paint Blaster");
  ASSERT_TRUE(g.play.press("ArmoryCanvas/BuyCard/Select"));
  ASSERT_TRUE(g.play.shown("ArmoryCanvas/WarnPanel"));
  g.play.runFrames(1);
  ASSERT_TRUE(g.play.press("ArmoryCanvas/WarnPanel/WatchVideo"));
  // Gives the video time to finish and pay out before the balance is read.
  g.play.runSeconds(1.5);
  EXPECT_FALSE(g.play.shown("ArmoryCanvas/WarnPanel"));
  EXPECT_EQ(g.play.text("ArmoryCanvas/BuyCard/CoinsPanelValue"), "900");
  ASSERT_TRUE(g.play.press("ArmoryCanvas/BuyCard/Select"));
  EXPECT_EQ(g.play.text("ArmoryCanvas/BuyCard/Select/Caption"), "Play");
  EXPECT_EQ(g.play.text("ArmoryCanvas/CoinsPill/Coins"), "100");

  ASSERT_TRUE(g.play.press("ArmoryCanvas/SkinsCard/Skin3"));
  EXPECT_TRUE(g.play.shown("ArmoryCanvas/BuyCard/BuySkin"));
  // Goes back to the owned skin 0 after trying on skin 3, so Play stores index 0 for this weapon.
  ASSERT_TRUE(g.play.press("ArmoryCanvas/SkinsCard/Skin1"));
  ASSERT_TRUE(g.play.press("ArmoryCanvas/BuyCard/Select"));
  EXPECT_TRUE(g.play.waitForScene("LevelSelection", 0.5));
  EXPECT_EQ(g.prefs().getInt("ActiveWeapon"), 1);
  EXPECT_EQ(g.prefs().getInt("ActiveSkinPaintBlaster", -1), 0);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(g.prefs().getString("WeaponName" + std::to_string(i)), kNames[i]);
}

TEST(Armory, PlayKeepsAStoredSkinWhenTheOneTriedOnIsNotOwned) {
  ArmoryGame g;
  g.open();
  g.armory().BTN_Skin_3();
  // Weapon 0 is owned, so the same call that unlocks a weapon elsewhere acts as Play here.
  g.armory().SelectUnlock();
  EXPECT_EQ(g.prefs().getInt("ActiveSkinWaterBlaster", -1), 0);
  EXPECT_TRUE(g.play.waitForScene("LevelSelection", 0.5));
}

TEST(Armory, HomeAndEscapeLeaveForTheMainMenu) {
  for (bool escape : {false, true}) {
    SCOPED_TRACE(escape ? "Escape" : "Home");
    ArmoryGame g;
    // Only one frame has run, so the offers are not open yet. Once they are, Escape closes them
    // instead of leaving.
    g.open();
    if (escape)
      g.play.holdKey(sb::Key::Escape, sb::PlayHarness::kFrameSeconds);
    else
      ASSERT_TRUE(g.play.press("ArmoryCanvas/Home"));
    EXPECT_TRUE(g.play.waitForScene("MainMenu", 0.5));
  }
}

}  // namespace
