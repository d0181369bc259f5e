// The car wash's screens around the wash, played through the pointer: the star count-up, the daily reward's
// streak, the congratulation after a wash, the carousel's ends, and the sound and music switches.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "carwash/_2d_game_data.h"
#include "carwash/_2d_shop.h"
#include "carwash/items_slider.h"
#include "carwash/menu_manager.h"
#include "carwash/sound_manager.h"
#include "menu_game.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace {

using wash_test::day;
using wash_test::MenuGame;

TEST(StarCountUp, StartsOnTheOldValueRisesInFifthsAndEndsExactlyOnTheSum) {
  struct Case {
    int value, val;
  };
  // Nothing to add, the smallest sum, and a sum large enough for its fifths to be told apart.
  for (Case c : {Case{40, 0}, Case{40, 1}, Case{40, 100}}) {
    SCOPED_TRACE(c.val);
    sb::test::TempFolder folder;
    MenuGame game(folder.path());
    auto& shop = game.engine.createObject("_2DShop").addComponent<_2DShop>();
    auto& label = game.engine.createObject("Label").addComponent<sb::Text>();
    shop.txtFields = {sb::Ref<sb::Text>(label)};
    shop.AnimiranjeDodavanjaVrednosti(c.value, c.val, "");
    // Read before a frame has run, so the first entry is what the call itself wrote into the
    // label.
    std::vector<int> shown{std::stoi(label.text)};
    // 300 frames are 5 s at 60 Hz. Repeated values are dropped, so the list holds just the
    // changes, in order.
    for (int frame = 0; frame < 300; ++frame) {
      game.play.runFrames(1);
      if (std::stoi(label.text) != shown.back()) shown.push_back(std::stoi(label.text));
    }
    EXPECT_EQ(shown.front(), c.value) << "the labels first show the start value";
    EXPECT_EQ(shown.back(), c.value + c.val);
    if (c.val == 0) {
      EXPECT_EQ(shown.size(), 1u);
    }
    if (c.val == 1) {
      EXPECT_EQ(shown, (std::vector<int>{40, 41}));
    }
    if (c.val == 100) {
      ASSERT_GE(shown.size(), 5u);
      // A fifth of 100 is 20, and 17 to 22 leaves room for rounding. The loop stops before the
      // last entry, because the closing step may be whatever is left to the sum; with five entries
      // it checks three steps.
      for (std::size_t i = 1; i + 1 < shown.size(); ++i) {
        const int step = shown[i] - shown[i - 1];
        EXPECT_TRUE(step >= 17 && step <= 22) << "step " << step;
      }
    }
  }
}

// With txtFields left empty the call must get through a whole second of frames, and the start
// value and the amount must still be the ones passed in.
TEST(StarCountUp, WithoutLabelsWritesNothing) {
  sb::test::TempFolder folder;
  MenuGame game(folder.path());
  auto& shop = game.engine.createObject("_2DShop").addComponent<_2DShop>();
  shop.AnimiranjeDodavanjaVrednosti(5, 10, "");
  game.play.runSeconds(1);
  EXPECT_EQ(shop.StartVal, 5);
  EXPECT_EQ(shop.ValToAdd, 10);
}

