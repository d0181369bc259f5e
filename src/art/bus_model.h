// A school bus body: painted shell with wheel arches, glass, rub rails, bumpers, lamps, mirrors, stop arm,
// door.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector.h"

namespace sb {
class Engine;
class Object;
class Material;
class Mesh;
class MeshRenderer;
}  // namespace sb

namespace art {

/// Positions are in the body's own space: its centre at the origin, x right, y up, z forward, metres.
struct BusModelDef {
  std::string name = "Bus";
  sb::Vector3 size{2.5f, 2.6f, 10.5f};  ///< m: width, height, length of the body
  float bonnet = 0;                     ///< m of engine bonnet ahead of the windscreen; 0 is a flat front
  sb::Color body{0.95f, 0.72f, 0.02f, 1};
  sb::Color trim{0.12f, 0.12f, 0.12f, 1};
  sb::Color glass{0.5f, 0.65f, 0.79f, 1};
  /// Axle centres as (z, y), front first; the shell is cut round them.
  std::vector<sb::Vector2> axles;
  float wheelRadius = 0.5f;  ///< m
  /// Middle of the door opening on the right side (only z is used); no row window is put over it.
  sb::Vector3 door{1.25f, 0, 3.9f};
  float doorWidth = 1.1f;  ///< m
};

/// Heights of the body's bands, as shares of its height from the bottom; the paints letter between them.
inline constexpr float kWindowSill = 0.47f;
inline constexpr float kWindowTop = 0.86f;

/// The painted shell, open at the rear window and a flat front's windscreen: texture u runs along the bus
/// (rear to front on the right, front to rear on the left, so lettering reads from either side), v up the
/// sides; the roof reads from above, front up.
std::shared_ptr<sb::Mesh> busShellMesh(const BusModelDef& def);
/// Side windows (and a bonnet bus's raked windscreen), as glass panes just proud of the shell.
std::shared_ptr<sb::Mesh> busGlassMesh(const BusModelDef& def);
/// The glass over the openings in the body's ends (rear window, a flat front's windscreen): see-through.
std::shared_ptr<sb::Mesh> busClearGlassMesh(const BusModelDef& def);
/// The cabin seen through them: floor, walls and ceiling facing inwards, seats, the dashboard.
std::shared_ptr<sb::Mesh> busInteriorMesh(const BusModelDef& def);
/// Rub rails, bumpers, grille and mirrors, in vertex colours.
std::shared_ptr<sb::Mesh> busTrimMesh(const BusModelDef& def);
/// Head, tail and roof warning lamps, in vertex colours, for a glowing material.
std::shared_ptr<sb::Mesh> busLampMesh(const BusModelDef& def);
/// One side's indicator lamps lit (`side` -1 left, 1 right), front and rear, in vertex colours for a glowing
/// material; the unlit lenses under them are part of the trim.
std::shared_ptr<sb::Mesh> busIndicatorMesh(const BusModelDef& def, float side);
/// The folding stop sign, its hinge at the origin, folded flat along -z.
std::shared_ptr<sb::Mesh> stopArmMesh();
/// A door leaf in a unit box (-0.5..0.5), to be scaled to the opening: frame, two panes and a grab rail.
std::shared_ptr<sb::Mesh> doorMesh(sb::Color frame, sb::Color glass);

struct BusModel {
  sb::Object* shell = nullptr;  ///< "Shell", drawn with the paint material
  sb::Object* windows = nullptr;
  sb::Object* trim = nullptr;
  sb::Object* lamps = nullptr;
  /// The lit indicators, left and right: extra renderers on `lamps`, switched off until they blink.
  std::array<sb::MeshRenderer*, 2> indicators{};
  sb::Object* interior = nullptr;
  sb::Object* stopArm = nullptr;  ///< "StopArm", hinged on the left side behind the driver
};

/// Builds the body under `holder` (at the body's centre). `paint` is the shell's material: the garage's
/// paint textures are set on it.
BusModel createBusModel(sb::Engine& engine, sb::Object& holder, const BusModelDef& def,
                        std::shared_ptr<sb::Material> paint);

/// A shut door leaf on the right side, `centreY` up from the body's centre (m), kept within the body.
sb::Object& addDoorLeaf(sb::Engine& engine, sb::Object& holder, const BusModelDef& def, float centreY);

/// Gives a door object (a unit box scaled to the opening) the door leaf's look.
void dressDoor(sb::Object& door, sb::Color frame, sb::Color glass);

}  // namespace art
