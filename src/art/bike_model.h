// Motorbikes: a frame with fork and swingarm, engine, tank, seat, handlebars, lamps, and two kit wheels.
#pragma once

#include <memory>

#include "platform/math/color.h"

namespace sb {
class Engine;
class Mesh;
class Object;
}  // namespace sb

namespace art {

/// Sport: low bars, a fairing and a tail hump. Cruiser: long and low, raked fork, tall bars, chrome. Dirt:
/// tall and narrow, big thin wheels, high fenders and a number plate.
enum class BikeKind { Sport, Cruiser, Dirt };

struct BikeModelDef {
  BikeKind kind = BikeKind::Sport;
  sb::Color paint{0.8f, 0.1f, 0.12f, 1};   ///< tank, fairing, fenders
  sb::Color accent{0.95f, 0.95f, 0.95f, 1};  ///< stripes, number plate, side panels
  sb::Color frame{0.15f, 0.15f, 0.17f, 1};
};

/// Metres of a kind's layout: every kind stands on the origin, nose towards +z, within 0.9 x 1.4 x 2.5.
struct BikeLayout {
  float wheelbase;                  ///< m between the axles
  float frontRadius, rearRadius;    ///< m, outside of the tyres
  float frontWidth, rearWidth;      ///< m across the treads
  float seatHeight;                 ///< m from the ground
  float barHeight, barWidth;        ///< m
};
BikeLayout bikeLayout(BikeKind kind);

/// Frame, fork, swingarm, engine, exhaust, tank, seat, bars and lamp housings in vertex colours, wheels
/// excluded (they turn on their own objects).
std::shared_ptr<sb::Mesh> bikeBodyMesh(const BikeModelDef& def);

/// Adds "Body" and the wheels "WheelFront" and "WheelRear" (each with the kit's "Tyre" and "Hub") under
/// `bike`; returns the body.
sb::Object& createBike(sb::Engine& engine, sb::Object& bike, const BikeModelDef& def);

}  // namespace art
