// Loading and checking of driving scene files and the world files they name.
#include "scenes/level_layout.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/core/log.h"
#include "scenes/driving_json_fields.h"

namespace game {

using fields::Field;
using fields::FieldError;

namespace {

// A problem whose message already names its file. The readers below throw it, and loadSceneLayout
// turns it into a result, so it does not leave this file. A FieldError knows its field but not the
// file, so readScene converts it into one of these.
struct FileError {
  std::string message;
};

// Reads the whole file before parsing, and turns both an unopenable file and a syntax error into a
// FileError that names the path.
nlohmann::json readJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw FileError{file.string() + ": cannot be read"};
  std::stringstream text;
  text << in.rdbuf();
  try {
    return nlohmann::json::parse(text.str());
  } catch (const nlohmann::json::parse_error& e) {
    throw FileError{file.string() + ": not valid JSON: " + e.what()};
  }
}

// The limit is half the world's side, so a position has to lie on the square ground centred on the
// origin.
GroundPose pose(const Field& f, float limit) { return {f["at"].point(limit), f["yaw"].number(-360, 360)}; }

std::vector<sb::Vector2> points(const Field& f, float limit) {
  std::vector<sb::Vector2> out;
  for (std::size_t i = 0; i < f.size(); ++i) out.push_back(f.at(i).point(limit));
  return out;
}

// A flat zone gives [width, depth] and gets a fixed height of 2, so [30, 12] becomes {30, 2, 12}.
// Other boxes give all three sizes. A missing yaw means 0.
BoxZone box(const Field& f, float limit, bool flat) {
  BoxZone z;
  z.at = f["at"].point(limit);
  Field size = f["size"];
  if (flat) {
    if (size.size() != 2) size.fail("expects [width, depth]");
    z.size = {size.at(0).number(0.1f, 1000), 2, size.at(1).number(0.1f, 1000)};
  } else {
    z.size = size.vector3(0.1f, 1000);
  }
  z.yaw = f.has("yaw") ? f["yaw"].number(-360, 360) : 0;
  return z;
}

std::vector<BoxZone> boxes(const Field& f, float limit, bool flat) {
  std::vector<BoxZone> out;
  for (std::size_t i = 0; i < f.size(); ++i) out.push_back(box(f.at(i), limit, flat));
  return out;
}

// The size is read first because it bounds each position that follows: a side of 360 allows
// coordinates up to 180 from the centre.
WorldLayout readWorld(const Field& root) {
  WorldLayout w;
  w.size = root["size"].number(50, 4000);
  float limit = w.size / 2;
  w.ground = root["ground"].color();
  w.roadWidth = root["roadWidth"].number(4, 40);
  w.roadColor = root["roadColor"].color();
  w.pavementColor = root["pavementColor"].color();
  Field roads = root["roads"];
  if (roads.size() == 0) roads.fail("expects at least one road");
  for (std::size_t i = 0; i < roads.size(); ++i) {
    Field r = roads.at(i);
    if (r.size() != 2) r.fail("expects [[x, z], [x, z]]");
    Road road{r.at(0).point(limit), r.at(1).point(limit)};
    // A minimum length gives the road a definite heading when its box is turned, and keeps the
    // projection in GroundHeight well defined.
    if (sb::distance(road.from, road.to) < 1) r.fail("expects two ends at least 1 m apart");
    w.roads.push_back(road);
  }
  w.pavements = boxes(root["pavements"], limit, true);
  w.parks = boxes(root["parks"], limit, true);
  Field buildings = root["buildings"];
  // Box and colour are added in the same pass, which keeps the two lists equal in length and
  // order. buildBlocks looks colours up by building index.
  for (std::size_t i = 0; i < buildings.size(); ++i) {
    w.buildings.push_back(box(buildings.at(i), limit, false));
    w.buildingColors.push_back(buildings.at(i)["color"].color());
  }
  w.streetLights = points(root["streetLights"], limit);
  Field lanes = root["lanes"];
  for (std::size_t i = 0; i < lanes.size(); ++i) {
    Field l = lanes.at(i);
    Lane lane{points(l["points"], limit), l["speed"].number(0.5f, 40), l["cars"].whole(0, 50)};
    if (lane.points.size() < 3) l["points"].fail("expects at least 3 points for a loop");
    w.lanes.push_back(std::move(lane));
  }
  // Leaving terrain out is valid and makes buildDrivingWorld use the flat ground. The lower bound
  // on resolution keeps at least two cells per side, so the cell size never divides by zero.
  if (root.has("terrain")) {
    Field t = root["terrain"];
    w.terrain = TerrainLayout{t["resolution"].whole(3, 513), t["height"].number(0, 200), t["flatten"].number(0, 200),
                              t["seed"].whole(0, 1 << 30)};
  }
  return w;
}

// The flags are independent: night affects the renderer settings and building look, while
// streetLights decides whether the lamps shine.
Lighting readLighting(const Field& f) {
  Lighting l;
  l.ambient = f["ambient"].color();
  l.sky = f["sky"].color();
  Field sun = f["sun"];
  l.sunColor = sun["color"].color();
  l.sunIntensity = sun["intensity"].number(0, 8);
  l.sunEuler = sun["euler"].vector3(-360, 360);
  l.night = f["night"].flag();
  l.fog = f["fog"].flag();
  l.streetLights = f["streetLights"].flag();
  l.headlights = f["headlights"].flag();
  return l;
}

// Takes the world's limit, so the world has to be read before any level. Hurdles need three sizes,
// while water zones are flat and may be left out.
LevelLayout readLevel(const Field& f, float limit) {
  LevelLayout l;
  l.name = f["name"].text();
  l.instruction = f["instruction"].text();
  l.time = f["time"].number(10, 3600);
  l.reward = f["reward"].whole(0, 1000000);
  l.isfull = f["isfull"].flag();
  l.start = pose(f["start"], limit);
  l.pickup = pose(f["pickup"], limit);
  l.passenger = f["passenger"].point(limit);
  l.walker = f["walker"].point(limit);
  l.drop = pose(f["drop"], limit);
  l.destination = f["destination"].point(limit);
  Field cps = f["checkpoints"];
  if (cps.size() < kMinCheckpoints || cps.size() > kMaxCheckpoints)
    cps.fail("expects " + std::to_string(kMinCheckpoints) + " to " + std::to_string(kMaxCheckpoints) +
             " checkpoints, found " + std::to_string(cps.size()));
  for (std::size_t i = 0; i < cps.size(); ++i) l.checkpoints.push_back(pose(cps.at(i), limit));
  l.timers = points(f["timers"], limit);
  l.fuel = points(f["fuel"], limit);
  l.humans = points(f["humans"], limit);
  l.hurdles = boxes(f["hurdles"], limit, false);
  l.finish = pose(f["finish"], limit);
  if (f.has("water")) l.water = boxes(f["water"], limit, true);
  return l;
}

// Reads in three steps, each with its own catch, so that an error names the file it came from: the
// scene's head, then the world file, then the levels. The levels come last because their positions
// are checked against the world's size.
SceneLayout readScene(const std::filesystem::path& sceneFile, const std::filesystem::path& assets) {
  nlohmann::json sceneJson = readJson(sceneFile);
  Field root(sceneJson, "");
  SceneLayout s;
  std::filesystem::path worldFile;
  try {
    s.scene = root["scene"].text();
    s.tip = root["tip"].whole(0, 1000000);
    s.lighting = readLighting(root["lighting"]);
    Field world = root["world"];
    worldFile = assets / world.text();
    // Checked here so that a wrong path is reported against the scene's "world" field, where it
    // has to be corrected.
    if (!std::filesystem::is_regular_file(worldFile)) world.fail(worldFile.string() + " cannot be read");
  } catch (const FieldError& e) {
    throw FileError{sceneFile.string() + ": " + e.field + ": " + e.what()};
  }
  nlohmann::json worldJson = readJson(worldFile);
  try {
    s.world = readWorld(Field(worldJson, ""));
  } catch (const FieldError& e) {
    throw FileError{worldFile.string() + ": " + e.field + ": " + e.what()};
  }
  try {
    Field levels = root["levels"];
    if (levels.size() != kLevelsPerScene)
      levels.fail("expects " + std::to_string(kLevelsPerScene) + " levels, found " + std::to_string(levels.size()));
    for (std::size_t i = 0; i < levels.size(); ++i) s.levels.push_back(readLevel(levels.at(i), s.world.size / 2));
  } catch (const FieldError& e) {
    throw FileError{sceneFile.string() + ": " + e.field + ": " + e.what()};
  }
  return s;
}

}  // namespace

