// The shipped level and bus files load and keep their promises; damaged copies are refused with the file
// and the field named.
#include <fstream>
#include <functional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "scenes/bus_catalog.h"
#include "scenes/level_layout.h"
#include "support/temp_folder.h"

namespace {

// Checks the shipped scenes and bus catalogue through the game's own loaders, then hands the same
// loaders damaged copies. The parameterised test parses three good files into memory, lets one
// table row change one of them, writes all three to a temporary folder under their usual relative
// paths and searches the returned error for two texts. Nothing is written to the assets folder. A
// load result carries either its data or an error text, so a test looks at the data first and
// prints the error when the data is missing.
const char* const kScenes[] = {"Baked School Bus", "Night", "Hill Road"};

// A missing file or malformed text makes parse throw, which ends the calling test as failed. No
// test here goes on with an empty document.
nlohmann::json readJson(const std::filesystem::path& p) {
  std::ifstream in(p);
  return nlohmann::json::parse(in);
}

// The folders come first because an ofstream does not create them: it would fail silently and
// leave no file. The stream is a temporary, so it is flushed and closed at the end of its
// statement, before a loader opens the file.
void writeJson(const std::filesystem::path& p, const nlohmann::json& j) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p) << j.dump();
}

TEST(LevelFiles, EverySceneHasNineGrowingLevels) {
  for (const char* scene : kScenes) {
    SCOPED_TRACE(scene);
    auto r = game::loadSceneLayout(game::sceneFileFor(scene, game::assetsDir()), game::assetsDir());
    ASSERT_TRUE(r.layout) << r.error;
    EXPECT_EQ(r.layout->scene, scene);
    ASSERT_EQ(r.layout->levels.size(), 9u);
    // Starts at 1 because each level is compared with the one before it. Rewards must rise
    // strictly, while time and checkpoint count may stay level: counts of 3, 3, 4 pass, but two
    // equal rewards fail.
    for (std::size_t i = 1; i < r.layout->levels.size(); ++i) {
      const auto& prev = r.layout->levels[i - 1];
      const auto& level = r.layout->levels[i];
      EXPECT_GT(level.reward, prev.reward) << level.name;
      EXPECT_GE(level.time, prev.time) << level.name;
      EXPECT_GE(level.checkpoints.size(), prev.checkpoints.size()) << level.name;
    }
    for (const auto& level : r.layout->levels) {
      EXPECT_FALSE(level.timers.empty()) << level.name;
      EXPECT_FALSE(level.fuel.empty()) << level.name;
      EXPECT_FALSE(level.hurdles.empty()) << level.name;
      // Compares two truth values. For "Hill Road" the right side is false, so each level there
      // must have water; for the other two scenes it is true, so their levels must have none.
      EXPECT_EQ(level.water.empty(), std::string(scene) != "Hill Road") << level.name;
    }
  }
  auto night = game::loadSceneLayout(game::sceneFileFor("Night", game::assetsDir()), game::assetsDir());
  ASSERT_TRUE(night.layout);
  EXPECT_TRUE(night.layout->lighting.night && night.layout->lighting.streetLights && night.layout->lighting.headlights);
}

TEST(LevelFiles, BusCatalogueKeepsTheGarageOrder) {
  auto r = game::loadBusCatalog(game::assetsDir() / "buses.json");
  ASSERT_TRUE(r.buses) << r.error;
  // Asserted rather than expected, since front() on an empty list would be undefined behaviour.
  ASSERT_GE(r.buses->size(), 4u);
  EXPECT_EQ(r.buses->front().name, "Classic Yellow");
  for (const auto& bus : *r.buses) EXPECT_FALSE(bus.seats.empty()) << bus.name;
}

struct BadCase {
  // Also becomes the test's name, so it must stay unique after its spaces and dashes have turned
  // into underscores.
  const char* what;
  const char* file;  ///< "scene", "world" or "buses"
  std::function<void(nlohmann::json&)> damage;
  // Matched as a substring, so it can be a path such as levels[2].time or a piece of the message
  // such as "cannot be read".
  const char* field;  ///< expected in the message
};

class BadFiles : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadFiles, AreRefusedNamingFileAndField) {
  const BadCase& c = GetParam();
  sb::test::TempFolder dir;
  auto assets = game::assetsDir();
  auto scene = readJson(assets / "levels/hill_road.json");
  auto world = readJson(assets / "worlds/hill.json");
  auto buses = readJson(assets / "buses.json");
  // A reference, not a copy: the damage lands in the document that is written below, and the other
  // two go out unchanged. A value other than "scene" or "world" selects the buses.
  nlohmann::json& target = std::string(c.file) == "scene" ? scene : std::string(c.file) == "world" ? world : buses;
  c.damage(target);
  writeJson(dir.path() / "levels/hill_road.json", scene);
  writeJson(dir.path() / "worlds/hill.json", world);
  writeJson(dir.path() / "buses.json", buses);

