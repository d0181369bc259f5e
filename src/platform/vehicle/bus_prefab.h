// A ready school bus: body, four wheels, rigid body and vehicle controller, tuned for a loaded bus.
#pragma once

#include "platform/core/engine.h"
#include "platform/vehicle/vehicle_controller.h"

namespace sb {

struct BusDef {
  float mass = 11000;       ///< kg, a full school bus
  float length = 11.5f;     ///< metres
  float width = 2.5f;       ///< metres
  float height = 2.9f;      ///< metres of body above the chassis floor
  float wheelbase = 6.0f;   ///< metres between the axles
  float track = 2.1f;       ///< metres between the wheels of an axle
  float wheelRadius = 0.5f; ///< metres
};

/// Builds the bus object (named "Bus", standing on its wheels at `position`) and returns its controller.
/// The controller's prefab builds the same bus again.
VehicleController& buildBus(Engine& engine, Vector3 position, Quaternion rotation = {}, BusDef def = {});

}  // namespace sb
