// The start-up scene: consent once, the bar, the privacy banner and the policy link.
#include <gtest/gtest.h>

#include "platform/audio/audio.h"
#include "scenes/screen_links.h"
#include "screens/screen_game.h"

namespace {

using screens_test::GameRun;

// Runs the start-up scene in engine time and checks which of its prompts is visible, what the
// buttons store and when the main menu follows. Consent comes first and holds back the loading
// bar; the policy banner is a separate prompt for players who have consented but not yet agreed to
// the policy. The answers live in the preferences isAccept and Policy, so tests of a second start
// run two games one after the other on the same folder.
TEST(StartScreenFirstStart, AsksForConsentBeforeTheBarRuns) {
  sb::test::TempFolder folder;
  GameRun game(folder.path());
  game.open("Start");
  EXPECT_TRUE(game.play.shown("StartCanvas/Consent"));
  EXPECT_FALSE(game.play.shown("StartCanvas/LoadingBar"));
  // Five seconds is longer than the two the bar needs at 0.5 per second, so a bar running unseen
  // behind the prompt would have left the scene by now.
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
    // The inner scope ends the first game before the second one opens the same folder, so the
    // second start depends only on what was stored there.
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
  // After 1.5 s the bar stands at 1.5 * 0.5 = 0.75, so the scene has not changed. The last quarter
  // takes another 0.5 s, inside the one second allowed below.
  EXPECT_EQ(second.scene(), "Start");
  EXPECT_TRUE(second.play.waitForScene("MainMenu", 1));
}

TEST(StartScreenPrompts, AskOneThingAtATime) {
  struct Case {
    int isAccept, policy;  // 0: absent
    bool consent, banner;
  };
  // Missing consent hides the banner whatever the policy value is. The banner appears only in the
  // third case, with consent stored and no policy answer.
  for (Case c : {Case{0, 0, true, false}, Case{0, 2, true, false}, Case{1, 0, false, true}, Case{1, 2, false, false}}) {
    SCOPED_TRACE(testing::Message() << "isAccept " << c.isAccept << ", Policy " << c.policy);
    sb::test::TempFolder folder;
    GameRun game(folder.path());
    // A zero leaves the key unwritten, so the case tests an absent preference and not a stored 0.
    if (c.isAccept) game.prefs().setInt("isAccept", c.isAccept);
    if (c.policy) game.prefs().setInt("Policy", c.policy);
    game.open("Start");
    EXPECT_EQ(game.play.shown("StartCanvas/Consent"), c.consent);
    EXPECT_EQ(game.play.shown("StartCanvas/PrivacyPanel"), c.banner);
  }
}

TEST(StartScreenPrivacy, TheConsentAgreesToThePolicySoNoBannerFollows) {
  sb::test::TempFolder folder;
  {
    GameRun first(folder.path());
    first.open("Start");
    ASSERT_TRUE(first.play.press("StartCanvas/Consent"));
    // The single press on Consent writes the same value 2 that the banner's Agree button writes,
    // which is why neither this run nor the next one shows the banner.
    EXPECT_EQ(first.prefs().getInt("Policy"), 2);
    EXPECT_FALSE(first.play.shown("StartCanvas/PrivacyPanel"));
  }
  GameRun second(folder.path());
  second.open("Start");
  EXPECT_FALSE(second.play.shown("StartCanvas/PrivacyPanel"));
}

/// Consent given by an earlier version that never asked for the policy: the banner asks on its own.
struct BannerAlone {
  // Declared before the game, so the folder exists when the game is built and is removed only
  // after the game has ended.
  sb::test::TempFolder folder;
  GameRun game{folder.path()};
  BannerAlone() {
    game.prefs().setInt("isAccept", 1);
    game.engine.service<game::ScreenLinkSettings>().links.privacyPolicy = "https://policy.test/p";
    game.open("Start");
  }
};

TEST(StartScreenPrivacy, ShowsTheBannerUntilAgreedAndLinksToThePolicy) {
  BannerAlone b;
  auto& game = b.game;
  EXPECT_TRUE(game.play.shown("StartCanvas/PrivacyPanel"));
  ASSERT_TRUE(game.play.press("StartCanvas/PrivacyPanel/Link"));
  // The policy can be reached from inside the banner and from a separate link on the canvas. Both
  // open the configured address, hence the two equal entries below.
  ASSERT_TRUE(game.play.press("StartCanvas/PolicyLink"));
  EXPECT_EQ(game.engine.application().openedLinks(),
            (std::vector<std::string>{"https://policy.test/p", "https://policy.test/p"}));
  ASSERT_TRUE(game.play.press("StartCanvas/PrivacyPanel/Agree"));
  EXPECT_EQ(game.prefs().getInt("Policy"), 2);
  EXPECT_FALSE(game.play.shown("StartCanvas/PrivacyPanel"));
}

TEST(StartScreenPrivacy, ExitQuitsTheGame) {
  BannerAlone b;
  ASSERT_TRUE(b.game.play.press("StartCanvas/PrivacyPanel/Exit"));
  EXPECT_TRUE(b.game.engine.application().quitRequested());
}

}  // namespace
