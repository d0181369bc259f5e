// The built showroom, played through the pointer and keys: from the main menu to a bought, painted bus and
// a mode, and Escape on each of its screens.
#include <gtest/gtest.h>

#include <string>

#include "garage/in_app_manager.h"
#include "platform/core/engine.h"
#include "platform/harness/play_harness.h"
#include "platform/render/material.h"
#include "platform/sdk/wallet.h"
#include "platform/store/prefs.h"
#include "scenes/build_list.h"

namespace {

constexpr const char* kScreen = "ShowroomCanvas/InappPanel/InnerInap/";

// Every test gets its own engine, declared before the harness that refers to it. The constructor
// opens no scene, which lets a test set coins and preferences before it calls openShowroom.
struct ShowroomScene : ::testing::Test {
  sb::Engine engine;
  sb::PlayHarness play{engine};
  ShowroomScene() {
    // Links are swallowed, so a test run never opens one.
    engine.application().setLinkOpener([](const std::string&) {});
    engine.scenes().setBuildList(game::buildList());
    engine.prefs().setInt("FirsttimeMenu", 1);
  }
  // Goes in through the main menu's button and not straight to the scene, so that way in is tested
  // as well. It returns void because GoogleTest's ASSERT macros need that, and a failed one ends
  // this helper alone.
  void openShowroom() {
    engine.scenes().switchNow(engine.scenes().buildIndexOf("MainMenu"));
    play.runFrames(2);
    ASSERT_TRUE(play.press("MainMenuCanvas/MenuPanel/Showroom"));
    ASSERT_TRUE(play.waitForScene("Showroom", 2));
    play.runFrames(2);
  }
  std::string at(const char* control) { return std::string(kScreen) + control; }
  // The key is held for one frame's time, so that a call counts as one press and closes one
  // screen.
  void escape() { play.holdKey(sb::Key::Escape, sb::PlayHarness::kFrameSeconds); }
  sb::Wallet& wallet() { return engine.service<sb::Wallet>(); }
};

TEST_F(ShowroomScene, APlayerBuysABusAndAColourThenChoosesAMode) {
  // The bus takes 1500 and the colour 500, so the balance goes from 2200 to 700 and then to 200.
  wallet().setFunds("coins", 2200);
  openShowroom();
  ASSERT_TRUE(play.shown("ShowroomCanvas/Tutorial"));
  ASSERT_TRUE(play.press("ShowroomCanvas/Tutorial/Ok"));
  ASSERT_TRUE(play.press(at("vehicles/Thumb1")));
  EXPECT_TRUE(play.shown(at("Lock")));
  ASSERT_TRUE(play.press(at("Buy")));
  EXPECT_EQ(wallet().getFunds("coins"), 700);
  EXPECT_EQ(engine.prefs().getInt("CarPurchase1"), 1);
  EXPECT_FALSE(play.shown(at("Lock")));

  ASSERT_TRUE(play.press(at("Paint")));
  play.runSeconds(1.6);
  ASSERT_TRUE(play.press("ShowroomCanvas/colorPanel/Custom"));
  // A strong colour from the picker's square: right for saturation, high for value.
  const sb::Vector2 square = play.screenCentreOf("ShowroomCanvas/colorPanel/Picker/Square");
  ASSERT_TRUE(play.drag(square, square + sb::Vector2{60, 60}, 0.3));
  // This is a copy taken before the purchase, from the entry of the bus chosen with Thumb1. The
  // saved components are compared with it later, which ties what is stored to what the player saw.
  const sb::Color picked = InAppManager::ins->Obj[1].Vehicle_material->color;
  EXPECT_NE(picked, sb::Color::white()) << "the bus wears the colour as it is chosen";
  ASSERT_TRUE(play.press("ShowroomCanvas/colorPanel/Buy"));
  ASSERT_TRUE(play.shown("ShowroomCanvas/buysuccess"));
  EXPECT_EQ(wallet().getFunds("coins"), 200);
  ASSERT_TRUE(play.press("ShowroomCanvas/buysuccess/Ok"));
  ASSERT_TRUE(play.press("ShowroomCanvas/colorPanel/Close"));
  play.runSeconds(1.6);
  EXPECT_EQ(engine.prefs().getInt("Shader1"), 2);
  // The colour is stored one component to a key, and each key begins with the bus's index.
  EXPECT_FLOAT_EQ(engine.prefs().getFloat("1color_r"), picked.r);
  EXPECT_FLOAT_EQ(engine.prefs().getFloat("1color_b"), picked.b);

  ASSERT_TRUE(play.press(at("Select")));
  play.runSeconds(1.6);
  // The driver screen of the same scene: a driver chosen, then the modes.
  ASSERT_TRUE(play.shown("ShowroomCanvas/customization/Character_Panel"));
  EXPECT_FALSE(play.shown("ShowroomCanvas/ModesScreen")) << "the modes come once a driver is chosen";
  ASSERT_TRUE(play.press("ShowroomCanvas/customization/Character_Panel/Next"));
  ASSERT_TRUE(play.press("ShowroomCanvas/customization/Character_Panel/Select"));
  EXPECT_EQ(engine.prefs().getInt("chracterActivePlayer"), 1);
  ASSERT_TRUE(play.press("ShowroomCanvas/ModesScreen/Modes/City_Night"));
  ASSERT_TRUE(play.waitForScene("LevelSelection", 1));
  EXPECT_EQ(engine.prefs().getInt("CurrentVehicleIndex"), 1);
  // The stored mode is the same text as the name of the control that was pressed.
  EXPECT_EQ(engine.prefs().getString("Mode"), "City_Night");
}

TEST_F(ShowroomScene, TooFewCoinsOnlyWarns) {
  // Far below the 1500 that this bus costs in the test above.
  wallet().setFunds("coins", 100);
  openShowroom();
  ASSERT_TRUE(play.press("ShowroomCanvas/Tutorial/Ok"));
  // Reaches bus 1 by the arrow, where the test above uses its thumbnail.
  ASSERT_TRUE(play.press(at("Next")));
  ASSERT_TRUE(play.press(at("Buy")));
  EXPECT_EQ(play.text("ShowroomCanvas/WarnPanel/WarnText"), "You don't have enough coins");
  // A press reports false when the control cannot be reached, so the notice has to be dismissed
  // before anything else.
  EXPECT_FALSE(play.press(at("Next"))) << "the notice stops presses behind it";
  ASSERT_TRUE(play.press("ShowroomCanvas/WarnPanel/Ok"));
  EXPECT_EQ(wallet().getFunds("coins"), 100);
  EXPECT_EQ(engine.prefs().getInt("CarPurchase1"), 0);
  EXPECT_TRUE(play.shown(at("Lock")));
}

TEST_F(ShowroomScene, EscapeClosesWhatIsOpenThenLeavesForTheMainMenu) {
  // Marks the shop as visited before it opens. The explanation is then not in the way, and Paint
  // can be pressed at once.
  engine.prefs().setInt("FirstimeShop", 1);
  openShowroom();
  ASSERT_TRUE(play.press(at("Paint")));
  // Escape follows with no time run in between, so it has to close a panel that was opened only a
  // moment before.
  escape();
  EXPECT_FALSE(play.shown("ShowroomCanvas/colorPanel"));
  EXPECT_EQ(play.sceneName(), "Showroom");
  ASSERT_TRUE(play.press(at("Select")));
  escape();
  EXPECT_FALSE(play.shown("ShowroomCanvas/characters"));
  EXPECT_TRUE(play.shown(at("Select")));
  EXPECT_EQ(play.sceneName(), "Showroom");
  // Nothing is open over the buses now, so this press leaves the scene.
  escape();
  EXPECT_TRUE(play.waitForScene("MainMenu", 1));
}

}  // namespace
