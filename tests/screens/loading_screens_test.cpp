// Loading bars that hold the next scene back, the mode router and the small helpers around them.
#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/core/builder.h"
#include "platform/core/engine.h"
#include "platform/harness/play_harness.h"
#include "platform/store/prefs.h"
#include "platform/ui/image.h"
#include "screens/fade_screen_handler.h"
#include "screens/faderanim.h"
#include "screens/loading_panel.h"
#include "screens/loading_scene.h"
#include "screens/loading_scene_loader.h"
#include "screens/my_sounnd.h"
#include "screens/never_sleep.h"
#include "screens/screen_game.h"

namespace {

/// Scene 0 carries a loading bar (or none); scene 1 follows it in build order; "Named" is opened by name.
struct LoadingBarTest : ::testing::Test {
  // Switching to scene 0 runs `first` before this returns, so the loading object exists by the
  // time a test steps its first frame. Calling it again starts over from "Loading", whichever
  // scene is open.
  void useBuildList(std::function<void(sb::Engine&)> first) {
    engine.scenes().setBuildList({{"Loading", std::move(first)}, {"Next", nullptr}, {"Named", nullptr}});
    engine.scenes().switchNow(0);
  }
  sb::Image& bar(sb::Engine& e) { return e.createObject("Bar").addComponent<sb::Image>(); }

