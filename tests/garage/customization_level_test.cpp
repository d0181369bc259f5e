// End to end by the player's presses: a driver dressed on the customization screen drives the next level
// in that outfit.
#include <gtest/gtest.h>

#include "driving/game_controller.h"
#include "garage/customization_fixture.h"

namespace {

using namespace customization_test;

// The whole run stays in one engine, and each press is asserted because the next one needs the
// screen that press opened.
TEST(CustomizationToLevel, TheDriverDressedOnTheScreenSitsInTheLevelsBusSoDressed) {
  sb::test::TempFolder folder;
  GameOnFolder game(folder.path());
  game.prefs().setInt("Tutorial_end", 1);
  game.open();
  // One Next from driver 0 of a first visit lands on driver 1, the index the seat is checked for
  // below.
  ASSERT_TRUE(game.press(kDrivers + "Next"));
  ASSERT_TRUE(game.openWardrobe());
  ASSERT_TRUE(game.openCategory("Hats"));
  // Tried items gather across categories: hat 3, glasses 2 and legs 2 are all taken by the single
  // takeCart() below.
  ASSERT_TRUE(game.tryItem(3));
  ASSERT_TRUE(game.openCategory("Glasses"));
  ASSERT_TRUE(game.tryItem(2));
  ASSERT_TRUE(game.openCategory("Legs"));
  ASSERT_TRUE(game.tryItem(2));
  ASSERT_TRUE(game.takeCart());
  ASSERT_TRUE(game.press(kScreen + "successpanel/Ok"));
  ASSERT_TRUE(game.press(kDrivers + "Select"));
  ASSERT_TRUE(game.press("Canvas/modepnl/Modes"));
  ASSERT_TRUE(game.play.waitForScene("ModeSelection", 1));
  ASSERT_TRUE(game.press("ModeCanvas/City_Day"));
  ASSERT_TRUE(game.play.waitForScene("LevelSelection", 1));
  game.play.drag({640, 300}, {1540, 300}, 0.5);
  ASSERT_TRUE(game.press("LevelCanvas/LevelList/Content/1"));
  // The driving level is given up to 10 seconds to arrive, the menu scenes only one.
  ASSERT_TRUE(game.play.waitForScene("Baked School Bus", 10));
  game.play.runFrames(2);

  GameController* gc = GameController::ins.get();
  ASSERT_NE(gc, nullptr);
  EXPECT_TRUE(gc->character);
  sb::Object* bus = gc->currentBus();
  ASSERT_NE(bus, nullptr);
  sb::Object* seat = bus->findChild("Driver");
  ASSERT_NE(seat, nullptr);
  sb::Object* own = seat->findChild("Figure");
  ASSERT_NE(own, nullptr);
  // activeSelf is the figure's own switch; activeInHierarchy would also be false if only a parent
  // were off.
  EXPECT_FALSE(own->activeSelf()) << "the bus's own driver gives up the seat";
  for (int c = 0; c < 3; ++c) {
    sb::Object* d = seat->findChild("Drivers/Driver " + std::to_string(c));
    ASSERT_NE(d, nullptr) << c;
    // Being shown needs the driver and every parent switched on, and only the chosen index may
    // pass.
    EXPECT_EQ(d->activeInHierarchy(), c == 1) << c;
  }
  const std::string head = "Drivers/Driver 1/Figure/Body/Head/";
  struct Part {
    const char* path;
    bool worn;
  };
  // Each category pairs a worn part with one that must be off. Hair was not touched on the screen,
  // so HairLong is what driver 1 wears without a choice.
  for (Part p : {Part{"HatTop hat", true}, Part{"HatCap", false}, Part{"GlassesShades", true},
                 Part{"GlassesRound", false}, Part{"HairLong", true}, Part{"HairShort", false}}) {
    SCOPED_TRACE(p.path);
    sb::Object* o = seat->findChild(head + p.path);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->activeInHierarchy(), p.worn);
  }
  // Driver 1 starts in a dress; trousers were chosen.
  sb::Object* dress = seat->findChild("Drivers/Driver 1/Figure/Body/Dress");
  ASSERT_NE(dress, nullptr);
  EXPECT_FALSE(dress->activeSelf());
  sb::Object* trousers = seat->findChild("Drivers/Driver 1/Figure/Body/TrousersHips");
  ASSERT_NE(trousers, nullptr);
  EXPECT_TRUE(trousers->activeInHierarchy());
}

}  // namespace