// Tries the places in order: the environment variable, the installed data folder, then the folder
// set at build time or a relative "assets". An empty variable counts as unset.
std::filesystem::path assetsDir() {
  if (const char* env = std::getenv("SCHOOLBUS_ASSETS"); env && *env) return env;
  // An installed game keeps its data in <prefix>/share/schoolbus beside <prefix>/bin.
  std::error_code ec;
  // For /usr/bin/game, two parent steps give /usr and so /usr/share/schoolbus/assets. The error
  // code versions do not throw, so a system without /proc falls through to the next choice.
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    auto installed = exe.parent_path().parent_path() / "share" / "schoolbus" / "assets";
    if (std::filesystem::is_directory(installed, ec)) return installed;
  }
#ifdef SB_ASSETS_DIR
  return SB_ASSETS_DIR;
#else
  return "assets";
#endif
}

// Returns either a layout or an error text. FileError messages already carry their path, while
// other JSON exceptions, such as a wrong value type, get the scene file's path put in front.
LayoutResult loadSceneLayout(const std::filesystem::path& sceneFile, const std::filesystem::path& assets) {
  try {
    return {readScene(sceneFile, assets), {}};
  } catch (const FileError& e) {
    return {std::nullopt, e.message};
  } catch (const nlohmann::json::exception& e) {
    return {std::nullopt, sceneFile.string() + ": " + e.what()};
  }
}

std::optional<SceneLayout> loadSceneLayout(const std::filesystem::path& sceneFile,
                                           const std::filesystem::path& assets, sb::Log& log) {
  LayoutResult r = loadSceneLayout(sceneFile, assets);
  if (!r.layout) log.error("Level layout: " + r.error);
  // The move is needed because a member of a local is not moved implicitly on return, and the
  // layout's lists would be copied.
  return std::move(r.layout);
}

// A name that matches neither case gets the "Baked School Bus" file, so an unknown scene name is
// not reported here.
std::filesystem::path sceneFileFor(const std::string& sceneName, const std::filesystem::path& assets) {
  if (sceneName == "Night") return assets / "levels/night.json";
  if (sceneName == "Hill Road") return assets / "levels/hill_road.json";
  return assets / "levels/baked_school_bus.json";
}

}  // namespace game
