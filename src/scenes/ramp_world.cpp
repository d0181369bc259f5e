// Ramp stunt world pieces: decks, ramps, hurdles, pickups, checkpoints, obstacles, the finish and vehicles.
#include "scenes/ramp_world.h"

#include <cmath>
#include <string>

#include "art/wheel_model.h"
#include "othermodes/barerels.h"
#include "othermodes/game_play.h"
#include "othermodes/player_controller.h"
#include "othermodes/trolly.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape_colliders.h"
#include "platform/render/light.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_world.h"
#include "platform/vehicle/input_driver.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_operations.h"
#include "scenes/world_boxes.h"

namespace game {

namespace {

constexpr float kGroundSize = 3000;      ///< m, the square of ground under every level
constexpr float kGroundZone = 1.5f;      ///< m above the ground in which a vehicle counts as fallen
constexpr float kCheckpointDepth = 2;    ///< m along the track of a checkpoint's trigger
constexpr float kPickupSize = 1.6f;      ///< m, the cube a pickup's trigger fills
constexpr float kFinishDepth = 4;        ///< m along the track of the finish trigger
constexpr float kZoneHeight = 5;         ///< m, the height of checkpoint, booster and finish triggers

const sb::Color kDeck{0.42f, 0.44f, 0.48f, 1};
const sb::Color kRamp{0.95f, 0.55f, 0.12f, 1};
const sb::Color kHurdle{0.85f, 0.12f, 0.1f, 1};
const sb::Color kGrass{0.36f, 0.6f, 0.27f, 1};
const sb::Color kCoin{1, 0.84f, 0.1f, 1};
const sb::Color kFuel{0.9f, 0.15f, 0.15f, 1};
const sb::Color kBoost{0.2f, 0.65f, 1, 0.8f};
const sb::Color kCheckpoint{0.3f, 1, 0.4f, 0.35f};
const sb::Color kFinish{1, 1, 1, 0.5f};

sb::Object& trigger(sb::Engine& e, const std::string& name, sb::Object* parent, const char* tag, sb::Vector3 at,
                    float yaw, sb::Vector3 size) {
  auto b = sb::build::object(e, name, parent).at(at).rotated({0, yaw, 0}).tag(tag);
  standingZone(b, size);
  return b;
}

void piece(sb::Engine& e, PropKit& kit, sb::Object& root, const RampPiece& p, int index) {
  const std::string name = (p.kind == RampPiece::Kind::Ramp     ? "Ramp"
                            : p.kind == RampPiece::Kind::Hurdle ? "Hurdle"
                                                                : "Deck") +
                           std::to_string(index);
  if (p.kind == RampPiece::Kind::Hurdle) {
    standingBlock(e, kit, sb::build::object(e, name, &root).at(p.at).rotated({0, p.yaw, 0}).tag("hurdles"), "Block",
                  p.size, kHurdle);
    return;
  }
  if (p.kind == RampPiece::Kind::Deck) {
    auto b = sb::build::object(e, name, &root).at(p.at).rotated({0, p.yaw, 0});
    b.add<sb::BoxCollider>(p.size, sb::Vector3{0, -p.size.y / 2, 0});
    kit.shape(e, "Top", &b.object(), sb::PrimitiveType::Box, kDeck, {0, -p.size.y / 2, 0}, p.size);
    return;
  }
  // A ramp: the top face runs from `at` up by `rise` over the length, on a box tilted nose up.
  const float length = p.size.z, thickness = p.size.y;
  const float slope = std::hypot(length, p.rise);
  const float pitch = -std::atan2(p.rise, length) * 57.29578f;
  auto b = sb::build::object(e, name, &root).at(p.at).rotated({0, p.yaw, 0});
  auto tilt = sb::build::object(e, "Slope", &b.object()).at({0, p.rise / 2, length / 2}).rotated({pitch, 0, 0});
  const sb::Vector3 size{p.size.x, thickness, slope};
  tilt.add<sb::BoxCollider>(size, sb::Vector3{0, -thickness / 2, 0});
  kit.shape(e, "Top", &tilt.object(), sb::PrimitiveType::Box, kRamp, {0, -thickness / 2, 0}, size);
}

// Built switched off, as a child of `parent`, so it moves along with it. At 40 particles a second
// living 1.5 s, about 60 are alive at once, half the cap of 120.
sb::ParticleSystem& effect(sb::Engine& e, sb::Object& parent, const char* name, sb::Color color, float speed,
                           float height) {
  auto b = sb::build::object(e, name, &parent).at({0, height, 0});
  auto& ps = b.add<sb::ParticleSystem>();
  ps.startColor = color;
  ps.startLifetime = 1.5f;
  ps.startSpeed = speed;
  ps.startSize = 0.6f;
  ps.rateOverTime = 40;
  ps.maxParticles = 120;
  ps.fadeOut = true;
  ps.useAutoRandomSeed = false;
  b.active(false);
  return ps;
}

// Everything in a level hangs under one root, so switching that root shows or hides the level as a
// whole. The GameData record keeps pointers to the root and to two empty objects that just hold
// the start and finish poses.
void buildLevel(sb::Engine& e, const RampLevel& l, int index, GamePlay& gp, PropKit& kit) {
  auto root = sb::build::object(e, "Level" + std::to_string(index + 1));
  GamePlay::GameData data;
  data.Name = l.name;
  data.Level = &root.object();
  data.instruction = l.instruction;
  data.time = l.time;
  data.startPosition = &sb::build::object(e, "StartPosition", &root.object()).at(l.start.at).rotated({0, l.start.yaw, 0}).object();
  data.FinishPosition =
      &sb::build::object(e, "FinishPosition", &root.object()).at(l.finish.at).rotated({0, l.finish.yaw, 0}).object();
  for (std::size_t i = 0; i < l.pieces.size(); ++i) piece(e, kit, root, l.pieces[i], static_cast<int>(i));
  int n = 0;
  for (const RampPickup& p : l.pickups) {
    const bool boost = p.tag == "SpeedUp";
    const sb::Vector3 size = boost ? sb::Vector3{8, 1, 3} : sb::Vector3{kPickupSize, kPickupSize, kPickupSize};
    // A pad's position is its foot, but a coin's or can's is its centre. As trigger() builds
    // upward from the foot, those are lowered by half of 1.6 m: a coin at y = 2 gets a zone from
    // 1.2 to 2.8.
    sb::Object& t = trigger(e, p.tag + std::to_string(n++), &root.object(), p.tag.c_str(),
                            boost ? p.at : p.at - sb::Vector3{0, kPickupSize / 2, 0}, 0, size);
    if (boost)
      kit.shape(e, "Pad", &t, sb::PrimitiveType::Box, kBoost, {0, 0.05f, 0}, {8, 0.1f, 3});
    else if (p.tag == "Fuel")
      kit.shape(e, "Can", &t, sb::PrimitiveType::Box, kFuel, {0, kPickupSize / 2, 0}, {0.7f, 1, 0.45f});
    else
      kit.shape(e, "Coin", &t, sb::PrimitiveType::Cylinder, kCoin, {0, kPickupSize / 2, 0}, {0.9f, 0.08f, 0.9f})
          .rotated({90, 0, 0});
  }
  n = 0;
  for (const RampPose& c : l.checkpoints) {
    sb::Object& t = trigger(e, "CheckPoint" + std::to_string(n++), &root.object(), "CheckPoint", c.at, c.yaw,
                            {10, kZoneHeight, kCheckpointDepth});
    kit.shape(e, "Gate", &t, sb::PrimitiveType::Box, kCheckpoint, {0, kZoneHeight / 2, 0}, {10, kZoneHeight, 0.2f});
  }
  n = 0;
  for (const sb::Vector3& at : l.barrels) {
    auto b = sb::build::object(e, "Barrel" + std::to_string(n++), &root.object()).at(at);
    b.add<sb::Rigidbody>(sb::RigidbodyDef{.mass = 40});
    b.add<sb::CapsuleCollider>(0.4f, 1.2f, sb::CapsuleDirection::Y, sb::Vector3{});
    b.add<Barerels>();
    kit.shape(e, "Drum", &b.object(), sb::PrimitiveType::Cylinder, {0.2f, 0.45f, 0.8f, 1}, {}, {0.8f, 0.6f, 0.8f});
  }
  n = 0;
  for (const sb::Vector3& at : l.trolleys) {
    auto b = sb::build::object(e, "Trolley" + std::to_string(n++), &root.object()).at(at);
    b.add<sb::Rigidbody>(sb::RigidbodyDef{.mass = 120});
    b.add<sb::BoxCollider>(sb::Vector3{1.2f, 1, 1.8f}, sb::Vector3{0, 0.5f, 0});
    b.add<Trolly>();
    kit.shape(e, "Cart", &b.object(), sb::PrimitiveType::Box, {0.6f, 0.6f, 0.65f, 1}, {0, 0.5f, 0}, {1.2f, 1, 1.8f});
  }
  n = 0;
  for (const sb::Vector3& at : l.fans) {
    sb::Object& t = trigger(e, "Fan" + std::to_string(n++), &root.object(), "Fan", at, 0, {2.5f, 2, 2.5f});
    kit.shape(e, "Blades", &t, sb::PrimitiveType::Cylinder, {0.85f, 0.85f, 0.9f, 1}, {0, 0.1f, 0}, {2.2f, 0.1f, 2.2f});
  }
  root.active(index == 0);
  gp.gameData.push_back(std::move(data));
}

/// A car of the ramp course: a body on four wheels, the keyboard's driver and the contact rules.
sb::Object& makeVehicle(sb::Engine& e, const RampVehicle& def, PropKit& kit) {
  auto car = sb::build::object(e, def.name).tag("Player");
  // Height of the body's underside above the car's origin, which lies level with the foot of the
  // wheels: a wheel radius of 0.4 gives 0.6.
  const float floor = def.wheelRadius + 0.2f;
  auto body = sb::build::object(e, "Body", &car.object()).at({0, floor + def.size.y / 2, 0});
  body.add<sb::BoxCollider>(def.size);
  kit.shape(e, "Paint", &body.object(), sb::PrimitiveType::Box, def.color, {}, {def.size.x, def.size.y * 0.55f, def.size.z})
      .at({0, -def.size.y * 0.2f, 0});
  kit.shape(e, "Cabin", &body.object(), sb::PrimitiveType::Box, {0.15f, 0.2f, 0.28f, 1}, {0, def.size.y * 0.25f, -def.size.z * 0.08f},
            {def.size.x * 0.9f, def.size.y * 0.45f, def.size.z * 0.5f});
  auto& rb = car.add<sb::Rigidbody>(sb::RigidbodyDef{.mass = def.mass, .angularDrag = 0.3f});
  // Just under the body's underside, 0.54 for a floor of 0.6, and so well below the box's centre,
  // which helps the car resist tipping over.
  rb.setCenterOfMass({0, floor * 0.9f, 0});
  auto& v = car.add<sb::VehicleController>();
  v.maxSpeed = def.maxSpeed;
  v.fuelCapacity = v.fuel = def.fuel;
  v.steerAngle = 32;
  sb::VehicleTuning& t = v.tuning;
  t.maxEngineTorque = def.torque;
  // The shift points must stay apart or the gearbox would hunt. Going from first to second at 5600
  // drops the engine to 5600 * 2.2 / 3.4, about 3620 rpm, still above 2600; the later upshifts
  // drop it less.
  t.idleRpm = 850, t.peakTorqueRpm = 4000, t.maxRpm = 6200, t.shiftUpRpm = 5600, t.shiftDownRpm = 2600;
  t.gearRatios = {3.4f, 2.2f, 1.6f, 1.25f, 1.0f};
  t.finalDrive = 3.6f;
  t.shiftTime = 0.25f;
  t.engineBrakeForce = def.mass * 0.6f;
  t.maxBrakeForce = def.mass * 4;
  t.handbrakeForce = def.mass * 6;
  t.dragArea = 0.7f;
  t.steerSpeed = 160;
  t.suspensionRestLength = 0.3f;
  t.maxSuspensionTravel = 0.25f;
  t.idleFuelUse = 3;
  t.fullLoadFuelUse = 300;
  // Height of the suspension mount, with the wheel hanging one rest length below. For radius 0.4
  // the mount is at 0.7, the wheel's centre at 0.4 and its foot at 0.
  const float axleY = def.wheelRadius + t.suspensionRestLength;
  const float x = def.size.x / 2 - 0.15f, z = def.size.z / 2 - def.wheelRadius - 0.25f;
  // Order matters: the loop below steers the first two, the front pair, and drives the last two,
  // the rear pair.
  const sb::Vector3 spots[4] = {{-x, axleY, z}, {x, axleY, z}, {-x, axleY, -z}, {x, axleY, -z}};
  const char* names[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
  for (int i = 0; i < 4; ++i) {
    auto wheel = sb::build::object(e, names[i], &car.object()).at(spots[i] - sb::Vector3{0, t.suspensionRestLength, 0});
    art::createWheel(e, wheel, {.radius = def.wheelRadius, .width = 0.26f});
    sb::VehicleWheel w;
    w.position = spots[i];
    w.steered = i < 2;
    w.driven = i >= 2;
    w.visual = &wheel.object();
    w.setRadius(def.wheelRadius);
    v.wheels.push_back(w);
  }
  car.add<sb::InputDriver>();
  car.add<PlayerController>();
  return car;
}

}  // namespace

sb::Object& buildRampVehicle(sb::Engine& engine, const RampVehicle& def, PropKit& kit) {
  return makeVehicle(engine, def, kit);
}

void buildRampPiece(sb::Engine& engine, PropKit& kit, sb::Object& root, const RampPiece& p, int index) {
  piece(engine, kit, root, p, index);
}

void buildRampLevels(sb::Engine& engine, const RampLayout& layout, GamePlay& gp, PropKit& kit) {
  auto ground = groundSlab(engine, kit, "Ground", "Grass", kGroundSize, kGrass);
  trigger(engine, "Fall", &ground.object(), "Ground", {}, 0, {kGroundSize, kGroundZone, kGroundSize});
  for (std::size_t i = 0; i < layout.levels.size(); ++i)
    buildLevel(engine, layout.levels[i], static_cast<int>(i), gp, kit);

  sb::Object& finish = trigger(engine, "Finish", nullptr, "Finish", {}, 0, {10, kZoneHeight, kFinishDepth});
  kit.shape(engine, "Banner", &finish, sb::PrimitiveType::Box, kFinish, {0, kZoneHeight, 0}, {10.5f, 0.8f, 0.3f});
  for (float side : {-5.2f, 5.2f})
    kit.shape(engine, "Post", &finish, sb::PrimitiveType::Box, {1, 1, 1, 1}, {side, kZoneHeight / 2, 0}, {0.3f, kZoneHeight, 0.3f});
  gp.FinishObject = &finish;
  gp.finishEffect2 = &effect(engine, finish, "finishEffect2", {1, 0.85f, 0.2f, 1}, 6, 1).object();
  gp.finishExplosionEffect = &effect(engine, finish, "finishExplosionEffect", {1, 0.4f, 0.1f, 1}, 12, 2).object();
  gp.finishGalaxy2Effect = &effect(engine, finish, "finishGalaxy2Effect", {0.6f, 0.4f, 1, 1}, 3, 4).object();
}

void buildRampDaylight(sb::Engine& engine) {
  auto& settings = engine.service<sb::RenderWorld>().settings;
  settings.ambientLight = {0.45f, 0.48f, 0.55f, 1};
  settings.skyboxColor = {0.55f, 0.75f, 0.95f, 1};
  settings.night = false;
  settings.fog = false;
  auto sun = sb::build::object(engine, "Directional Light").rotated({50, -30, 0});
  auto& light = sun.add<sb::Light>();
  light.intensity = 1.1f;
  light.shadows = sb::LightShadows::Soft;
}

void buildRampVehicles(sb::Engine& engine, const RampLayout& layout, GamePlay& gp, std::shared_ptr<PropKit> kit) {
  for (const RampVehicle& def : layout.vehicles) {
    // `def` is captured by value, because the layout is a local of buildRampScene and is gone when
    // a car is built again later; the copied `kit` pointer keeps the props alive too.
    sb::Prefab prefab = [def, kit](sb::Engine& e) -> sb::Object& { return makeVehicle(e, def, *kit); };
    sb::Object& car = engine.instantiate(prefab);
    auto* v = car.getComponent<sb::VehicleController>();
    // makeVehicle doesn't set the prefab, start the engine or enter the car in gp.Player, so a car
    // built again later doesn't get these from it.
    v->prefab = prefab;
    // Placed for the level with its engine running; the countdown holds it still.
    sb::EngineStart(*v);
    car.setActive(false);
    gp.Player.emplace_back(&car);
  }
}

}  // namespace game
