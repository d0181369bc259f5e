// Town traffic: three kinds of car (saloon, hatchback, van), each one mesh of body, glass, lamps and wheels.
#pragma once

#include <memory>

#include "platform/math/color.h"

namespace sb {
class Engine;
class Mesh;
class Object;
}  // namespace sb

namespace art {

enum class CarKind { Saloon, Hatchback, Van };

struct CarModelDef {
  CarKind kind = CarKind::Saloon;
  sb::Color paint{0.75f, 0.1f, 0.1f, 1};
  sb::Color glass{0.3f, 0.42f, 0.52f, 1};
};

/// Metres: every kind fits a 1.9 x 1.9 x 4.4 box standing on the origin, nose towards +z.
std::shared_ptr<sb::Mesh> carMesh(const CarModelDef& def);

/// Head and tail lamps of a kind of car, for a glowing material.
std::shared_ptr<sb::Mesh> carLampMesh(CarKind kind);

/// The look of traffic car number `index`: kinds and paints taken in turn.
CarModelDef trafficCar(int index);

/// Adds the car's "Body" (with its glowing "Lamps") under `car`.
sb::Object& createCar(sb::Engine& engine, sb::Object& car, const CarModelDef& def);

}  // namespace art
