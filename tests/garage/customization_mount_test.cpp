// The customization screen mounted into another screen's panels, as a showroom hosts it, of the vehicle kind.
#include <gtest/gtest.h>

#include "garage/customization_fixture.h"
#include "platform/core/builder.h"
#include "platform/render/camera.h"
#include "scenes/customization_panels.h"
#include "scenes/screen_ui.h"

namespace {

using namespace customization_test;

/// A host screen: its main panel, a mode panel, and a hidden panel and root for the customization.
void buildHost(sb::Engine& engine) {
  sb::build::object(engine, "Main Camera").tag("MainCamera").at({0, 1, 4}).add<sb::Camera>();
  sb::Object& canvas = game::ui::canvas(engine, "Canvas");
  sb::Object& main = game::ui::area(engine, canvas, "Main", {});
  sb::Object& modes = game::ui::area(engine, canvas, "Modes", {});
  modes.setActive(false);
  sb::Object& panel = game::ui::area(engine, canvas, "Customization", {});
  sb::Object& characters = sb::build::object(engine, "Characters").object();
  game::CustomizationMountDef def;
  def.kind = Customization::vehicle;
  def.panel = &panel;
  def.characters = &characters;
  def.mainmenupnl = &main;
  def.modepnl = &modes;
  game::mountCharacterCustomization(engine, canvas, def);
  main.setActive(false);
}

TEST(CustomizationMount, AVehicleKindScreenKeepsItsOwnRecordAndBacksOutToItsHost) {
  sb::test::TempFolder folder;
  GameOnFolder game(folder.path());
  game.engine.scenes().setBuildList({{"Host", buildHost}});
  game.open("Host");
  auto& p = game.prefs();
  EXPECT_EQ(p.getInt("vehicleFirstTimeCustomization"), 1);
  EXPECT_EQ(p.getString("0cutomisation"), "vehicle");
  EXPECT_FALSE(p.hasKey("chracterFirstTimeCustomization")) << "the other kind's record is untouched";

  ASSERT_TRUE(game.press(kDrivers + "Next"));
  ASSERT_TRUE(game.openWardrobe());
  ASSERT_TRUE(game.openCategory("Hats"));
  ASSERT_TRUE(game.tryItem(1));
  ASSERT_TRUE(game.takeCart());
  // Kind 0 plus driver 1 is the number 1, whose name is the other kind's.
  EXPECT_EQ(p.getInt("chracterHats 1"), 1);
  EXPECT_EQ(p.getInt("vehicleItemId1 4"), 1);

  ASSERT_TRUE(game.press(kScreen + "successpanel/Ok"));
  ASSERT_TRUE(game.press(kDrivers + "Back"));
  EXPECT_TRUE(game.play.shown("Canvas/Main")) << "Back shows the host's main panel";
  EXPECT_FALSE(game.play.shown("Canvas/Customization"));
  EXPECT_FALSE(game.play.shown("Characters")) << "the drivers and their component go with it";
  EXPECT_TRUE(game.engine.log().contains("back 0 running"));
}

}  // namespace
