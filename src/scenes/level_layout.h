// Driving scene data read from assets/: the world (roads, buildings, lanes, terrain), lighting and nine levels.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector.h"

namespace sb {
class Log;
}

namespace game {

/// A place on the ground: x and z in metres, heading in degrees about the vertical axis (0 faces +z).
struct GroundPose {
  sb::Vector2 at;
  float yaw = 0;
};

struct BoxZone {
  sb::Vector2 at;
  sb::Vector3 size;  ///< metres; for flat zones y is the depth of the trigger
  float yaw = 0;
};

struct LevelLayout {
  std::string name;
  std::string instruction;
  float time = 0;  ///< seconds allowed
  int reward = 0;  ///< coins paid on completion
  bool isfull = false;
  GroundPose start, pickup, drop, finish;
  sb::Vector2 passenger, walker, destination;
  std::vector<GroundPose> checkpoints;
  std::vector<sb::Vector2> timers, fuel, humans;
  std::vector<BoxZone> hurdles, water;
};

struct Road {
  sb::Vector2 from, to;
};

struct Lane {
  std::vector<sb::Vector2> points;
  float speed = 8;  ///< m/s
  int cars = 2;
};

struct TerrainLayout {
  int resolution = 65;  ///< samples per side
  float height = 16;    ///< metres, highest hill
  float flatten = 16;   ///< metres from a road's centre line that stay level with it
  int seed = 1;
};

struct WorldLayout {
  float size = 360;  ///< metres, side of the square ground
  sb::Color ground;
  float roadWidth = 14;  ///< metres
  sb::Color roadColor, pavementColor;
  std::vector<Road> roads;
  std::vector<BoxZone> pavements, parks, buildings;
  std::vector<sb::Color> buildingColors;  ///< one per building
  std::vector<sb::Vector2> streetLights;
  std::vector<Lane> lanes;
  std::optional<TerrainLayout> terrain;
};

struct Lighting {
  sb::Color ambient, sky, sunColor;
  float sunIntensity = 1;
  sb::Vector3 sunEuler;  ///< degrees
  bool night = false, fog = false, streetLights = false, headlights = false;
};

struct SceneLayout {
  std::string scene;
  int tip = 0;  ///< coins tipped on every completion
  Lighting lighting;
  WorldLayout world;
  std::vector<LevelLayout> levels;
};

/// Every scene has exactly this many levels.
inline constexpr int kLevelsPerScene = 9;
inline constexpr int kMinCheckpoints = 3;
inline constexpr int kMaxCheckpoints = 8;

/// The assets folder: $SCHOOLBUS_ASSETS when set, else the folder the build was made with.
std::filesystem::path assetsDir();

struct LayoutResult {
  std::optional<SceneLayout> layout;
  /// "<file>: <field>: <problem>" when the layout is missing.
  std::string error;
};

/// Reads a scene file (and the world file it names, relative to `assets`) and checks every field.
LayoutResult loadSceneLayout(const std::filesystem::path& sceneFile, const std::filesystem::path& assets);
/// The same, with the problem logged.
std::optional<SceneLayout> loadSceneLayout(const std::filesystem::path& sceneFile,
                                           const std::filesystem::path& assets, sb::Log& log);

/// The scene file of a driving scene by its name ("Baked School Bus", "Night", "Hill Road").
std::filesystem::path sceneFileFor(const std::string& sceneName, const std::filesystem::path& assets);

}  // namespace game
