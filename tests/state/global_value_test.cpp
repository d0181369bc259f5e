// Shared values over persisted keys: names and defaults.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/store/prefs.h"
#include "state/global_value.h"
#include "state/global_variables.h"

namespace {

// Checks the GlobalValue accessors against the raw preference keys, and that the GlobalVariables
// component outlives the scene that made it. The first two tests go through an accessor on one
// side and compare with plain values or direct key reads on the other, which pins down both
// defaults and key names. The last one switches between two small scenes and ticks the engine
// after each switch.
TEST(GlobalValue, AbsentKeysReadTheirDefaults) {
  sb::Engine engine;
  auto& p = engine.prefs();
  EXPECT_EQ(GlobalValue::CurrentCoinAmount(p), 0);
  EXPECT_EQ(GlobalValue::CurrentCashAmount(p), 0);
  EXPECT_EQ(GlobalValue::SelectedScene(p), "Game");
  EXPECT_EQ(GlobalValue::CurrentLevel(p), 1);
  EXPECT_EQ(p.getInt("CurrentLevel"), 0) << "a direct read without default gets 0";
}

TEST(GlobalValue, PropertiesWriteTheirKeysDirectly) {
  sb::Engine engine;
  auto& p = engine.prefs();
  GlobalValue::SetCurrentCoinAmount(p, 40);
  GlobalValue::SetSelectedMode(p, 2);
  GlobalValue::SetSelectedScene(p, "Hill Road");
  GlobalValue::SetCurrentLevel(p, 9);
  EXPECT_EQ(p.getInt("coins"), 40);
  EXPECT_EQ(p.getInt("SelectedMode"), 2);
  EXPECT_EQ(p.getString("SelectedSceneName"), "Hill Road");
  EXPECT_EQ(p.getInt("CurrentLevel"), 9);
}

TEST(GlobalVariables, RegistersItselfAndSurvivesLoads) {
  sb::Engine engine;
  // Scene B has no builder, so an instance found after it loads can only be the one created in A.
  engine.scenes().setBuildList({{"A",
                                 [](sb::Engine& e) {
                                   e.createObject("Globals").addComponent<GlobalVariables>();
                                 }},
                                {"B", nullptr}});
  engine.scenes().switchNow(0);
  engine.tick(1.0 / 60);
  ASSERT_TRUE(GlobalVariables::Instance);
  EXPECT_EQ(GlobalVariables::applicationID, "com.schoolbus.game");
  EXPECT_FALSE(GlobalVariables::removeAdsOwned);
  engine.scenes().loadScene("B");
  engine.tick(1.0 / 60);
  EXPECT_TRUE(GlobalVariables::Instance);
}

}  // namespace