/// The home screen's first visit as the player sees it, from the splash.
TEST(HomeScreen, TheDailyRewardFollowsTheStreakByLocalDate) {
  struct Case {
    const char* what;
    bool lastVisitKnown;
    LocalDateTime lastVisit;
    int streak;   // "LevelReward" before the visit
    int offered;  // streak day offered, 0 for none
  };
  // A fixed day keeps the cases independent of the machine's calendar; the month's gap also
  // crosses a year's end.
  const LocalDateTime today = day(2027, 1, 10);
  // A visit the day before raises the streak by one (2 gives 3), a longer gap restarts it at 1,
  // and day 6 wraps round to 1.
  for (Case c :
       {Case{"the first ever entry", false, {}, 0, 1}, Case{"the next day", true, day(2027, 1, 9), 2, 3},
        Case{"a day skipped", true, day(2027, 1, 8), 3, 1},
        Case{"the same day", true, day(2027, 1, 10), 2, 0}, Case{"after day 6", true, day(2027, 1, 9), 6, 1},
        Case{"a month's gap", true, day(2026, 12, 1), 4, 1}}) {
    SCOPED_TRACE(c.what);
    sb::test::TempFolder folder;
    MenuGame game(folder.path());
    // Set after the game is built, because its constructor resets the statics and would wipe an
    // earlier clock.
    LocalDateTime::clock = [today] { return today; };
    // For the first ever entry nothing is written, so the screen meets a folder without a visit or
    // a streak.
    if (c.lastVisitKnown) {
      game.prefs().setString("VremeIzlaska", c.lastVisit.text());
      game.prefs().setInt("LevelReward", c.streak);
    }
    game.open("Splash");
    ASSERT_TRUE(game.play.waitForScene("MainScene", 2));
    if (!c.lastVisitKnown) {
      EXPECT_EQ(game.prefs().getInt("appStartedNumber"), 1);
    }
    game.play.runSeconds(1);
    if (c.offered == 0) {
      EXPECT_FALSE(game.play.shown("Canvas/DailyReward"));
      EXPECT_EQ(game.prefs().getInt("LevelReward"), c.streak)
          << "nothing changes on the day of the last reward";
      continue;
    }
    ASSERT_TRUE(game.play.shown("Canvas/DailyReward"));
    EXPECT_EQ(MenuManager::activeMenu, "DailyReward");
    EXPECT_EQ(game.text("Canvas/DailyReward/AnimationHolder/Body/Days/Day1/NumberText"), "10");
    EXPECT_EQ(game.text("Canvas/DailyReward/AnimationHolder/Body/Days/Day6/NumberText"), "60");
    // The days up to the offered one carry their image: for offer 3, days 1 to 3 show it and days
    // 4 to 6 do not.
    for (int d = 1; d <= 6; ++d)
      EXPECT_EQ(
          game.play.shown("Canvas/DailyReward/AnimationHolder/Body/Days/Day" + std::to_string(d) + "/Image"),
          d <= c.offered);
    game.play.runSeconds(1);
    ASSERT_TRUE(game.play.press("Canvas/DailyReward/AnimationHolder/Body/Collect"));
    // Ten stars a day of the streak, so day 3 gives 30. The folder is new, so the total starts at
    // 0 and equals the reward.
    const int amount = 10 * c.offered;
    EXPECT_EQ(_2DGameData::TotalStars, amount);
    // The stored total is encoded, so it is decoded before the comparison. These checks come
    // before the wait below: the reward has to be saved on the press, not when the label has
    // finished counting.
    EXPECT_EQ(star_code::decode(game.prefs().getString("Data1")), amount);
    EXPECT_EQ(game.prefs().getInt("LevelReward"), c.offered);
    EXPECT_EQ(game.prefs().getString("VremeIzlaska"), today.text());
    // The label is read while the pop-up is still there; the longer wait that follows then lets it
    // close.
    game.play.runSeconds(0.95);
    EXPECT_EQ(game.text("Canvas/DailyReward/AnimationHolder/Body/CoinsHolder/AnimationHolder/Text"),
              std::to_string(amount))
        << "the star label counted up to the new total";
    game.play.runSeconds(1.5);
    EXPECT_FALSE(game.play.shown("Canvas/DailyReward"));
    EXPECT_EQ(MenuManager::activeMenu, "");
  }
}

TEST(HomeScreen, TheRatingRequestComesOnTheSixthEntryInsteadOfTheRewardAndOnlyUntilAnswered) {
  sb::test::TempFolder folder;
  {
    MenuGame game(folder.path());
    // Five earlier entries are stored, so opening the splash makes this the sixth; the count then
    // starts over from 0, as checked below.
    game.prefs().setInt("appStartedNumber", 5);
    game.open("Splash");
    ASSERT_TRUE(game.play.waitForScene("MainScene", 2));
    game.play.runSeconds(1.5);
    EXPECT_TRUE(game.play.shown("Canvas/PopUpRate"));
    EXPECT_FALSE(game.play.shown("Canvas/DailyReward")) << "at most one pop-up, the rating request first";
    EXPECT_EQ(game.prefs().getInt("appStartedNumber"), 0);
    ASSERT_TRUE(game.play.press("Canvas/PopUpRate/AnimationHolder/Body/ContentHolder/StarsHolder/StarBG5"));
    // The test game's link opener does nothing, so the opened page is seen in the recorded list
    // alone.
    EXPECT_EQ(game.engine.application().openedLinks().size(), 1u) << "five stars open the store page";
    game.play.runSeconds(1.5);
    EXPECT_FALSE(game.play.shown("Canvas/PopUpRate"));
    EXPECT_EQ(game.prefs().getInt("alreadyRated"), 1);
  }
  // The first game was closed by the end of its block, which matters because both would share the
  // same statics. This one starts on the same folder and finds the stored answer.
  MenuGame again(folder.path());
  // The count is put past the sixth entry, so too few entries cannot be the reason why no request
  // shows.
  again.prefs().setInt("appStartedNumber", 9);
  again.open("MainScene");
  again.play.runSeconds(1.5);
  EXPECT_FALSE(again.play.shown("Canvas/PopUpRate"));
}

