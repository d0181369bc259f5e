// The main menu: first visit, volume, music toggles, driving controls, balances, links and exit.
#include "screens/main_menu.h"

#include <gtest/gtest.h>

#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/sdk/wallet.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "scenes/screen_links.h"
#include "screens/screen_game.h"

namespace {

using screens_test::GameRun;

// MainMenuTest drives the menu through its buttons and checks the results in preferences, audio,
// wallet, icons and opened links. Its folder lasts for the whole test while each call to visit
// starts a new run of the app on it, so whatever a later visit shows must have come from stored
// data. The helpers read from the current run, so a visit has to come before them.
constexpr const char* kTutorial = "MainMenuCanvas/Tutorial";
constexpr const char* kSettings = "MainMenuCanvas/SettingPanel";

class MainMenuTest : public ::testing::Test {
 protected:
  /// One visit of the menu in a new run of the app; the tutorial is closed unless asked not to.
  GameRun& visit(bool closeTutorial = true) {
    // The old run shuts its engine down before the next one opens the same folder. Pointers to
    // objects or components from an earlier visit are dead after this.
    run.reset();
    run.emplace(folder.path());
    run->open("MainMenu");
    // Later visits find the tutorial already dismissed, so its button is pressed only when it is
    // showing.
    if (closeTutorial && run->play.shown(kTutorial)) {
      EXPECT_TRUE(run->play.press("MainMenuCanvas/Tutorial/Ok"));
    }
    return *run;
  }
  GameRun& visitSettings() {
    GameRun& g = visit();
    EXPECT_TRUE(g.play.press("MainMenuCanvas/MenuPanel/Settings"));
    return g;
  }
  std::string path(const std::string& under) const { return std::string(kSettings) + "/" + under; }
  // Works only after a visit, and only for a button that exists and has an image, since neither
  // lookup is checked. The tests use the tint to tell the chosen control, yellow, from the other,
  // white.
  sb::Color tintOf(const std::string& button) const {
    return run->engine.find(path(button))->getComponent<sb::Image>()->color;
  }
  float musicVolume() const { return run->engine.find("Music")->getComponent<sb::AudioSource>()->volume(); }

