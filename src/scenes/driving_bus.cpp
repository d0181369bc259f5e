// Builds one bus from its catalogue entry.
#include "scenes/driving_bus.h"

#include "art/bus_model.h"
#include "driving/door_sound.h"
#include "driving/player_misc_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/anim/animator.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape_colliders.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/vehicle/vehicle_controller.h"
#include "scenes/driving_level.h"
#include "scenes/driving_vehicle.h"
#include "scenes/driving_wheel_radii.h"
#include "scenes/props.h"

namespace game {

namespace {

/// Door travel in the door track's units (the boarding passenger slides the door 90 units open).
constexpr float kDoorTravelUnits = 90;
constexpr float kDoorWidth = 1.1f;  ///< m
constexpr float kBusEndInset = 1.5f;  ///< m from the nose or tail to the point traffic keeps clear of
constexpr float kChassisHeight = 0.5f;  ///< m from the ground to the underside of the body

std::shared_ptr<const sb::AnimatorControllerDef> doorAnimator() {
  static const auto def = [] {
    auto d = std::make_shared<sb::AnimatorControllerDef>();
    d->name = "BusDoor";
    sb::AnimatorLayerDef layer;
    layer.states = {{"Closed", 1, true, 1}, {"1", 1, false, 1}};
    d->layers = {layer};
    return d;
  }();
  return def;
}

/// The bus's own object tree: an empty "Body" holder at the middle of the body (the garage look dresses it) and
/// the four wheel pivots that the vehicle controller poses.
void bodyAndWheelPivots(sb::Engine& e, sb::Object& bus, const BusDef& b) {
  const float bodyHeight = b.size.y - kChassisHeight;
  sb::build::object(e, "Body", &bus).at({0, kChassisHeight + bodyHeight / 2, 0});
  const float axle = b.size.z / 2 - kAxleInset, track = b.size.x / 2 - kWheelInset;
  const char* names[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
  int w = 0;
  for (float z : {axle, -axle})
    for (float x : {-track, track}) sb::build::object(e, names[w++], &bus).at({x, kWheelRadius, z});
}

/// The catalogue bus as the dresser sees it: the body stands on the chassis, so it is that much lower.
BusDef bodyOf(const BusDef& b) {
  BusDef body = b;
  body.size.y = b.size.y - kChassisHeight;
  return body;
}

void addZone(sb::Engine& e, sb::Object& bus, const char* name, const char* tag, sb::Vector3 at, sb::Vector3 size) {
  auto zone = sb::build::object(e, name, &bus).at(at).tag(tag).layer(kBusZoneLayer);
  zone.add<sb::BoxCollider>(size).setIsTrigger(true);
}

}  // namespace

sb::Object& buildBus(sb::Engine& engine, const BusDef& b, int index, PropKit& kit, bool headlights) {
  auto bus = sb::build::object(engine, "Bus" + std::to_string(index)).tag("Player");
  // First child: where the stop walker heads, just outside the door.
  sb::build::object(engine, "WalkerTarget", &bus.object()).at({b.handle.x, 0, b.handle.z});
  bodyAndWheelPivots(engine, bus, b);
  bus.add<sb::Rigidbody>(sb::RigidbodyDef{b.mass, 0.05f, 0.5f, false, true});
  bus.add<sb::BoxCollider>(sb::Vector3{b.size.x, b.size.y - 0.4f, b.size.z},
                           sb::Vector3{0, 0.4f + (b.size.y - 0.4f) / 2, 0});
  auto& misc = bus.add<PlayerMiscController>();

  auto track = sb::build::object(engine, "DoorTrack", &bus.object()).at(b.door).rotated({0, 90, 0});
  track.scaled({kDoorWidth / kDoorTravelUnits, 1, 1});
  auto door = kit.shape(engine, "Door", &track.object(), sb::PrimitiveType::Box, b.trim, {0, 0, 0},
                        {kDoorTravelUnits, 2.0f, 0.06f});
  art::dressDoor(door.object(), b.trim, b.glass);
  auto& doorAnim = door.add<sb::Animator>();
  doorAnim.setController(doorAnimator());
  misc.Door = &door.object();
  misc.enim_door = &doorAnim;
  auto& hiss = door.add<sb::AudioSource>();
  hiss.clip = sb::AudioClip::makeTone("door", sb::ToneKind::Door, 0.7f, 180);
  hiss.playOnAwake = false;
  hiss.spatialBlend = 1;
  door.add<DoorSound>().source = &hiss;

  auto handle = sb::build::object(engine, "HandleTrigger", &bus.object()).at(b.handle).rotated({0, -90, 0});
  handle.tag("HandleTrigger").layer(kBusZoneLayer);
  handle.add<sb::BoxCollider>(sb::Vector3{1.2f, 2, 1.2f}, sb::Vector3{0, 1, 0}).setIsTrigger(true);
  misc.handleTrigger = &handle.object();
  int i = 0;
  for (sb::Vector3 seat : b.seats)
    misc.SitPoint.emplace_back(&sb::build::object(engine, "Seat" + std::to_string(i++), &bus.object()).at(seat).object());
  addZone(engine, bus, "PlayerZone", "Player", {0, b.size.y / 2, 0}, {b.size.x + 1.5f, b.size.y, b.size.z + 1});

  auto mapCamera = sb::build::object(engine, "MinimapCamera", &bus.object()).at({0, 60, 0}).rotated({90, 0, 0});
  auto& cam = mapCamera.add<sb::Camera>();
  cam.orthographic = true;
  cam.orthographicSize = 45;
  cam.depth = 1;
  cam.targetTexture = std::make_shared<sb::Texture>("Minimap", 256, 256, false);
  // Points near the nose and the tail that traffic keeps clear of, as well as the middle.
  sb::build::object(engine, "FrontEnd", &bus.object()).at({0, 0, b.size.z / 2 - kBusEndInset});
  sb::build::object(engine, "RearEnd", &bus.object()).at({0, 0, -b.size.z / 2 + kBusEndInset});
  if (headlights) addHeadlights(engine, bus, b);
  addVehicleController(bus, b);
  if (auto* vehicle = bus->getComponent<sb::VehicleController>()) {
    // The shadow's ray starts inside the bus's own zones and may cross the level's; it lands on what is solid.
    const sb::LayerMask zones =
        sb::layerBit(kBusZoneLayer) | sb::layerBit(kLevelZoneLayer) | sb::layerBit(kPedestrianLayer);
    const sb::LayerMask solid = sb::kDefaultRaycastLayers & ~zones;
    props::dressBus(engine, *vehicle, bodyOf(b), solid);
    // Every bus wears the stored look; only the one the level shows ever starts and fits it.
    props::applyGarageLook(engine, *vehicle, b, index);
    keepTunedWheelRadii(*vehicle);
  }
  bus.active(false);
  return bus;
}

}  // namespace game