  std::string error;
  std::string file;
  if (std::string(c.file) == "buses") {
    auto r = game::loadBusCatalog(dir.path() / "buses.json");
    EXPECT_FALSE(r.buses);
    error = r.error, file = "buses.json";
  } else {
    // The temporary folder is also passed as the assets root, so the scene's relative world path
    // leads to the copy written above and not to the shipped world. A damaged world is reached
    // only through its scene.
    auto r = game::loadSceneLayout(dir.path() / "levels/hill_road.json", dir.path());
    EXPECT_FALSE(r.layout);
    error = r.error, file = std::string(c.file) == "scene" ? "hill_road.json" : "hill.json";
  }
  EXPECT_NE(error.find(file), std::string::npos) << error;
  EXPECT_NE(error.find(c.field), std::string::npos) << error;
}

// Indices in the paths count from 0, as in JSON: levels[2] is the third level. The "three buses"
// row removes two entries, so it falls below the minimum of 4 only while the shipped list has at
// most five. "missing world" is a scene case, because the changed text stands in the scene file.
INSTANTIATE_TEST_SUITE_P(
    Table, BadFiles,
    ::testing::Values(
        BadCase{"eight levels", "scene", [](auto& j) { j["levels"].erase(0); }, "levels: expects 9 levels"},
        BadCase{"time as text", "scene", [](auto& j) { j["levels"][2]["time"] = "90"; }, "levels[2].time"},
        BadCase{"negative reward", "scene", [](auto& j) { j["levels"][0]["reward"] = -5; }, "levels[0].reward"},
        BadCase{"two checkpoints", "scene", [](auto& j) { j["levels"][4]["checkpoints"] = {j["levels"][4]["checkpoints"][0], j["levels"][4]["checkpoints"][1]}; },
                "levels[4].checkpoints: expects 3 to 8"},
        BadCase{"no pick-up", "scene", [](auto& j) { j["levels"][1].erase("pickup"); }, "levels[1].pickup"},
        BadCase{"stop off the map", "scene", [](auto& j) { j["levels"][3]["pickup"]["at"] = {9000, 0}; }, "levels[3].pickup.at[0]"},
        BadCase{"bad colour", "scene", [](auto& j) { j["lighting"]["ambient"] = "blue"; }, "lighting.ambient"},
        BadCase{"missing world", "scene", [](auto& j) { j["world"] = "worlds/none.json"; }, "cannot be read"},
        BadCase{"road of one point", "world", [](auto& j) { j["roads"][3] = {{0, 0}}; }, "roads[3]"},
        BadCase{"lane of two points", "world", [](auto& j) { j["lanes"][0]["points"] = {{0, 0}, {5, 5}}; }, "lanes[0].points"},
        BadCase{"terrain of one sample", "world", [](auto& j) { j["terrain"]["resolution"] = 1; }, "terrain.resolution"},
        BadCase{"three buses", "buses", [](auto& j) { j["buses"].erase(0); j["buses"].erase(0); }, "buses: expects at least 4"},
        BadCase{"seatless bus", "buses", [](auto& j) { j["buses"][1]["seats"] = nlohmann::json::array(); }, "buses[1].seats"},
        BadCase{"camera as number", "buses", [](auto& j) { j["buses"][2]["camera"] = 3; }, "buses[2].camera"}),
    [](const auto& info) {
      std::string n = info.param.what;
      // Test names may hold only letters, digits and underscores, so "no pick-up" becomes
      // "no_pick_up". The cast is needed because isalnum is undefined for negative char values.
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(LevelFilesBadSyntax, TruncatedFileIsRefused) {
  sb::test::TempFolder dir;
  std::filesystem::create_directories(dir.path() / "levels");
  // The text ends inside the open levels array. No world file is written beside it, as the load
  // has to stop at the syntax.
  std::ofstream(dir.path() / "levels/night.json") << "{\"scene\": \"Night\", \"levels\": [";
  auto r = game::loadSceneLayout(dir.path() / "levels/night.json", dir.path());
  EXPECT_FALSE(r.layout);
  EXPECT_NE(r.error.find("night.json: not valid JSON"), std::string::npos) << r.error;
}

}  // namespace