  sb::test::TempFolder folder;
  std::optional<GameRun> run;
};

TEST_F(MainMenuTest, FirstVisitShowsTheTutorialAndLaterVisitsKeepThePlayersVolume) {
  GameRun& first = visit(false);
  EXPECT_TRUE(first.play.shown(kTutorial));
  EXPECT_FLOAT_EQ(first.prefs().getFloat("volum"), 1.0f);
  EXPECT_FLOAT_EQ(first.engine.service<sb::Audio>().volume(), 1.0f);
  ASSERT_TRUE(first.play.press("MainMenuCanvas/Tutorial/Ok"));
  EXPECT_EQ(first.prefs().getInt("FirsttimeMenu"), 1);
  EXPECT_FALSE(first.play.shown(kTutorial));

  ASSERT_TRUE(first.play.press("MainMenuCanvas/MenuPanel/Settings"));
  // Sets the slider directly instead of dragging it; the frame that follows lets the new value
  // reach both the preferences and the audio volume.
  first.engine.find(path("Volume"))->getComponent<sb::Slider>()->setValue(0.3f);
  first.play.runFrames(1);
  EXPECT_FLOAT_EQ(first.prefs().getFloat("volum"), 0.3f);
  EXPECT_FLOAT_EQ(first.engine.service<sb::Audio>().volume(), 0.3f);

  // From here on only later may be used, because this call ends the run that first referred to.
  GameRun& later = visit(false);
  EXPECT_FALSE(later.play.shown(kTutorial));
  EXPECT_FLOAT_EQ(later.prefs().getFloat("volum"), 0.3f);
  EXPECT_FLOAT_EQ(later.engine.service<sb::Audio>().volume(), 0.3f);
}

TEST_F(MainMenuTest, MusicTogglesWriteTheMusicKeysAndSwapIcons) {
  GameRun& g = visitSettings();
  EXPECT_FLOAT_EQ(musicVolume(), 0.5f) << "music plays at 0.5 until the toggle is first used";
  EXPECT_TRUE(g.play.shown(path("MusicOn")));
  EXPECT_FALSE(g.play.shown(path("MusicOff")));

  ASSERT_TRUE(g.play.press(path("MusicOn")));
  // The fallback of -1 tells a stored 0 apart from a key that was never written.
  EXPECT_FLOAT_EQ(g.prefs().getFloat("Music", -1), 0.f);
  EXPECT_FLOAT_EQ(g.prefs().getFloat("GlobleSound", -1), 0.f);
  EXPECT_FLOAT_EQ(musicVolume(), 0.f);
  EXPECT_TRUE(g.play.shown(path("MusicOff")));
  EXPECT_FALSE(g.play.shown(path("MusicOn")));

  // On and off are two buttons of which one shows at a time. Turning music back on gives 0.6, not
  // the 0.5 it played at before the first toggle.
  ASSERT_TRUE(g.play.press(path("MusicOff")));
  EXPECT_FLOAT_EQ(g.prefs().getFloat("Music", -1), 1.f);
  EXPECT_FLOAT_EQ(g.prefs().getFloat("GlobleSound", -1), 0.6f);
  EXPECT_FLOAT_EQ(musicVolume(), 0.6f);
  EXPECT_TRUE(g.play.shown(path("MusicOn")));

  // Music is switched off again before the new visit, so the 0 found there can only come from
  // storage: the default would be 0.5.
  ASSERT_TRUE(g.play.press(path("MusicOn")));
  visitSettings();
  EXPECT_FLOAT_EQ(musicVolume(), 0.f) << "the next visit plays at the stored music volume";
  EXPECT_TRUE(run->play.shown(path("MusicOff")));
}

TEST_F(MainMenuTest, ArrowAndSteeringButtonsChangeTheControlsAtOnceWhileLevelChoicesOnlyStoreOne) {
  GameRun& g = visitSettings();
  EXPECT_EQ(tintOf("Arrows"), sb::Color::yellow()) << "arrows are the default";
  EXPECT_EQ(tintOf("Steering"), sb::Color::white());

  ASSERT_TRUE(g.play.press(path("Steering")));
  // Controls holds 0 for steering and 1 for arrows. The key control, in lower case and without the
  // s, is a separate setting that these two buttons must not create.
  EXPECT_EQ(g.prefs().getInt("Controls", -1), 0);
  EXPECT_EQ(tintOf("Steering"), sb::Color::yellow());
  EXPECT_EQ(tintOf("Arrows"), sb::Color::white());
  EXPECT_FALSE(g.prefs().hasKey("control"));

  ASSERT_TRUE(g.play.press(path("Arrows")));
  EXPECT_EQ(g.prefs().getInt("Controls", -1), 1);
  EXPECT_EQ(tintOf("Arrows"), sb::Color::yellow());

  struct Case {
    const char* button;
    int control;
  };
  // These buttons write only control, with 2 for steering and 1 for touch. Controls stays at 1
  // from the Arrows press above, so the yellow tint must not move either.
  for (Case c : {Case{"SteeringChoice", 2}, Case{"Touch", 1}}) {
    SCOPED_TRACE(c.button);
    ASSERT_TRUE(g.play.press(path(c.button)));
    EXPECT_EQ(g.prefs().getInt("control"), c.control);
    EXPECT_EQ(g.prefs().getInt("Controls", -1), 1);
    EXPECT_EQ(tintOf("Arrows"), sb::Color::yellow());
  }

  // Steering is chosen because arrows are the default: a yellow Steering button on the next visit
  // must come from the stored value.
  ASSERT_TRUE(g.play.press(path("Steering")));
  visitSettings();
  EXPECT_EQ(tintOf("Steering"), sb::Color::yellow()) << "a later visit shows the stored choice";
}

TEST_F(MainMenuTest, ShowsThePersistedBalancesEveryFrame) {
  GameRun& g = visit();
  EXPECT_EQ(g.play.text("MainMenuCanvas/MenuPanel/TopBar/Coins"), "0");
  EXPECT_EQ(g.play.text("MainMenuCanvas/MenuPanel/TopBar/Cash"), "0");
  g.prefs().setInt("coins", 1250);
  g.prefs().setInt("cash", 7);
  // The wallet gets a different amount on purpose: the label must read 1250 from the preferences,
  // not 99 from here.
  g.engine.service<sb::Wallet>().setFunds("coins", 99);
  g.play.runFrames(1);
  EXPECT_EQ(g.play.text("MainMenuCanvas/MenuPanel/TopBar/Coins"), "1250");
  EXPECT_EQ(g.play.text("MainMenuCanvas/MenuPanel/TopBar/Cash"), "7");
}

TEST_F(MainMenuTest, RewardsRaiseTheWalletNotTheShownBalances) {
  GameRun& g = visit();
  MainMenu* menu = g.engine.findObjectOfType<MainMenu>();
  // Over the three calls the wallet must gain kAdCoins once and kAdCash once, not once per call.
  for (int ad : {1, 2, 3}) menu->Ad(ad);
  EXPECT_EQ(g.engine.service<sb::Wallet>().getFunds("coins"), MainMenu::kAdCoins);
  EXPECT_EQ(g.engine.service<sb::Wallet>().getFunds("cash"), MainMenu::kAdCash);
  g.play.runFrames(1);
  EXPECT_EQ(g.play.text("MainMenuCanvas/MenuPanel/TopBar/Coins"), "0");
}

TEST_F(MainMenuTest, LinksExitAndPlay) {
  GameRun& g = visit();
  // The menu is opened again after the link is set, so that the scene is built with the publisher
  // page in place.
  g.engine.service<game::ScreenLinkSettings>().links.publisherPage = "https://publisher.test/";
  g.open("MainMenu");
  ASSERT_TRUE(g.play.press("MainMenuCanvas/MenuPanel/Rate"));
  ASSERT_TRUE(g.play.press("MainMenuCanvas/MenuPanel/More"));
  ASSERT_TRUE(g.play.press("MainMenuCanvas/MoreGames/AllGames"));
  ASSERT_TRUE(g.play.press("MainMenuCanvas/MoreGames/Close"));
  // The whole list is compared, in order: Rate adds the first link and AllGames the second, so
  // pressing More or Close must add none. GameRun installs an empty link opener, so nothing is
  // really opened.
  EXPECT_EQ(g.engine.application().openedLinks(),
            (std::vector<std::string>{"market://details?id=" + g.engine.application().identifier,
                                      "https://publisher.test/"}));

  ASSERT_TRUE(g.play.press("MainMenuCanvas/MenuPanel/Exit"));
  ASSERT_TRUE(g.play.press("MainMenuCanvas/ExitPanel/No"));
  EXPECT_FALSE(g.play.shown("MainMenuCanvas/ExitPanel"));
  EXPECT_FALSE(g.engine.application().quitRequested());
  ASSERT_TRUE(g.play.press("MainMenuCanvas/MenuPanel/Exit"));
  ASSERT_TRUE(g.play.press("MainMenuCanvas/ExitPanel/Yes"));
  EXPECT_TRUE(g.engine.application().quitRequested());

  // Yes only records the wish to quit and the game keeps running with the panel open, so No has to
  // close it before Play can be pressed.
  ASSERT_TRUE(g.play.press("MainMenuCanvas/ExitPanel/No"));
  ASSERT_TRUE(g.play.press("MainMenuCanvas/MenuPanel/Play"));
  EXPECT_EQ(g.scene(), "Shop");
}

TEST_F(MainMenuTest, TheTutorialsOkLiesClearOfTheMenuAndPanelsHideWhatIsBehindThem) {
  GameRun& g = visit(false);
  auto rect = [&](const std::string& p) { return sb::RectTransform::of(*g.engine.find(p)).screenRect(); };
  const sb::Rect ok = rect("MainMenuCanvas/Tutorial/Ok");
  for (const char* b : {"Play", "Settings", "Rate", "More", "Exit"}) {
    const sb::Rect r = rect(std::string("MainMenuCanvas/MenuPanel/") + b);
    // Two rectangles are apart when one ends before the other begins on at least one axis. The
    // comparison is strict, so buttons that merely touch count as overlapping.
    EXPECT_TRUE(ok.xMax() < r.xMin() || r.xMax() < ok.xMin() || ok.yMax() < r.yMin() || r.yMax() < ok.yMin()) << b;
  }
  ASSERT_TRUE(g.play.press("MainMenuCanvas/Tutorial/Ok"));
  ASSERT_TRUE(g.play.press("MainMenuCanvas/MenuPanel/Settings"));
  EXPECT_EQ(g.engine.find(kSettings)->getComponent<sb::Image>()->color.a, 1.f) << "opaque";
}

}  // namespace
