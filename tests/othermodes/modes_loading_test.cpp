// The other modes' loader: which scene the keys lead to, and the keys that scene then reads.
#include "othermodes/modes_loading.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/store/prefs.h"

namespace {

// Runs ModesLoading::route on a fresh engine for one row of keys at a time, then checks the
// returned scene, the caption and the keys left for that scene. With P_Type 1 the stunt scene
// needs a matching World: 1 opens it, 2 leads to MainMenu.
TEST(ModesLoading, TheKeysChooseFreeDriveTheLessonOrAStuntLevel) {
  struct Case {
    int freeMode, type, level, world;
    const char* scene;
    const char* what;
    int levelIndex;
  };
  for (Case c : {Case{1, 0, 4, 1, "FreeMode", "Free drive", 0}, Case{0, 2, 0, 1, "FreeMode", "Driving lesson", 0},
                 Case{0, 1, 3, 1, "MainScene_RampCar", "Stunt level 4", 3},
                 Case{0, 0, 0, 0, "MainMenu", "", 0}, Case{0, 1, 2, 2, "MainMenu", "", 0}}) {
    SCOPED_TRACE(c.scene + std::string(" ") + c.what);
    sb::Engine engine;
    sb::Prefs& prefs = engine.prefs();
    prefs.setInt("FreeMode", c.freeMode);
    prefs.setInt("P_Type", c.type);
    prefs.setInt("P_Level", c.level);
    prefs.setInt("World", c.world);
    // Starts as "?" so that the menu rows, which expect an empty text, fail unless route writes to
    // it.
    std::string what = "?";
    EXPECT_EQ(ModesLoading::route(prefs, what), c.scene);
    EXPECT_EQ(what, c.what);
    EXPECT_EQ(prefs.getInt("LevelIndex"), c.levelIndex);
    if (std::string(c.scene) == "MainScene_RampCar") {
      EXPECT_EQ(prefs.getString("Mode"), "rampMode");
      // P_Level counts from 0 and CurrentLevel from 1, so key 3 is stored as level 4.
      EXPECT_EQ(prefs.getInt("CurrentLevel"), c.level + 1);
      EXPECT_EQ(prefs.getInt("SelectedMode"), 5) << "the ramp's Continue opens the ramp's level list";
    }
  }
}

}  // namespace
