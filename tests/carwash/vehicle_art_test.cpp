// The 22 vehicles' art carries every part the wash looks up, and a damaged data file still gives 22 vehicles.
#include <gtest/gtest.h>

#include <fstream>

#include "carwash/move_vehicle.h"
#include "platform/core/engine.h"
#include "scenes/carwash_vehicles.h"
#include "scenes/level_layout.h"
#include "support/temp_folder.h"

namespace {

// Builds each vehicle from the shipped data file and looks up a list of child paths put together
// for it. The list depends on the vehicle: stains only where its definition has them, and wheel
// parts as often as the wheel table of the vehicle stage says. File and table are matched by
// index, so their order must agree.
TEST(VehicleArt, EveryVehicleHasEveryPartTheWashLooksUp) {
  sb::Engine engine;
  const auto defs = game::loadWashVehicles(game::assetsDir() / "carwash" / "vehicles.json", engine.log());
  ASSERT_EQ(defs.size(), 22u);
  EXPECT_FALSE(engine.log().contains("Car wash vehicles:")) << "the shipped file reads cleanly";
  for (std::size_t v = 0; v < defs.size(); ++v) {
    SCOPED_TRACE(defs[v].name);
    sb::Object& car = engine.instantiate(game::washVehiclePrefab(defs[v]));
    std::vector<std::string> parts = {"MaskWater/Water", "Mask/FuelTank", "Bubbles/BP", "psExhaustSmoke"};
    for (int i = 1; i <= 5; ++i)
      for (const char* path : {"Mask/Dirt/Dirt", "Mask/Wax/Wax", "Sparkles/sp", "Leaves/Leaves", "Branches/branch"})
        parts.push_back(path + std::to_string(i));
    if (defs[v].stains)
      for (int i = 1; i <= 5; ++i) parts.push_back("Mask/Stains/stain" + std::to_string(i));
    const int wheels = MoveVehicle::VehicleWheelsCount[v];
    for (int w = 1; w <= wheels; ++w) {
      const std::string base = "Wheel" + std::to_string(w);
      for (const char* p : {"/AnimationHolder/Mask/Wheel", "/AnimationHolder/FlatTire", "/Valwe", "/psDirt",
                            "/AnimationHolder/Mask/Wheel/WheelDirt01", "/AnimationHolder/Mask/Wheel/WheelDirt03"})
        parts.push_back(base + p);
    }
    if (defs[v].name == "UFO") parts.push_back("psExhaustSmoke2");
    for (const auto& p : parts) EXPECT_NE(car.findChild(p), nullptr) << p;
    // Catches art with too many wheels: for a count of 2, "Wheel3" must not exist.
    EXPECT_EQ(car.findChild("Wheel" + std::to_string(wheels + 1)), nullptr) << "no more wheels than the table";
    // Removed at once, so the vehicles do not pile up in the engine.
    engine.destroyImmediate(car);
  }
}

// Tries two kinds of damage: text that is no JSON at all, and valid JSON whose single entry has a
// word where a number belongs. Both must give the full 22 vehicles, as other code indexes them by
// number.
TEST(VehicleArt, ADamagedFileIsLoggedAndPlainVehiclesStandIn) {
  sb::test::TempFolder folder;
  const auto file = folder.path() / "vehicles.json";
  for (const char* text : {"{ not json", R"({"vehicles": [{"name": "ONLY", "color": [1, 0, 0], "length": "long"}]})"}) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load. Opening it also empties the file of the previous case.
    std::ofstream(file) << text;
    sb::Log log;
    const auto defs = game::loadWashVehicles(file, log);
    EXPECT_EQ(defs.size(), 22u) << text;
    EXPECT_TRUE(log.contains("Car wash vehicles:")) << text;
  }
}

}  // namespace
