// "Parking Scene": the nine yards of assets/levels/parking.json, the garage's buses, the camera, the idle
// level controller with its screen and on-screen controls, the tutorial panels and the parking manager.
#include "scenes/parking_scene.h"

#include <memory>
#include <string>

#include "art/car_model.h"
#include "driving/game_controller.h"
#include "driving/parking_autopilot.h"
#include "driving/parking_finish_point.h"
#include "driving/parking_game_manager.h"
#include "driving/parking_levels_positions.h"
#include "driving/tutorial.h"
#include "platform/core/builder.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape_colliders.h"
#include "platform/render/light.h"
#include "platform/render/render_world.h"
#include "platform/ui/button.h"
#include "platform/ui/key_shortcut.h"
#include "platform/ui/text.h"
#include "platform/vehicle/chase_camera.h"
#include "scenes/bus_catalog.h"
#include "scenes/driving_bus.h"
#include "scenes/driving_controls.h"
#include "scenes/driving_hud.h"
#include "scenes/driving_props.h"
#include "scenes/driving_vehicle.h"
#include "scenes/level_layout.h"
#include "scenes/level_drivers.h"
#include "scenes/parking_layout.h"
#include "scenes/screen_theme.h"
#include "scenes/screen_ui.h"
#include "scenes/world_boxes.h"

