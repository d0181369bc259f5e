// The level side: the stored paint and wheels on a level bus, and the chosen bus enabled.
#include <gtest/gtest.h>

#include "garage/customizer.h"
#include "garage/player_selection.h"
#include "garage/wheel_catalogue_store.h"
#include "garage_fixture.h"
#include "platform/core/log.h"

namespace garage_test {
namespace {

// Fills an engine with stored preferences, builds a bus or a row of buses in it, runs one frame
// and reads what the garage components made of the stored values. Preferences have to be written
// before build(), because build() ends with the frame in which the Customizer fits the look. The
// selection test needs no vehicle: plain child objects serve as buses, and only their active state
// is read.
struct LevelBus {
  sb::Engine engine;
  sb::Ref<Customizer> customizer;
  sb::Ref<sb::VehicleController> vehicle;

  LevelBus() { engine.service<WheelCatalogueStore>().set(smallCatalogue()); }

  void build(int paints) {
    sb::VehicleController& v = sb::buildBus(engine, {});
    v.object().getComponent<sb::Rigidbody>()->setIsKinematic(true);
    vehicle = &v;
    auto& c = v.object().addComponent<Customizer>();
    for (sb::VehicleWheel& w : sb::VehicleWheels(v)) c.defaultWheels.push_back(w.visual);
    // The paints share one colour but are separate texture objects, so the tests tell them apart
    // by pointer and not by how they look.
    for (int i = 0; i < paints; ++i) c.tex.push_back(sb::Texture::solid("P" + std::to_string(i), sb::Color::blue()));
    c.meshReder = &sb::build::object(engine, "Body", &v.object()).add<sb::MeshRenderer>();
    customizer = &c;
    // Wheels, paints, renderer and the customizer reference are all in place before this frame, as
    // its results are what the tests read.
    engine.tick(kFrame);
  }
  std::shared_ptr<sb::Texture> shown() { return customizer->meshReder->material()->getTexture("_MainTex"); }
};

TEST(CustomizerTest, StoredPaintAndWheelsAreFittedAtStart) {
  LevelBus level;
  level.engine.prefs().setInt("@Texture", 2);
  level.engine.prefs().setInt("@Wheel", 1);
  level.build(3);
  EXPECT_EQ(level.shown(), level.customizer->tex[2]);
  EXPECT_EQ(level.customizer->currentWheelIndex, 1);
  EXPECT_EQ(level.customizer->spawnedWheels.size(), 4u);
  for (const char* line : {"All Data is Loading", "Texture is =2", "WHeel is =1"})
    EXPECT_TRUE(level.engine.log().contains(line)) << line;
}

TEST(CustomizerTest, PaintTheBusDoesNotHaveShowsItsFirst) {
  LevelBus level;
  // With a single paint on the bus only index 0 exists, so the stored 2 points past the end of the
  // list.
  level.engine.prefs().setInt("@Texture", 2);
  level.build(1);
  EXPECT_EQ(level.shown(), level.customizer->tex[0]);
}

TEST(PlayerSelectionTest, OnlyTheStoredBusIsEnabled) {
  for (int stored : {1, 5}) {
    SCOPED_TRACE(stored);
    sb::Engine engine;
    engine.prefs().setInt("@currentBus", stored);
    auto level = sb::build::object(engine, "Level");
    auto& sel = level.add<PlayerSelection>();
    for (int i = 0; i < 3; ++i) sel.players.emplace_back(&level.child("Bus" + std::to_string(i)).object());
    engine.tick(kFrame);
    // A bus the level does not have falls back to the first.
    const int expected = stored < 3 ? stored : 0;
    // Looking at all three buses also catches a second one left enabled beside the expected one.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(sel.players[static_cast<std::size_t>(i)]->activeSelf(), i == expected);
  }
}

}  // namespace
}  // namespace garage_test
