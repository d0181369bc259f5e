// The start-up scene: consent once, the bar, the privacy banner and the policy link.
#include <gtest/gtest.h>

#include "platform/audio/audio.h"
#include "scenes/screen_links.h"
#include "screens/screen_game.h"

namespace {

using screens_test::GameRun;

TEST(StartScreenFirstStart, AsksForConsentBeforeTheBarRuns) {
  sb::test::TempFolder folder;
  GameRun game(folder.path());
  game.open("Start");
  EXPECT_TRUE(game.play.shown("StartCanvas/Consent"));
  EXPECT_FALSE(game.play.shown("StartCanvas/LoadingBar"));
  game.play.runSeconds(5);
  EXPECT_EQ(game.scene(), "Start") << "nothing moves on without consent";

  ASSERT_TRUE(game.play.press("StartCanvas/Consent"));
  EXPECT_EQ(game.prefs().getInt("isAccept"), 1);
  EXPECT_FALSE(game.play.shown("StartCanvas/Consent"));
  EXPECT_TRUE(game.play.shown("StartCanvas/LoadingBar"));
  EXPECT_TRUE(game.play.waitForScene("MainMenu", 3));
}

TEST(StartScreenSecondStart, RunsTheBarAtOnce) {
  sb::test::TempFolder folder;
  {
    GameRun first(folder.path());
    first.open("Start");
    ASSERT_TRUE(first.play.press("StartCanvas/Consent"));
  }
  GameRun second(folder.path());
  second.open("Start");
  EXPECT_FALSE(second.play.shown("StartCanvas/Consent"));
  EXPECT_TRUE(second.play.shown("StartCanvas/LoadingBar"));
  EXPECT_FLOAT_EQ(second.engine.service<sb::Audio>().volume(), 1.f);
  // The bar fills at 0.5 per second.
  second.play.runSeconds(1.5);
  EXPECT_EQ(second.scene(), "Start");
  EXPECT_TRUE(second.play.waitForScene("MainMenu", 1));
}

TEST(StartScreenPrivacy, ShowsTheBannerUntilAgreedAndLinksToThePolicy) {
  sb::test::TempFolder folder;
  {
    GameRun first(folder.path());
    first.engine.service<game::ScreenLinkSettings>().links.privacyPolicy = "https://policy.test/p";
    first.open("Start");
    EXPECT_TRUE(first.play.shown("StartCanvas/PrivacyPanel"));
    ASSERT_TRUE(first.play.press("StartCanvas/PrivacyPanel/Link"));
    ASSERT_TRUE(first.play.press("StartCanvas/PolicyLink"));
    EXPECT_EQ(first.engine.application().openedLinks(),
              (std::vector<std::string>{"https://policy.test/p", "https://policy.test/p"}));
    ASSERT_TRUE(first.play.press("StartCanvas/PrivacyPanel/Agree"));
    EXPECT_EQ(first.prefs().getInt("Policy"), 2);
    EXPECT_FALSE(first.play.shown("StartCanvas/PrivacyPanel"));
  }
  GameRun second(folder.path());
  second.open("Start");
  EXPECT_FALSE(second.play.shown("StartCanvas/PrivacyPanel"));
}

TEST(StartScreenPrivacy, ExitQuitsTheGame) {
  sb::test::TempFolder folder;
  GameRun game(folder.path());
  game.open("Start");
  ASSERT_TRUE(game.play.press("StartCanvas/PrivacyPanel/Exit"));
  EXPECT_TRUE(game.engine.application().quitRequested());
}

}  // namespace
