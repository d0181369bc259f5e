// Prefabs of the driver rig and scene props, the garage paints, and the look a level bus gets from the garage.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/physics/physics_types.h"

namespace sb {
class Engine;
class Object;
class Texture;
class VehicleController;
}  // namespace sb

namespace game {
struct BusDef;
}

class CanConrtoller;
class Customizer;
class FPS_Counter;
class SimpleBlobShadow;

namespace game::props {

/// Prefs key of the frame-rate label setting: 1 shows it.
inline constexpr const char* kShowFpsKey = "ShowFPS";
/// Paints each bus offers, in the garage's order; paint 0 is the bus's own colours.
inline constexpr int kPaintsPerBus = 3;

/// The ownership key of bus `busIndex` and of its paint `paint`.
std::string busKey(int busIndex);
std::string paintKey(int busIndex, int paint);
/// Coins for paint `paint` (paint 0 is free and owned).
int paintPrice(int paint);

/// The paints of a bus, drawn from its colours: plain with a stripe, two-tone, racing stripes; each lettered.
/// Painted once per bus number and colours and shared after: nothing may draw on them.
std::vector<std::shared_ptr<sb::Texture>> busPaints(const BusDef& bus, int busIndex);

/// Names the wheel catalogue file (assets/garage/wheels.json) for the run, unless one is named already.
void useWheelCatalogue(sb::Engine& engine);

/// Dresses a stock bus of the vehicle package: a painted body ("Body/Shell"), tyres on every wheel, windows,
/// a driver in the seat with hands on the steering wheel and feet on the pedals, and a blob shadow that lands
/// on the layers `shadowGround` (leave out the bus's own trigger zones). Returns the body's renderer object.
sb::Object& dressBus(sb::Engine& engine, sb::VehicleController& vehicle, const BusDef& bus,
                     sb::LayerMask shadowGround = sb::kDefaultRaycastLayers);
/// A driver character with its IK rig, seated at `seat` (bus space) and reaching for the wheel and pedals.
sb::Object& driverRig(sb::Engine& engine, sb::Object& bus, sb::Vector3 seat);
/// A soft round shadow on the ground below `follow`; `ground` is the layers it lands on.
SimpleBlobShadow& blobShadow(sb::Engine& engine, sb::Object& follow, float size,
                             sb::LayerMask ground = sb::kDefaultRaycastLayers);
/// A low round stage that turns slowly; a bus placed as its child turns with it.
sb::Object& turntable(sb::Engine& engine, sb::Vector3 at, float radius, float degreesPerSecond);
/// Makes `camera` orbit `target` the showroom way.
CanConrtoller& orbitCamera(sb::Engine& engine, sb::Object& camera, sb::Object& target);
/// A frame-rate label in the top-left corner of `canvas`, only when the setting kShowFpsKey is 1.
FPS_Counter* fpsLabel(sb::Engine& engine, sb::Object& canvas);

/// Puts the garage's choice on a level bus built by dressBus: adds a Customizer with this bus's paints
/// and own wheels (their hubs as the parts that go with them), which fits the stored paint and wheel set
/// when the bus starts.
Customizer& applyGarageLook(sb::Engine& engine, sb::VehicleController& vehicle, const BusDef& bus, int busIndex);

}  // namespace game::props