  // Declared before `play`, which is built on this engine and has to be destroyed before it.
  sb::Engine engine;
  sb::PlayHarness play{engine};
};

TEST_F(LoadingBarTest, TheNextSceneAppearsOnlyOnceTheBarIsFull) {
  useBuildList([this](sb::Engine& e) {
    auto& screen = e.createObject("Loading").addComponent<LoadingScene>();
    screen.imgLoadingFill = &bar(e);
  });
  // 9.8 s and then 0.2 s more pin the moment the bar fills to the last fifth of a second before 10
  // s.
  play.runSeconds(9.8);
  EXPECT_EQ(play.sceneName(), "Loading") << "the scene loaded long ago, but the bar is not full";
  play.runSeconds(0.2);
  EXPECT_EQ(play.sceneName(), "Next");
  // Exactly one line: completion is reported once, not on every frame after the bar is full.
  EXPECT_EQ(engine.log().count("Loading Complete"), 1u);
}

TEST_F(LoadingBarTest, WithoutABarTheNextSceneOpensAtOnce) {
  useBuildList([](sb::Engine& e) { e.createObject("Loading").addComponent<LoadingScene>(); });
  play.runFrames(1);
  EXPECT_EQ(play.sceneName(), "Next");
}

TEST_F(LoadingBarTest, TheNamedSceneLoaderOpensItsSceneWhenFull) {
  struct Case {
    bool withBar;
    double opensBy;
  };
  // Both cases share the fixture's engine. The second pass begins with "Named" still open from the
  // first, and useBuildList takes it back to "Loading".
  for (Case c : {Case{true, 10.0}, Case{false, 0.1}}) {
    SCOPED_TRACE(c.withBar);
    // `c` is captured by value because the engine's build list keeps this builder after the loop
    // pass that made it has ended.
    useBuildList([this, c](sb::Engine& e) {
      auto& screen = e.createObject("Loading").addComponent<Loading>();
      screen.sceneName = "Named";
      if (c.withBar) screen.imgLoadingFill = &bar(e);
    });
    if (c.withBar) {
      play.runSeconds(9.8);
      EXPECT_EQ(play.sceneName(), "Loading");
    }
    EXPECT_TRUE(play.waitForScene("Named", c.opensBy));
  }
}

TEST(ModeRouter, OpensTheDrivingSceneOfTheStoredMode) {
  struct Case {
    const char* mode;
    const char* scene;
  };
  // No scene from the level list is stored here, so an empty or unknown mode has nothing to fall
  // back on and ends at the main menu.
  const Case cases[] = {{"City_Day", "Baked School Bus"},
                        {"City_Night", "Night"},
                        {"offRoad", "Hill Road"},
                        {"parkingMode", "Parking Scene"},
                        {"", "MainMenu"},
                        {"Helicopter", "MainMenu"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    sb::test::TempFolder folder;
    screens_test::GameRun game(folder.path());
    game.prefs().setString("Mode", c.mode);
    // The mode has to be stored before this call: open() builds the router's scene and runs one
    // frame, and the driving scene must be open by the end of it.
    game.open("Loading_Scene");
    EXPECT_EQ(game.scene(), c.scene);
  }
}

TEST(ModeRouter, WithNoDrivingModeTheSceneOfTheLevelListOpens) {
  struct Case {
    const char* mode;
    const char* listed;  ///< the scene the level list stored
    const char* scene;
    const char* modeAfter;  ///< what the driving scene reads as "Mode"
  };
  // A known mode wins over the listed scene, as the last row shows. Otherwise a listed driving
  // scene opens and "Mode" is rewritten to match it, so "Helicopter" with "Parking Scene" becomes
  // "parkingMode". A listed scene that is not a driving scene leads to the main menu and leaves
  // "Mode" as it was.
  const Case cases[] = {{"", "Baked School Bus", "Baked School Bus", "City_Day"},
                        {"", "Night", "Night", "City_Night"},
                        {"Helicopter", "Parking Scene", "Parking Scene", "parkingMode"},
                        {"", "CarWashMode", "MainMenu", ""},
                        {"", "MainScene_RampCar", "MainMenu", ""},
                        {"City_Night", "Baked School Bus", "Night", "City_Night"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " / " + c.listed);
    sb::test::TempFolder folder;
    screens_test::GameRun game(folder.path());
    game.prefs().setString("Mode", c.mode);
    game.prefs().setString("SelectedSceneName", c.listed);
    game.open("Loading_Scene");
    EXPECT_EQ(game.scene(), c.scene);
    EXPECT_EQ(game.prefs().getString("Mode"), c.modeAfter);
  }
}

TEST(ModeRouter, CarWashWaitsThenOpensTheMiniGame) {
  sb::test::TempFolder folder;
  screens_test::GameRun game(folder.path());
  game.prefs().setString("Mode", "carWash");
  // Here "carWash" is a key of its own, holding the mini-game's name; the line above uses the same
  // word as the value of "Mode".
  game.prefs().setString("carWash", "CarWashMode");
  game.open("Loading_Scene");
  // Still waiting at 4.9 s and gone within the next 0.2 s, so the delay is about 5 s.
  game.play.runSeconds(4.9);
  EXPECT_EQ(game.scene(), "Loading_Scene");
  EXPECT_TRUE(game.play.waitForScene("Splash", 0.2));
}

TEST(ScreenHelpers, KeepTheScreenOnWithOneSurvivingObject) {
  sb::Engine engine;
  engine.scenes().setBuildList({{"Start", [](sb::Engine& e) { e.createObject("Awake").addComponent<NeverSleep>(); }},
                                {"Other", nullptr}});
  engine.scenes().switchNow(0);
  EXPECT_EQ(engine.application().sleepTimeout, sb::SleepTimeout::NeverSleep);
  engine.scenes().switchNow(1);
  // The second visit to "Start" runs its builder again and adds another NeverSleep beside the one
  // that outlived the change to "Other". The frame that follows lets the extra one go before the
  // count.
  engine.scenes().switchNow(0);
  engine.tick(1.0 / 60);
  EXPECT_EQ(engine.findObjectsOfType<NeverSleep>().size(), 1u);
}

TEST(ScreenHelpers, LoadingOverlayGoesAfterSevenSeconds) {
  sb::Engine engine;
  sb::PlayHarness play(engine);
  // Time is frozen before the overlay appears; the overlay must set the scale back to 1 and still
  // leave on schedule, between 6.9 and 7.1 s.
  engine.time().setTimeScale(0);
  engine.createObject("Overlay").addComponent<loadingPanel>();
  play.runSeconds(6.9);
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.f);
  EXPECT_NE(engine.find("Overlay"), nullptr);
  play.runSeconds(0.2);
  EXPECT_EQ(engine.find("Overlay"), nullptr);
}

TEST(ScreenHelpers, ScreenMusicFollowsTheMusicSetting) {
  // -1 means that no setting is stored, which must give the default volume of 0.5. A stored 0 is a
  // real choice and must stay silent rather than fall back to that default.
  for (float setting : {-1.f, 0.f, 0.6f}) {
    SCOPED_TRACE(setting);
    sb::Engine engine;
    if (setting >= 0) engine.prefs().setFloat("GlobleSound", setting);
    sb::Object& o = engine.createObject("Music");
    auto& source = o.addComponent<sb::AudioSource>();
    o.addComponent<MySounnd>().music = &source;
    engine.tick(1.0 / 60);
    EXPECT_FLOAT_EQ(source.volume(), setting >= 0 ? setting : 0.5f);
  }
}

TEST(ScreenHelpers, FadeEndsHideTheirObject) {
  sb::Engine engine;
  auto& fade = engine.createObject("Fade").addComponent<FadeScreenHandler>();
  auto& fader = engine.createObject("Fader").addComponent<faderanim>();
  // The operations are called by name and no frame runs before the checks, so each object must be
  // inactive as soon as its call returns.
  EXPECT_TRUE(fade.call("False"));
  EXPECT_TRUE(fader.call("faderoff"));
  EXPECT_FALSE(fade.object().activeSelf());
  EXPECT_FALSE(fader.object().activeSelf());
}

}  // namespace