TEST(SelectCar, AfterAWashTheOldTotalThenTheCongratulationThenTheCountUpAndNextTimeTheTotalAtOnce) {
  sb::test::TempFolder folder;
  MenuGame game(folder.path());
  // Init loads the total from the preferences, so the values of the finished wash are set after
  // it.
  _2DGameData::Init(game.prefs(), game.engine.log());
  _2DGameData::TotalStars = 123;
  _2DGameData::CollectedStars = 23;
  game.open("SelectCar");
  // The total already contains the wash: 123 - 23 = 100 is the old value shown first.
  EXPECT_EQ(game.text("Canvas/StarsPill/Stars"), "100");
  game.play.runSeconds(1.1);
  EXPECT_EQ(game.text("Canvas/PopUpCongrats/AnimationHolder/Body/txtCollectedStars"),
            "YOU HAVE WON\n23 STARS!");
  EXPECT_TRUE(game.play.shown("Canvas/PopUpCongrats"));
  EXPECT_EQ(game.text("Canvas/StarsPill/Stars"), "100");
  // Together with the wait above this is 2.7 s after opening. The exact number on the way is left
  // open; it just has to have moved off 100.
  game.play.runSeconds(1.6);
  EXPECT_NE(game.text("Canvas/StarsPill/Stars"), "100") << "counting";
  game.play.runSeconds(1);
  EXPECT_EQ(game.text("Canvas/StarsPill/Stars"), "123");
  // Clearing the collected stars is what lets the second visit below show 123 at once, without a
  // congratulation.
  EXPECT_EQ(_2DGameData::CollectedStars, 0);
  ASSERT_TRUE(game.play.press("Canvas/PopUpCongrats/AnimationHolder/Body/OK"));
  game.play.runSeconds(0.5);
  EXPECT_FALSE(game.play.shown("Canvas/PopUpCongrats"));

  game.open("SelectCar");
  EXPECT_EQ(game.text("Canvas/StarsPill/Stars"), "123");
  game.play.runSeconds(2);
  EXPECT_FALSE(game.play.shown("Canvas/PopUpCongrats"));
}

/// Presses at `from`, moves by `dx` pixels in steps, and returns the furthest x the middle panel reached.
float swipe(MenuGame& game, sb::Vector2 from, float dx, float& least) {
  auto* slider = game.engine.findObjectOfType<ItemsSlider>();
  float most = -1e9f;
  // Set afresh on each call, so what the caller's variable held from an earlier swipe does not
  // matter.
  least = 1e9f;
  auto look = [&] {
    // The panel is asked for anew at every look, because a swipe can change which one is current.
    const float x = slider->currentPanel()->transform().position().x;
    most = std::max(most, x), least = std::min(least, x);
  };
  // The pointer is moved a frame before the button goes down, so the press begins at `from` and
  // the jump from its last place is not taken for a drag.
  game.engine.input().setPointerPosition(from);
  game.play.runFrames(1);
  game.engine.input().setPointerButton(0, true);
  game.play.runFrames(1);
  // Twenty steps of one frame each: for dx = 600 that is 30 pixels a frame, ending exactly at
  // from.x + 600.
  for (int i = 1; i <= 20; ++i) {
    game.engine.input().setPointerPosition({from.x + dx * static_cast<float>(i) / 20, from.y});
    game.play.runFrames(1);
    look();
  }
  game.engine.input().setPointerButton(0, false);
  // Looking goes on for 60 frames after the release, so an overshoot while the panel settles
  // counts too.
  for (int i = 0; i < 60; ++i) game.play.runFrames(1), look();
  return most;
}

