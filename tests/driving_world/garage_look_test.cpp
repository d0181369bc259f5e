// The garage's choice on the driving levels: the stored bus drives, in the stored paint and on the stored wheels.
#include <string>
#include <vector>

#include <fmt/format.h>

#include "driving/level_positions.h"
#include "driving/passenger_control.h"
#include "driving/props/simple_blob_shadow.h"
#include "garage/customizer.h"
#include "garage/wheel_catalogue.h"
#include "level_run.h"
#include "platform/render/renderer.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_operations.h"
#include "scenes/bus_catalog.h"
#include "scenes/driving_vehicle.h"
#include "scenes/level_layout.h"
#include "scenes/props.h"

namespace {

using world_test::LevelRun;

/// Simulated seconds after the instruction for the shown bus to settle on its wheels.
constexpr double kSettleSeconds = 1;

struct LookCase {
  const char* name;
  const char* scene;
  int level;
  bool store;  ///< false: the garage never stored anything
  int bus, texture, wheel;
  int shownBus, shownPaint, shownWheel;
};

void PrintTo(const LookCase& c, std::ostream* os) { *os << c.name; }

void storeChoice(sb::Prefs& prefs, const LookCase& c) {
  if (!c.store) return;
  prefs.setInt("@currentBus", c.bus);
  prefs.setInt("@Texture", c.texture);
  prefs.setInt("@Wheel", c.wheel);
  // Owned, as the garage stores only what was bought.
  prefs.setInt(game::props::busKey(c.bus), 1);
  prefs.setInt(game::props::paintKey(c.bus, c.texture), 1);
  prefs.setInt(fmt::format("Wheel{}", c.wheel), 1);
}

/// The name the catalogue gives the wheel objects of entry `index`.
std::string catalogueWheelName(sb::Engine& engine, int index) {
  auto catalogue = WheelCatalogue::Get(engine);
  const ChangableWheels* set = catalogue ? catalogue->at(index) : nullptr;
  if (!set || !set->wheel) return {};
  sb::Object& probe = engine.instantiate(set->wheel);
  std::string name = probe.name();
  probe.setActive(false);
  engine.destroy(probe);
  return name;
}

/// Opens level `number` of `scene` as the level list does, storing no bus, and confirms the instruction.
bool openLevel(LevelRun& run, const std::string& scene, int number) {
  sb::Prefs& prefs = run.engine.prefs();
  prefs.setString("Mode", world_test::modeOf(scene));
  prefs.setInt("CurrentLevel", number);
  prefs.setInt("Tutorial_end", 1);
  run.switchTo(scene);
  run.play.runFrames(2);
  return run.play.press("Canvas/instructionpnl/BTNOk");
}

class GarageLook : public ::testing::TestWithParam<LookCase> {};

TEST_P(GarageLook, TheLevelShowsTheStoredBusPaintAndWheels) {
  const LookCase& c = GetParam();
  LevelRun run;
  storeChoice(run.engine.prefs(), c);
  ASSERT_TRUE(openLevel(run, c.scene, c.level));
  for (const char* key : {"@currentBus", "@Texture", "@Wheel"}) ASSERT_EQ(run.engine.prefs().hasKey(key), c.store);
  run.play.runFrames(static_cast<int>(kSettleSeconds / sb::PlayHarness::kFrameSeconds));
  ASSERT_NE(run.gc(), nullptr);
  GameController& gc = *run.gc();

  // Only the shown bus is active.
  sb::Object* bus = gc.currentBus();
  ASSERT_NE(bus, nullptr);
  EXPECT_EQ(bus->name(), fmt::format("Bus{}", c.shownBus));
  for (const GameController::PlayerData& p : gc.playerData) {
    ASSERT_TRUE(p.p_Player);
    EXPECT_EQ(p.p_Player->activeSelf(), p.p_Player.get() == bus) << p.p_Player->name();
  }

  // Its body shows the paint of that bus.
  sb::Object* shell = bus->findChild("Body/Shell");
  ASSERT_NE(shell, nullptr);
  auto* body = shell->getComponent<sb::MeshRenderer>();
  ASSERT_NE(body, nullptr);
  auto paint = body->material()->mainTexture();
  ASSERT_NE(paint, nullptr);
  EXPECT_EQ(paint->name, fmt::format("Bus{} Paint{}", c.shownBus, c.shownPaint));
  auto* look = bus->getComponent<Customizer>();
  ASSERT_NE(look, nullptr);
  ASSERT_LT(c.shownPaint, static_cast<int>(look->tex.size()));
  EXPECT_EQ(paint, look->tex[static_cast<std::size_t>(c.shownPaint)]);

  // Each wheel wears the stored set (or its own tyre and hub), and keeps the radius the handling is tuned for.
  const std::string fitted = c.shownWheel == 0 ? std::string{} : catalogueWheelName(run.engine, c.shownWheel);
  if (c.shownWheel != 0) {
    ASSERT_FALSE(fitted.empty()) << "wheels.json has no entry " << c.shownWheel;
  }
  auto* vehicle = bus->getComponent<sb::VehicleController>();
  ASSERT_NE(vehicle, nullptr);
  EXPECT_EQ(look->currentWheelIndex, c.shownWheel);
  EXPECT_EQ(look->spawnedWheels.size(), c.shownWheel == 0 ? 0u : sb::VehicleWheels(*vehicle).size());
  for (sb::VehicleWheel& w : sb::VehicleWheels(*vehicle)) {
    ASSERT_TRUE(w.visual);
    SCOPED_TRACE(w.visual->name());
    int catalogueWheels = 0;
    for (int i = 0; i < w.visual->childCount(); ++i)
      if (sb::Object* child = w.visual->child(i); child && child->activeSelf() && child->name() == fitted)
        ++catalogueWheels;
    EXPECT_EQ(catalogueWheels, c.shownWheel == 0 ? 0 : 1);
    sb::Object* tyre = w.visual->findChild("Tyre");
    sb::Object* hub = w.visual->findChild("Hub");
    ASSERT_TRUE(tyre && hub);
    EXPECT_EQ(tyre->getComponent<sb::MeshRenderer>()->enabled(), c.shownWheel == 0);
    EXPECT_EQ(hub->activeSelf(), c.shownWheel == 0);
    EXPECT_FLOAT_EQ(w.radius(), game::kWheelRadius);
  }

  // The only shadow of a bus on show is the shown bus's, on the ground beneath it.
  int busShadows = 0;
  for (SimpleBlobShadow* shadow : run.engine.findObjectsOfType<SimpleBlobShadow>()) {
    for (const GameController::PlayerData& p : gc.playerData)
      if (p.p_Player && shadow->FollowBone && shadow->FollowBone->isChildOf(*p.p_Player)) {
        ++busShadows;
        EXPECT_EQ(p.p_Player.get(), bus) << "a hidden bus's shadow shows";
        EXPECT_NEAR(shadow->transform().position().y, bus->transform().position().y, 0.3f);
      }
  }
  EXPECT_EQ(busShadows, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GarageLook,
    ::testing::Values(
        LookCase{"chosen_bus_paint_and_wheels", "Baked School Bus", 1, true, 1, 2, 3, 1, 2, 3},
        // Hill Road level 2 starts at a heading of about 10 degrees, where a wheel's bounds outgrow it.
        LookCase{"nothing_stored", "Hill Road", 2, false, 0, 0, 0, 0, 0, 0},
        LookCase{"paint_the_bus_lacks", "Night", 1, true, 1, game::props::kPaintsPerBus, 2, 1, 0, 2},
        LookCase{"choices_past_every_list", "Hill Road", 1, true, 99, -1, 99, 0, 0, 0}),
    [](const ::testing::TestParamInfo<LookCase>& info) { return std::string(info.param.name); });

TEST(EveryBus, InAStoredLookCompletesTheFirstLevelWithThePassengerBoarding) {
  const std::string scene = "Baked School Bus";
  auto layout = game::loadSceneLayout(game::sceneFileFor(scene, game::assetsDir()), game::assetsDir());
  ASSERT_TRUE(layout.layout && !layout.layout->levels.empty()) << layout.error;
  auto buses = game::loadBusCatalog(game::assetsDir() / "buses.json");
  ASSERT_TRUE(buses.buses) << buses.error;
  // Each bus has its own size, door and seats, so each boards the passenger in its own place.
  for (int busIndex = 0; busIndex < static_cast<int>(buses.buses->size()); ++busIndex) {
    SCOPED_TRACE(busIndex);
    LevelRun run;
    run.engine.prefs().setInt("@Texture", 1);
    run.engine.prefs().setInt("@Wheel", 4);
    ASSERT_TRUE(run.start(scene, 1, busIndex));
    ASSERT_TRUE(run.gc() && run.gc()->currentBus());
    ASSERT_EQ(run.gc()->currentBus()->name(), fmt::format("Bus{}", busIndex));
    bool boarded = false;
    const bool completed = run.runToEnd(layout.layout->levels[0].time + 5, [&] {
      LevelPositions* markers = run.gc()->levelPositions();
      auto* passenger = markers && markers->passenger ? markers->passenger->getComponent<PassengerControl>() : nullptr;
      if (passenger && passenger->ispicked && passenger->object().parent()) boarded = true;
    });
    EXPECT_TRUE(completed) << run.describe();
    EXPECT_TRUE(boarded);
  }
}

}  // namespace
