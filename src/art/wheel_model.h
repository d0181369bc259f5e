// A road wheel: a tyre with tread and sidewalls, and a rim with spokes and wheel nuts, turning about x.
#pragma once

#include <memory>

#include "platform/math/color.h"

namespace sb {
class Engine;
class Object;
class Mesh;
}  // namespace sb

namespace art {

struct WheelModelDef {
  float radius = 0.5f;  ///< m, outside of the tyre
  float width = 0.32f;  ///< m, across the tread
  sb::Color rim{0.78f, 0.78f, 0.8f, 1};
  sb::Color tyre{0.09f, 0.09f, 0.1f, 1};
};

/// The tyre, centred on the axle (x across the wheel); built once per size.
std::shared_ptr<sb::Mesh> tyreMesh(const WheelModelDef& def);
/// The rim, showing on both faces so one mesh serves the left and right wheels.
std::shared_ptr<sb::Mesh> rimMesh(const WheelModelDef& def);

/// Adds "Tyre" and "Hub" under `wheel`, the object the vehicle controller spins and steers.
void createWheel(sb::Engine& engine, sb::Object& wheel, const WheelModelDef& def);

}  // namespace art