namespace game {

namespace {

// Builds the parking mode's scene once, but leaves the yards themselves for later. Ground, light,
// camera, buses, screen and tutorial are made at once, while each level is stored in the manager
// as a callback that runs buildYard when called. The level controller and the parking manager sit
// on one object and share the camera rig, the level position and the list of buses. Buses, yards
// and autopilot paths are matched by position in their lists, so these must be filled in the same
// order.
constexpr float kYardSize = 400;      ///< m, the square of asphalt under every yard
constexpr float kLineWidth = 0.15f;   ///< m, the painted lines of a bay
// In a bay 12 m long the finish zone is centred 5.4 m from the middle and covers 4.8 to 6 m.
constexpr float kFinishDepth = 1.2f;  ///< m: the bus must reach this far into the bay's end
constexpr float kBarrierHeight = 1.1f;  ///< m
constexpr float kKerbHeight = 0.18f;    ///< m

const sb::Color kAsphalt{0.28f, 0.29f, 0.31f, 1};
const sb::Color kPaint{0.98f, 0.93f, 0.3f, 1};
const sb::Color kBayFill{0.25f, 0.75f, 0.35f, 0.35f};
const sb::Color kCone{1, 0.45f, 0.05f, 1};
const sb::Color kBarrier{0.85f, 0.15f, 0.12f, 1};
const sb::Color kKerb{0.75f, 0.75f, 0.72f, 1};

// A pose is flat: its `at.y` is the yard's z, and height comes separately through `y`. Position
// and yaw are relative to `parent`.
sb::ObjectBuilder placed(sb::Engine& e, const std::string& name, sb::Object& parent, const YardPose& p, float y = 0) {
  return sb::build::object(e, name, &parent).at({p.at.x, y, p.at.y}).rotated({0, p.yaw, 0});
}

// `size` is thickness, height and length, the length running along the pose's heading, so a line
// with yaw 0 stretches along z.
void solidBox(sb::Engine& e, PropKit& kit, sb::Object& parent, const std::string& name, const YardPose& p,
              sb::Vector3 size, sb::Color color) {
  standingBlock(e, kit, placed(e, name, parent, p), "Shape", size, color);
}

// The marks are children of the bay and take its heading, so the layout gives one pose for all of
// them. The fill lies lower than the lines, which keeps the paint visible on top of it. Only one
// end gets a line; the mouth stays open.
void paintBay(sb::Engine& e, PropKit& kit, sb::Object& root, const ParkingLevelLayout& l) {
  auto bay = placed(e, "Bay", root, l.bay);
  const float w = l.baySize.x, len = l.baySize.y;
  kit.shape(e, "Fill", &bay.object(), sb::PrimitiveType::Box, kBayFill, {0, 0.01f, 0}, {w, 0.01f, len});
  for (float side : {-1.f, 1.f})
    kit.shape(e, "Line", &bay.object(), sb::PrimitiveType::Box, kPaint, {side * w / 2, 0.02f, 0},
              {kLineWidth, 0.02f, len});
  // The last waypoint decides the closed end: reversing into the bay puts it at local -z, driving
  // forwards at +z. An empty path counts as forwards.
  const float back = !l.path.empty() && l.path.back().reverse ? -1.f : 1.f;
  kit.shape(e, "EndLine", &bay.object(), sb::PrimitiveType::Box, kPaint, {0, 0.02f, back * len / 2}, {w, 0.02f, kLineWidth});
  // The finish lies across the end of the bay away from its mouth: the bus reaches it only once it is all
  // inside. The bay's heading is the parked bus's, so a bus that backs in finishes behind itself.
  const bool backsIn = !l.path.empty() && l.path.back().reverse;
  const float end = backsIn ? -1.f : 1.f;
  // Half the zone's depth is taken off so that its outer face meets the end line instead of
  // reaching past it.
  auto zone = sb::build::object(e, "Finish", &bay.object()).at({0, 0, end * (len / 2 - kFinishDepth / 2)});
  // The zone is 0.7 m narrower than the bay on each side, so a bay must be wider than 1.4 m to
  // leave any zone at all.
  standingZone(zone, {w - 1.4f, 3, kFinishDepth});
  zone.add<ParkingFinishPoint>();
}

// Makes one yard under a single root named after the level and returns that root. The markers on
// it tell the rest of the game where the bus starts and where the bay is.
sb::Object& buildYard(sb::Engine& e, PropKit& kit, const ParkingLevelLayout& l) {
  auto root = sb::build::object(e, l.name);
  auto& markers = root.add<ParkingLevelsPositions>();
  markers.startPos = &placed(e, "StartPos", root, l.start, 0.05f).object();
  markers.endPos = &placed(e, "EndPos", root, l.bay).object();
  paintBay(e, kit, root, l);
  int n = 0;
  for (const sb::Vector2& c : l.cones) {
    // Light enough for a bus to push aside: touching one costs nothing but looks careless.
    auto cone = sb::build::object(e, "Cone" + std::to_string(n++), &root.object()).at({c.x, 0.4f, c.y});
    cone.add<sb::Rigidbody>(sb::RigidbodyDef{.mass = 4});
    // Centred on an object 0.4 m up, the 0.8 m capsule spans 0 to 0.8 m and so begins resting on
    // the ground.
    cone.add<sb::CapsuleCollider>(0.25f, 0.8f, sb::CapsuleDirection::Y, sb::Vector3{});
    kit.shape(e, "Shape", &cone.object(), sb::PrimitiveType::Cylinder, kCone, {}, {0.45f, 0.4f, 0.45f});
  }
  // The counter starts again for each kind, so the names run Barrier0, Barrier1, then Kerb0.
  n = 0;
  for (const YardLine& b : l.barriers)
    solidBox(e, kit, root, "Barrier" + std::to_string(n++), b.pose, {0.4f, kBarrierHeight, b.length}, kBarrier);
  n = 0;
  for (const YardLine& k : l.kerbs)
    solidBox(e, kit, root, "Kerb" + std::to_string(n++), k.pose, {0.35f, kKerbHeight, k.length}, kKerb);
  n = 0;
  for (const YardPose& c : l.cars) {
    auto car = placed(e, "ParkedCar" + std::to_string(n), root, c);
    // The box is centred at half its 1.5 m height, which puts its underside on the ground.
    car.add<sb::BoxCollider>(sb::Vector3{1.9f, 1.5f, 4.4f}, sb::Vector3{0, 0.75f, 0});
    // The increment waits until here so that a car's name and its look come from the same number.
    art::createCar(e, car, art::trafficCar(n++));
  }
  return root;
}

// Shared by all yards, so it belongs to the scene and not to buildYard. Night and fog are switched
// off explicitly, so the look does not depend on what the render settings held before.
void buildGround(sb::Engine& e, PropKit& kit) {
  auto& settings = e.service<sb::RenderWorld>().settings;
  settings.ambientLight = {0.45f, 0.47f, 0.52f, 1};
  settings.skyboxColor = {0.6f, 0.78f, 0.95f, 1};
  settings.night = false;
  settings.fog = false;
  auto& sun = sb::build::object(e, "Directional Light").rotated({55, 30, 0}).add<sb::Light>();
  sun.intensity = 1.05f;
  sun.shadows = sb::LightShadows::Soft;
  auto ground = groundSlab(e, kit, "Yard", "Asphalt", kYardSize, kAsphalt);
  // The yard's fence keeps the bus on the asphalt.
  for (int side = 0; side < 4; ++side) {
    const float half = kYardSize / 2;
    // Sides 0 and 1 stand at x = -200 and 200 and run along z; sides 2 and 3 stand at z = -200 and
    // 200, turned 90 degrees to run along x.
    const YardPose p{side < 2 ? sb::Vector2{side == 0 ? -half : half, 0} : sb::Vector2{0, side == 2 ? -half : half},
                     side < 2 ? 0.f : 90.f};
    solidBox(e, kit, ground, "Fence" + std::to_string(side), p, {0.5f, 2, kYardSize}, kKerb);
  }
}

/// Two panels: how to drive, then where to park; each button closes one and opens the next.
void buildTutorial(sb::Engine& e, sb::Object& canvas) {
  sb::Object& first = ui::card(e, canvas, "TutorialDrive", {{0.25f, 0.3f}, {0.75f, 0.7f}}, theme::kPanel);
  ui::label(e, first, "Text", "Arrows or W A S D drive and steer; hold the brake at a stop to reverse.",
            {{0.05f, 0.45f}, {0.95f, 0.9f}}, 28)
      .color = sb::Color::white();
  sb::Object& second = ui::card(e, canvas, "TutorialPark", {{0.25f, 0.3f}, {0.75f, 0.7f}}, theme::kPanel);
  ui::label(e, second, "Text", "Park the bus inside the green bay.", {{0.05f, 0.45f}, {0.95f, 0.9f}}, 28).color =
      sb::Color::white();
  // Both panels cover the same rectangle and both buttons use Return, so only one panel may be
  // open at a time.
  second.setActive(false);
  auto& step1 = first.addComponent<tutorial>();
  step1.offpnl = &first;
  step1.onpnl = &second;
  sb::Button& next = ui::button(e, first, "Next", "Next", {{0.35f, 0.1f}, {0.65f, 0.35f}}, sb::Color::green());
  // The method is bound by its name as text, so renaming it means changing this string too.
  next.onClick.bind(step1, "tatorial");
  next.object().addComponent<sb::KeyShortcut>().key = sb::Key::Return;
  auto& step2 = second.addComponent<tutorial>();
  // No `onpnl` is set here, because no panel follows the last one.
  step2.offpnl = &second;
  sb::Button& ok = ui::button(e, second, "Ok", "OK", {{0.35f, 0.1f}, {0.65f, 0.35f}}, sb::Color::green());
  ok.onClick.bind(step2, "tatorial");
  ok.object().addComponent<sb::KeyShortcut>().key = sb::Key::Return;
}

/// The level controller's screen in a parking yard: no timer, fuel, happiness, passengers or city tutorial.
void idleHud(sb::Object& canvas) {
  // Paths are looked up from the canvas and a missing one is skipped. The objects are switched
  // off, not removed, so references to them stay usable.
  for (const char* path : {"HUD/txtminuts", "HUD/txtseconds", "HUD/petrollbarBack", "HUD/customerhappybarBack",
                           "HUD/TimerCard", "HUD/TimerIcon", "HUD/FuelIcon", "HUD/HappyIcon", "HUD/FuelLabel",
                           "HUD/HappyLabel", "tutorial", "leveluppnl/ScoreLabel", "leveluppnl/plusscore", "leveluppnl/TipLabel",
                           "leveluppnl/tipscore"})
    if (sb::Object* o = canvas.findChild(path)) o->setActive(false);
}

}  // namespace

}  // namespace game