TEST(SelectCar, TheCarouselStopsAtItsEndsStepsBetweenAndATapWashesTheVehicleInTheMiddle) {
  sb::test::TempFolder folder;
  MenuGame game(folder.path());
  game.open("SelectCar");
  game.play.runSeconds(1.2);
  auto* slider = game.engine.findObjectOfType<ItemsSlider>();
  ASSERT_TRUE(slider);
  const sb::Vector2 middle{640, 330};
  float least = 0;
  // The extremes include the drag itself, so this checks the limit while the finger pulls, and the
  // lines below check the place after the release.
  EXPECT_LE(swipe(game, middle, 600, least), 1.001f)
      << "the first vehicle is not pulled further right than x = 1";
  EXPECT_EQ(ItemsSlider::ActiveItemNo, 1);
  EXPECT_FALSE(slider->Prev->isPressable());
  EXPECT_TRUE(slider->Next->isPressable());
  EXPECT_FLOAT_EQ(slider->currentPanel()->transform().position().x, 0) << "snapped back";

  swipe(game, middle, -300, least);
  EXPECT_EQ(ItemsSlider::ActiveItemNo, 2) << "a swipe to the left brings the next vehicle";
  EXPECT_EQ(game.text("Canvas/CarName"), "POLICE CAR");
  EXPECT_TRUE(slider->Prev->isPressable());

  // `i` is the number of the active vehicle before the press, so 20 presses lead from 2 to 22; a
  // failure prints where it stuck.
  for (int i = 2; i < 22; ++i) {
    ASSERT_TRUE(game.play.press("Canvas/Next")) << i;
    game.play.runSeconds(0.5);
  }
  EXPECT_EQ(ItemsSlider::ActiveItemNo, 22);
  EXPECT_FALSE(slider->Next->isPressable());
  swipe(game, middle, -600, least);
  EXPECT_GE(least, -1.001f) << "the last vehicle is not pulled further left than x = -1";
  EXPECT_EQ(ItemsSlider::ActiveItemNo, 22);

  ASSERT_TRUE(game.play.press("Canvas/Prev"));
  game.play.runSeconds(0.5);
  EXPECT_EQ(game.text("Canvas/CarName"), "BIPLANE");
  // Down and up at one spot without a move between is what tells a tap from a swipe.
  game.engine.input().setPointerPosition(middle);
  game.play.runFrames(1);
  game.engine.input().setPointerButton(0, true);
  game.play.runFrames(1);
  game.engine.input().setPointerButton(0, false);
  ASSERT_TRUE(game.play.waitForScene("Gameplay", 2)) << "a tap opens the wash of the vehicle in the middle";
  // Prev led from 22 to 21, and the tap must keep that choice for the wash scene.
  EXPECT_EQ(ItemsSlider::ActiveItemNo, 21);
}

TEST(SoundSettings, SoundOffSilencesEveryEffectWhileTheMusicGoesOnAndBothSurviveARestart) {
  sb::test::TempFolder folder;
  {
    MenuGame game(folder.path());
    game.open("MainScene");
    game.play.runSeconds(2);
    // On a fresh folder the reward may open over the home screen; it is collected first so that
    // the settings button can be pressed.
    if (game.play.shown("Canvas/DailyReward")) {
      ASSERT_TRUE(game.play.press("Canvas/DailyReward/AnimationHolder/Body/Collect"));
      game.play.runSeconds(2);
    }
    SoundManager& player = *SoundManager::Instance;
    ASSERT_TRUE(player.music() && player.music()->isPlaying());
    ASSERT_TRUE(game.play.press("Canvas/btnSettings"));
    game.play.runSeconds(0.5);
    ASSERT_TRUE(game.play.press("Canvas/PopUpSettings/AnimationHolder/Body/SoundOnOffButton"));
    EXPECT_TRUE(game.play.shown("Canvas/PopUpSettings/AnimationHolder/Body/SoundOnOffButton/SoundOnOff"));
    // The default of 1 makes a key that was not written fail here, where a plain 0 would pass
    // unnoticed.
    EXPECT_EQ(game.prefs().getInt("SoundOn", 1), 0);

    // Sources still sounding from the presses above are stopped, so what plays below was started
    // by the calls that follow.
    for (sb::Object* child : player.object().children())
      if (auto* s = child->getComponent<sb::AudioSource>()) s->stop();
    player.Play_Sound("WaterHose");
    player.Play_ButtonClick();
    player.Play_PopUpShow(0);
    player.Play_PopUpHide(0);
    player.Play_Error();
    player.Play_TaskCompleted();
    player.Play_CarDrive();
    game.play.runFrames(2);
    for (sb::Object* child : player.object().children()) {
      if (auto* s = child->getComponent<sb::AudioSource>()) {
        // Silence may come either way: the effect was not started, or it runs muted.
        EXPECT_TRUE(!s->isPlaying() || s->mute) << child->name() << " is heard";
      }
    }
    EXPECT_TRUE(player.music()->isPlaying()) << "the music switch is its own";
    EXPECT_FALSE(player.music()->mute);

    ASSERT_TRUE(game.play.press("Canvas/PopUpSettings/AnimationHolder/Body/MusicOnOffButton"));
    game.play.runSeconds(0.5);
    EXPECT_FALSE(player.music()->isPlaying()) << "faded out";
    // The fade lowers the volume to stop the music; were it left there, switching the music on
    // again would be inaudible.
    EXPECT_GT(player.music()->volume(), 0.3f) << "its volume is back for the next time";
    EXPECT_EQ(game.prefs().getInt("MusicOn", 1), 0);
  }
  // A new game on the same folder, with the statics reset between: the switches can come from the
  // stored preferences alone.
  MenuGame again(folder.path());
  again.open("MainScene");
  again.play.runSeconds(0.5);
  EXPECT_EQ(SoundManager::soundOn, 0);
  EXPECT_FALSE(SoundManager::Instance->music()->isPlaying());
  EXPECT_TRUE(SoundManager::Instance->source("ButtonClick")->mute);
}

