// End to end by the player's presses and drags: from the main menu into the showroom, a bus and a colour
// bought, Select, a driver dressed on the showroom's driver screen, a mode and a level, where that driver sits
// in the bus so dressed.
#include <gtest/gtest.h>

#include "driving/game_controller.h"
#include "garage/customization_fixture.h"
#include "garage/in_app_manager.h"

namespace {

using customization_test::GameOnFolder;

// The paths below end in a slash so that a control's name can be appended directly. Two of them
// are built from kDress, and constants in one source file are initialised from top to bottom, so
// kDress must stay above them.
const std::string kInner = "ShowroomCanvas/InappPanel/InnerInap/";
const std::string kDress = "ShowroomCanvas/customization/";
const std::string kDrivers = kDress + "Character_Panel/";
const std::string kWardrobe = kDress + "Customize_Panel/Wardrobe/";

TEST(ShowroomJourney, ABusAndColourBoughtThenADriverDressedWhoDrivesTheLevelSoDressed) {
  // Declared before the game that works in it, so it is destroyed after the game.
  sb::test::TempFolder folder;
  GameOnFolder game(folder.path());
  auto& play = game.play;
  game.prefs().setInt("FirsttimeMenu", 1);
  game.prefs().setInt("Tutorial_end", 1);
  // The balance can be followed by hand: 3000 less 1500 for the bus leaves 1500, less 500 for the
  // colour leaves 1000, and the outfit is then paid for from what remains.
  game.wallet().setFunds("coins", 3000);
  game.open("MainMenu");
  ASSERT_TRUE(game.press("MainMenuCanvas/MenuPanel/Showroom"));
  ASSERT_TRUE(play.waitForScene("Showroom", 2));
  play.runFrames(2);
  ASSERT_TRUE(game.press("ShowroomCanvas/Tutorial/Ok")) << "the first visit explains the showroom";

  ASSERT_TRUE(game.press(kInner + "vehicles/Thumb1"));
  ASSERT_TRUE(game.press(kInner + "Buy"));
  EXPECT_EQ(game.wallet().getFunds("coins"), 1500);
  EXPECT_FALSE(play.shown(kInner + "Lock")) << "the bought bus is unlocked on the spot";
  ASSERT_TRUE(game.press(kInner + "Paint"));
  play.runSeconds(1.6);
  ASSERT_TRUE(game.press("ShowroomCanvas/colorPanel/Custom"));
  const sb::Vector2 square = play.screenCentreOf("ShowroomCanvas/colorPanel/Picker/Square");
  // The drag ends 60 pixels right of and above the square's centre, so the colour bought is a
  // chosen one and not the picker's starting point.
  ASSERT_TRUE(play.drag(square, square + sb::Vector2{60, 60}, 0.3));
  ASSERT_TRUE(game.press("ShowroomCanvas/colorPanel/Buy"));
  ASSERT_TRUE(play.shown("ShowroomCanvas/buysuccess")) << "a bought colour is announced";
  EXPECT_EQ(game.wallet().getFunds("coins"), 1000);
  ASSERT_TRUE(game.press("ShowroomCanvas/buysuccess/Ok"));
  ASSERT_TRUE(game.press("ShowroomCanvas/colorPanel/Close"));
  play.runSeconds(1.6);
  // The 1 in the key is the index of the bus bought through Thumb1. It is read after the panel
  // closes, so the saved paint must survive closing.
  EXPECT_EQ(game.prefs().getInt("Shader1"), 2);

  ASSERT_TRUE(game.press(kInner + "Select"));
  play.runSeconds(1.6);
  ASSERT_TRUE(play.shown(kDrivers + "Next")) << "Select leads to the drivers";
  // One press of Next brings up driver 1, the index that the saved choice and the seated figure
  // are checked against further down.
  ASSERT_TRUE(game.press(kDrivers + "Next"));
  ASSERT_TRUE(game.press(kDrivers + "Customize"));
  play.runSeconds(0.2);
  ASSERT_TRUE(game.press(kWardrobe + "Categories/Hats"));
  // This hat and the glasses chosen next must turn up on the driver's head in the level as HatTop
  // hat and GlassesShades.
  ASSERT_TRUE(game.press(kWardrobe + "Items/3"));
  ASSERT_TRUE(game.press(kWardrobe + "Categories/Glasses"));
  ASSERT_TRUE(game.press(kWardrobe + "Items/2"));
  ASSERT_TRUE(game.press(kDress + "Customize_Panel/Cart"));
  ASSERT_TRUE(game.press(kDress + "Customize_Panel/CartPanel/CoinsBuy"));
  ASSERT_TRUE(game.press(kDress + "Customize_Panel/ConfirmPanel/Buy_button"));
  ASSERT_TRUE(play.shown(kDress + "successpanel")) << "a saved outfit is announced";
  ASSERT_TRUE(game.press(kDress + "successpanel/Ok"));
  ASSERT_TRUE(game.press(kDrivers + "Select"));
  EXPECT_EQ(game.prefs().getInt("chracterActivePlayer"), 1);

  ASSERT_TRUE(game.press("ShowroomCanvas/ModesScreen/Modes/City_Day"));
  ASSERT_TRUE(play.waitForScene("LevelSelection", 1));
  EXPECT_EQ(game.prefs().getInt("CurrentVehicleIndex"), 1);
  // A drag of 900 pixels to the right across the level list. Its own result is not checked; the
  // press on entry 1 that follows must succeed.
  play.drag({640, 300}, {1540, 300}, 0.5);
  ASSERT_TRUE(game.press("LevelCanvas/LevelList/Content/1"));
  ASSERT_TRUE(play.waitForScene("Baked School Bus", 10));
  play.runFrames(2);

  GameController* gc = GameController::ins.get();
  ASSERT_NE(gc, nullptr);
  sb::Object* bus = gc->currentBus();
  ASSERT_NE(bus, nullptr);
  sb::Object* seat = bus->findChild("Driver");
  ASSERT_NE(seat, nullptr);
  // All three drivers must exist under the seat and just number 1 may be active, so a level that
  // showed every driver, or the first by default, would fail.
  for (int c = 0; c < 3; ++c) {
    sb::Object* d = seat->findChild("Drivers/Driver " + std::to_string(c));
    ASSERT_NE(d, nullptr) << c;
    EXPECT_EQ(d->activeInHierarchy(), c == 1) << "the driver chosen in the showroom drives, driver " << c;
  }
  struct Part {
    const char* path;
    bool worn;
  };
  // Each worn part is paired with an unworn one of its kind, so the test fails both when the
  // outfit is lost and when every part is shown at once.
  for (Part p : {Part{"HatTop hat", true}, Part{"HatCap", false}, Part{"GlassesShades", true},
                 Part{"GlassesRound", false}}) {
    SCOPED_TRACE(p.path);
    sb::Object* o = seat->findChild(std::string("Drivers/Driver 1/Figure/Body/Head/") + p.path);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->activeInHierarchy(), p.worn);
  }
}

}  // namespace
