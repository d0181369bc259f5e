// Street furniture: lamp posts, traffic lights, the bus-stop shelter and its sign, benches and fences.
#pragma once

#include <memory>

#include "platform/math/color.h"
#include "platform/math/vector.h"

namespace sb {
class Mesh;
}

namespace art {

class MeshBuilder;

struct LampPostDef {
  float height = 6;  ///< m, ground to the lantern's middle
  sb::Color post{0.22f, 0.23f, 0.25f, 1};
};
/// The post, its base and the lantern's housing, standing on the origin.
std::shared_ptr<sb::Mesh> lampPostMesh(const LampPostDef& def);
/// The lantern's glass, centred on the origin, for a glowing material.
std::shared_ptr<sb::Mesh> lanternMesh();

struct ShelterDef {
  sb::Vector3 size{4.2f, 2.6f, 1.7f};  ///< m: length (x), height, depth (z); open towards -z
  sb::Color frame{0.2f, 0.42f, 0.72f, 1};
  sb::Color glass{0.62f, 0.78f, 0.86f, 1};
};
/// A bus-stop shelter standing on the origin: posts, a sloping roof, glass back and ends, a bench and
/// a timetable board.
std::shared_ptr<sb::Mesh> shelterMesh(const ShelterDef& def);
/// A stop sign: a pole with a plate, standing on the origin, 2.6 m tall.
std::shared_ptr<sb::Mesh> stopSignMesh();

/// Parts added to a builder, standing on the origin of its current placement, facing +z.
void addBench(MeshBuilder& b);
/// A picket fence of `length` m along x.
void addFence(MeshBuilder& b, float length, sb::Color color = {0.92f, 0.9f, 0.85f, 1});
/// A traffic light on a pole, lenses facing +z.
void addTrafficLight(MeshBuilder& b);

}  // namespace art