TEST(HomeScreen, EscapeClosesThePopUpFirstAndThenLeavesTheMiniGameForTheStartUpScene) {
  sb::test::TempFolder folder;
  MenuGame game(folder.path());
  game.open("MainScene");
  game.play.runSeconds(2);
  ASSERT_TRUE(game.play.shown("Canvas/DailyReward"));
  // Held for a single frame, so it counts as one press and cannot close the pop-up and leave the
  // scene at once.
  game.play.holdKey(sb::Key::Escape, sb::PlayHarness::kFrameSeconds);
  game.play.runSeconds(2.5);
  EXPECT_FALSE(game.play.shown("Canvas/DailyReward"));
  // The first entry offers day 1, worth 10 stars.
  EXPECT_EQ(_2DGameData::TotalStars, 10) << "backing out of the reward still hands it over";
  EXPECT_EQ(game.scene(), "MainScene");
  game.play.holdKey(sb::Key::Escape, sb::PlayHarness::kFrameSeconds);
  ASSERT_TRUE(game.play.waitForScene("Start", 1));
  game.play.runFrames(2);
  EXPECT_FALSE(SoundManager::Instance) << "the mini-game's survivors go with it";
  EXPECT_FALSE(_2DShop::Instance);
}

TEST(Splash, EscapeLeavesTheMiniGameBeforeTheHomeScreenOpens) {
  sb::test::TempFolder folder;
  MenuGame game(folder.path());
  game.open("Splash");
  game.play.holdKey(sb::Key::Escape, sb::PlayHarness::kFrameSeconds);
  EXPECT_TRUE(game.play.waitForScene("Start", 0.5));
  // The wait runs on past the moment the splash would have opened the home screen, so a load still
  // pending would show.
  game.play.runSeconds(1.5);
  EXPECT_EQ(game.scene(), "Start") << "the splash's bar no longer opens the home screen";
}

// Two cases of the same key: with no pop-up open it leads home; with the settings open it closes
// them and the scene stays.
TEST(SelectCar, EscapeAndBackLeadToTheHomeScreen) {
  sb::test::TempFolder folder;
  MenuGame game(folder.path());
  game.open("SelectCar");
  game.play.runSeconds(1.2);
  game.play.holdKey(sb::Key::Escape, sb::PlayHarness::kFrameSeconds);
  EXPECT_TRUE(game.play.waitForScene("MainScene", 1));
  game.play.runSeconds(1);
  game.open("SelectCar");
  game.play.runSeconds(1.2);
  ASSERT_TRUE(game.play.press("Canvas/btnSettings"));
  game.play.runSeconds(0.5);
  game.play.holdKey(sb::Key::Escape, sb::PlayHarness::kFrameSeconds);
  game.play.runSeconds(0.5);
  EXPECT_FALSE(game.play.shown("Canvas/PopUpSettings")) << "one press closes the pop-up";
  EXPECT_EQ(game.scene(), "SelectCar");
}

}  // namespace