void buildParkingScene(sb::Engine& e) {
  using namespace game;
  const auto assets = assetsDir();
  std::string error;
  // A failed load does not stop the scene: it is built without yards and the reason is logged
  // below.
  auto levels = loadParkingLayout(assets / "levels" / "parking.json", error);
  std::vector<BusDef> buses = loadBusCatalogOrDefault(assets, e.log());
  // Shared, because the yard callbacks still need the kit after this function has returned.
  auto kit = std::make_shared<PropKit>();
  buildGround(e, *kit);
  auto& physics = e.service<sb::PhysicsWorld>();
  physics.ignoreLayerCollision(kBusZoneLayer, kLevelZoneLayer);

  auto controller = sb::build::object(e, "GameController");
  auto& gc = controller.add<GameController>();
  auto& manager = controller.add<ParkingGameManager>();
  // Controller and manager must point at the same object, hence the double assignment.
  gc.levelPos = manager.levelPos = &sb::build::object(e, "LevelPos").object();
  gc.cameraRig = &buildCameraRig(e);
  manager.cameraRig = gc.cameraRig->getComponentInChildren<sb::ChaseCamera>(true);
  // Bus i takes place i in both lists here and in the autopilot's `halfLengths` below.
  for (std::size_t i = 0; i < buses.size(); ++i) {
    sb::Object& bus = buildBus(e, buses[i], static_cast<int>(i), *kit, false);
    gc.playerData.push_back({&bus, buses[i].cameraDistance, buses[i].cameraHeight});
    manager.busData.push_back({buses[i].name, &bus, buses[i].cameraDistance, buses[i].cameraHeight});
  }
  addLevelDrivers(e, gc);
  auto& pilot = sb::build::object(e, "Autopilot").add<ParkingAutopilot>();
  for (const BusDef& b : buses) pilot.halfLengths.push_back(b.size.z / 2);
  if (levels) {
    for (const ParkingLevelLayout& l : *levels) {
      // The layout is copied into the callback since `levels` ends with this function.
      manager.levelData.push_back({l.name, [l, kit](sb::Engine& en) -> sb::Object& { return buildYard(en, *kit, l); }});
      std::vector<ParkingAutopilot::Waypoint> path;
      for (const YardWaypoint& w : l.path) path.push_back({{w.at.x, 0, w.at.y}, w.reverse});
      // Pushed in the same pass as the level, so path i belongs to level i.
      pilot.paths.push_back(std::move(path));
    }
  } else {
    e.log().error("Parking yards: " + error);
  }
  // The autopilot gets its data now but stays off until something enables it.
  pilot.setEnabled(false);

  buildDrivingHud(e, gc, {"BTNRetryParking", "BTNRetryParking"});
  buildDrivingControls(e, gc);
  // Nothing in this function sets these two fields of `gc`, so they are copied only after the
  // calls that receive it.
  manager.levelCompletePanel = gc.leveluppnl;
  manager.music = gc.music;
  // The canvas can be looked up only once the HUD is built. The tutorial is added last, which
  // draws it over the rest.
  if (sb::Object* canvas = e.find("Canvas")) {
    idleHud(*canvas);
    buildTutorial(e, *canvas);
  }
  gc.cameraRig->setActive(true);
}
