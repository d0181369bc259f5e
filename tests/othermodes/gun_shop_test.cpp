// The other modes' menu and gun shop on its real scene: the skin switch, stat bars, worlds, play, back key.
#include <gtest/gtest.h>

#include <string>

#include "othermodes/inappurchase.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio.h"
#include "platform/core/builder.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/harness/play_harness.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/sdk/wallet.h"
#include "platform/store/prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/othermodes_scenes.h"
#include "support/instant_ads.h"

namespace {

// Tests the gun shop scene through its buttons, with direct calls where a test needs an exact gun,
// skin or world. The GunShop fixture opens the scene on its menu panel; openShop() then moves to
// the shop panel, which most checks on guns and skins need. A skin switch takes half a second,
// during which further choices are ignored, so tests run time forward between choices. Outcomes
// are read from the shop's public fields, the stored preferences, the wallet and the active scene.
constexpr const char* kShop = "GunShopCanvas/InAppPnl";

// The engine comes before the harness that refers to it, so it outlives the harness when the
// members are destroyed.
struct GunShop {
  sb::Engine engine;
  sb::PlayHarness play{engine};

  /// `tutorialLevel`: whether the game has the "Loading" scene the shop's first visit leads to.
  explicit GunShop(bool tutorialLevel = false) {
    // Unlike the shop, these scenes have no builder; they are only places to arrive at.
    std::vector<sb::SceneEntry> list{{"MainMenu", nullptr},
                                     {"LevelSelection", nullptr},
                                     {"StuntsSelection", nullptr},
                                     {"GunShop", game::buildGunShopScene}};
    // With this scene in the list, the first shop visit goes to it unless the Tutorial preference
    // is already set. Without it the shop panel opens directly, which is what most tests want.
    if (tutorialLevel) list.push_back({"Loading", nullptr});
    // Keeps links from opening a real browser; the application still records them for the links
    // test.
    engine.application().setLinkOpener([](const std::string&) {});
    sb::test::startWithInstantAds(engine, play, list);
    // The scene is already running when the constructor returns, so a test that needs other stored
    // values at the start has to set them and reload the scene.
    engine.scenes().switchNow(engine.scenes().buildIndexOf("GunShop"));
    play.runFrames(1);
  }
  ~GunShop() { engine.shutdown(); }
  inappurchase& shop() { return *engine.findObjectsOfType<inappurchase>().front(); }
  sb::Prefs& prefs() { return engine.prefs(); }
  bool shown(const sb::Ref<sb::Object>& o) { return o && o->activeInHierarchy(); }
  // Reads the texture from the gun's material, so a test sees the skin actually worn, which lags
  // behind PlayerIndex during a switch.
  std::shared_ptr<sb::Texture> worn(int type) {
    return shop().PlayerData[static_cast<std::size_t>(type)].Skin->material()->getTexture(
        inappurchase::kSkinProperty);
  }
  std::shared_ptr<sb::Texture> skin(int type, int s) {
    return shop().PlayerData[static_cast<std::size_t>(type)].GunTextures[static_cast<std::size_t>(s)];
  }
  // ASSERT in a helper ends only the helper, so the calling test carries on after a failure here.
  void openShop() {
    ASSERT_TRUE(play.press("GunShopCanvas/MainMenuPnl/GunShop"));
    ASSERT_TRUE(play.shown(kShop));
  }
  void escape() { play.holdKey(sb::Key::Escape, sb::PlayHarness::kFrameSeconds); }
};

TEST(GunShop, OpensOnItsMenuPanelAndTheShopShowsGunZeroFree) {
  GunShop g;
  inappurchase& s = g.shop();
  EXPECT_TRUE(g.shown(s.MainMenuPnl));
  EXPECT_FALSE(g.shown(s.InAppPnl));
  EXPECT_FALSE(g.shown(s.PlayerMain));
  EXPECT_TRUE(g.shown(s.Seagles));
  EXPECT_EQ(s.BG->sprite, s.MM_Image);
  g.openShop();
  EXPECT_TRUE(g.shown(s.PlayerMain));
  EXPECT_TRUE(g.shown(s.fireObj));
  EXPECT_EQ(s.BG->sprite, s.IAP_image);
  EXPECT_TRUE(g.shown(s.PlayerData[0].Gun));
  for (std::size_t t = 1; t < s.PlayerData.size(); ++t) EXPECT_FALSE(g.shown(s.PlayerData[t].Gun)) << t;
  EXPECT_EQ(g.worn(0), g.skin(0, 0));
  EXPECT_EQ(s.Text_Price->text, "Free");
  EXPECT_TRUE(g.shown(s.PlayBtn));
  EXPECT_FALSE(g.shown(s.BuyBtn));
  for (int t : {0, 1})
    EXPECT_EQ(g.prefs().getInt(g.skin(t, 0)->name), 1) << "skin 0 of gun " << t << " is owned";
  ASSERT_TRUE(g.play.press("GunShopCanvas/InAppPnl/Back"));
  EXPECT_TRUE(g.shown(s.MainMenuPnl));
}

TEST(GunShop, NextDuringTheSkinSwitchDoesNothing) {
  GunShop g;
  g.openShop();
  inappurchase& s = g.shop();
  ASSERT_TRUE(g.play.press("GunShopCanvas/InAppPnl/Next"));
  EXPECT_TRUE(s.isChanging);
  // The index moves at once while the texture waits for the middle of the switch, so the two
  // disagree for half a second.
  EXPECT_EQ(s.PlayerIndex, 1);
  EXPECT_EQ(g.worn(0), g.skin(0, 0)) << "the new skin goes on half a second in";
  const float rest = 0.55f;  // the stand's height above the turntable, m
  g.play.runSeconds(0.2);
  EXPECT_LT(s.PlateformAnim->transform().localPosition().y, rest - 0.2f)
      << "the stand dips while the skin changes";
  ASSERT_TRUE(g.play.press("GunShopCanvas/InAppPnl/Next"));
  // A direct choice is ignored during a switch just as the button is: the index stays at 1 and
  // does not become 2.
  s.selectSkin(2);
  EXPECT_EQ(s.PlayerIndex, 1);
  // 0.2 + 0.35 = 0.55 seconds, just past the half second at which the skin changes and new choices
  // are accepted again.
  g.play.runSeconds(0.35);
  EXPECT_FALSE(s.isChanging);
  EXPECT_EQ(g.worn(0), g.skin(0, 1));
  EXPECT_EQ(g.prefs().getInt(g.skin(0, 1)->name), 1) << "every skin shown is owned";
  EXPECT_EQ(s.Text_Price->text, "Owned");
  g.play.runSeconds(0.6);
  EXPECT_NEAR(s.PlateformAnim->transform().localPosition().y, rest, 1e-4f) << "and rises back to rest";
  ASSERT_TRUE(g.play.press("GunShopCanvas/InAppPnl/Prev"));
  EXPECT_EQ(s.PlayerIndex, 0);
  // Without this wait the next press would fall within the running switch and be ignored, and the
  // wrap from 0 to 2 would not be tested.
  g.play.runSeconds(0.6);
  ASSERT_TRUE(g.play.press("GunShopCanvas/InAppPnl/Prev"));
  EXPECT_EQ(s.PlayerIndex, 2) << "wraps below the first skin";
}

TEST(GunShop, StatBarsRiseToTheSkinsFiguresAndStop) {
  GunShop g;
  g.openShop();
  inappurchase& s = g.shop();
  ASSERT_TRUE(g.play.press("GunShopCanvas/InAppPnl/Type2"));
  EXPECT_TRUE(g.shown(s.PlayerData[2].Gun));
  EXPECT_FALSE(g.shown(s.PlayerData[0].Gun));
  EXPECT_TRUE(g.shown(s.PlayerData[2].skinBtns));
  EXPECT_FALSE(g.shown(s.PlayerData[0].skinBtns));
  EXPECT_EQ(s.GunName->text, s.PlayerData[2].TypeName);
  // Lets the gun's first figures fill the bars, so the nearly empty bar checked after the next
  // press proves a restart and not a rise that had barely begun.
  g.play.runSeconds(2);
  ASSERT_TRUE(g.play.press("GunShopCanvas/InAppPnl/SkinsCard/SkinBtns2/Skin3"));
  EXPECT_LT(s.Damage_Img->fillAmount, 0.05f) << "the bars start again from empty";
  g.play.runSeconds(1.5);
  const GunSpecs& want = s.PlayerData[2].gunSpecs[2];
  // The rows hold references to the shop's own fields and are read right after they are built,
  // while the scene is still open.
  const struct {
    const sb::Ref<sb::Image>& bar;
    const sb::Ref<sb::Text>& label;
    float figure;
  } rows[] = {{s.Damage_Img, s.Damage_Txt, want.Damage},
              {s.Power_Img, s.Power_Txt, want.Power},
              {s.Range_Img, s.Range_Txt, want.Range},
              {s.Accuracy_Img, s.Accuracy_Txt, want.Accuracy}};
  for (const auto& r : rows) {
    // A bar is filled from 0 to 1 and the figures run to 100, so a figure of 80 would fill 0.8 of
    // it; the label shows the whole number.
    EXPECT_FLOAT_EQ(r.bar->fillAmount, r.figure / 100);
    EXPECT_EQ(r.label->text, std::to_string(static_cast<int>(r.figure)));
  }
}

TEST(GunShop, WorldsStoreTheirChoiceAndOpenTheirScreen) {
  struct Case {
    int world;
    const char* scene;
  };
  for (const Case c : {Case{0, "LevelSelection"}, Case{1, "StuntsSelection"}, Case{2, "GunShop"}}) {
    SCOPED_TRACE(c.world);
    GunShop g;
    // Starts at 1, so the check for 0 proves that choosing a world turns free mode off.
    g.prefs().setInt("FreeMode", 1);
    g.shop().chooseWorld(c.world);
    g.play.runFrames(2);
    EXPECT_EQ(g.play.sceneName(), c.scene);
    // World 2 leads to the scene that is already open, so for that row the stored choice is the
    // telling check.
    EXPECT_EQ(g.prefs().getInt("World", -1), c.world);
    EXPECT_EQ(g.prefs().getInt("FreeMode", -1), 0);
  }
}

TEST(GunShop, PlayAndFreeModeStoreTheChoiceAndOpenTheirScene) {
  struct Case {
    int sName, gType, gLvl;
    const char* scene;
  };
  // Each row plays gun 0 with skin 1. With S_Name set, G_Type 0 and G_Lvl 1 match that choice and
  // lead to Loading, while G_Type 1 does not match and leads to the level list. Values of -1 leave
  // their key unset.
  for (const Case c :
       {Case{0, -1, -1, "LevelSelection"}, Case{1, 0, 1, "Loading"}, Case{1, 1, 1, "LevelSelection"}}) {
    SCOPED_TRACE(std::to_string(c.sName) + " " + std::to_string(c.gType) + " " + std::to_string(c.gLvl));
    GunShop g(true);
    // Marks the tutorial as played; otherwise opening the shop would lead to Loading, which this
    // fixture has in its list.
    g.prefs().setInt("Tutorial", 1);
    g.prefs().setInt("S_Name", c.sName);
    if (c.gType >= 0) g.prefs().setInt("G_Type", c.gType);
    if (c.gLvl >= 0) g.prefs().setInt("G_Lvl", c.gLvl);
    // The fixture has already started the scene, so it must start again to pick up the stored
    // values. The shop is looked up only afterwards, since the reload replaces it.
    g.engine.scenes().reloadActiveScene();
    g.play.runFrames(2);
    inappurchase& s = g.shop();
    EXPECT_EQ(g.shown(s.InAppPnl), c.sName != 0) << "a stored name opens the shop straight away";
    if (c.sName == 0) g.openShop();
    s.changeGun(0);
    s.selectSkin(1);
    // Lets the skin switch finish before Play is pressed.
    g.play.runSeconds(0.6);
    ASSERT_TRUE(g.play.press("GunShopCanvas/InAppPnl/PriceCard/PlayBtn"));
    EXPECT_TRUE(g.play.waitForScene(c.scene, 0.2));
    EXPECT_EQ(g.prefs().getInt("P_Type", -1), 0);
    EXPECT_EQ(g.prefs().getInt("P_Level", -1), 1);
  }
  // A fresh game without the Tutorial key: free mode goes straight from the menu to Loading.
  GunShop g(true);
  ASSERT_TRUE(g.play.press("GunShopCanvas/MainMenuPnl/FreeMode"));
  EXPECT_TRUE(g.play.waitForScene("Loading", 0.2));
  EXPECT_EQ(g.prefs().getInt("FreeMode"), 1);
}

TEST(GunShop, TheFirstShopVisitPlaysTheTutorialLevelOnce) {
  GunShop g(true);
  ASSERT_TRUE(g.play.press("GunShopCanvas/MainMenuPnl/GunShop"));
  EXPECT_TRUE(g.play.waitForScene("Loading", 0.2));
  EXPECT_EQ(g.prefs().getInt("P_Type"), 2);
  EXPECT_EQ(g.prefs().getInt("Tutorial"), 1);
  // Comes back with Tutorial stored. openShop() is itself the check, as it fails unless the shop
  // panel shows this time.
  g.engine.scenes().switchNow(g.engine.scenes().buildIndexOf("GunShop"));
  g.play.runFrames(1);
  g.openShop();
}

TEST(GunShop, BackKeyTogglesTheExitPanelAfterClosingAnyOtherPanel) {
  GunShop g;
  inappurchase& s = g.shop();
  g.escape();
  EXPECT_TRUE(g.shown(s.ExitPnl));
  g.escape();
  EXPECT_FALSE(g.shown(s.ExitPnl));

  g.openShop();
  ASSERT_TRUE(g.play.press("GunShopCanvas/InAppPnl/GetCoins"));
  ASSERT_TRUE(g.shown(s.watchVideoPanel));
  g.escape();
  EXPECT_FALSE(g.shown(s.watchVideoPanel));
  EXPECT_FALSE(g.shown(s.ExitPnl)) << "one press closes one thing";

  // The shop panel does not count as something to close: with the video panel gone, the next press
  // brings up the exit panel over it.
  g.escape();
  ASSERT_TRUE(g.shown(s.ExitPnl));
  ASSERT_TRUE(g.play.press("GunShopCanvas/ExitPnl/No"));
  EXPECT_FALSE(g.shown(s.ExitPnl));
  g.escape();
  ASSERT_TRUE(g.play.press("GunShopCanvas/ExitPnl/Yes"));
  EXPECT_TRUE(g.engine.application().quitRequested());
}

TEST(GunShop, AVideoFromGetCoinsPaysIntoTheWalletAndTheBalanceShown) {
  GunShop g;
  g.engine.service<sb::Wallet>().setFunds("coins", 40);
  // The wallet was filled after the scene had started, so a reload makes the balance shown begin
  // at 40.
  g.engine.scenes().reloadActiveScene();
  g.play.runFrames(2);
  g.openShop();
  EXPECT_EQ(g.play.text("GunShopCanvas/InAppPnl/CoinsPill/Coins"), "40");
  ASSERT_TRUE(g.play.press("GunShopCanvas/InAppPnl/GetCoins"));
  g.play.runFrames(1);
  ASSERT_TRUE(g.play.press("GunShopCanvas/watchVideoPanel/Watch"));
  // The flag stays up while the video runs and drops once it has paid: 40 + 500 = 540.
  EXPECT_TRUE(g.shop().ad);
  EXPECT_FALSE(g.shown(g.shop().watchVideoPanel));
  g.play.runSeconds(1.5);
  EXPECT_FALSE(g.shop().ad);
  EXPECT_EQ(g.engine.service<sb::Wallet>().getFunds("coins"), 540);
  EXPECT_EQ(g.play.text("GunShopCanvas/InAppPnl/CoinsPill/Coins"), "540");
}

TEST(GunShop, HomeFromTheMenuOrTheExitPanelLeadsToTheMainMenu) {
  for (const char* path : {"GunShopCanvas/MainMenuPnl/Home", "GunShopCanvas/ExitPnl/MainMenu"}) {
    SCOPED_TRACE(path);
    GunShop g;
    // The exit panel is closed at first, and its button can be pressed only after the back key has
    // opened it.
    if (std::string(path).find("ExitPnl") != std::string::npos) g.escape();
    ASSERT_TRUE(g.play.press(path));
    EXPECT_TRUE(g.play.waitForScene("MainMenu", 0.2));
  }
}

TEST(GunShop, SoundButtonMutesAndRestoresTheMasterVolume) {
  GunShop g;
  auto& audio = g.engine.service<sb::Audio>();
  inappurchase& s = g.shop();
  ASSERT_TRUE(g.play.press("GunShopCanvas/MainMenuPnl/Sound"));
  EXPECT_EQ(audio.volume(), 0);
  // The picture's index follows the volume: 0 for muted, 1 for full.
  EXPECT_EQ(s.volumeBtn->sprite, s.volImg[0]);
  ASSERT_TRUE(g.play.press("GunShopCanvas/MainMenuPnl/Sound"));
  EXPECT_EQ(audio.volume(), 1);
  EXPECT_EQ(s.volumeBtn->sprite, s.volImg[1]);
}

TEST(GunShop, LinksOpenTheConfiguredPages) {
  GunShop g;
  ASSERT_TRUE(g.play.press("GunShopCanvas/MainMenuPnl/MoreGames"));
  ASSERT_TRUE(g.play.press("GunShopCanvas/MainMenuPnl/Rate"));
  // Links are kept in the order they were pressed, so the publisher's page comes before the store
  // page.
  const auto& opened = g.engine.application().openedLinks();
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0], g.shop().publisherPage);
  EXPECT_EQ(opened[1], g.shop().storePage);
}

}  // namespace
