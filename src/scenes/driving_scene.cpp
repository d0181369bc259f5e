// The three driving scenes: each reads its layout and the bus catalogue, builds the world, the buses, the
// screen and the level controller, and hands the controller one template per level.
#include "scenes/driving_scenes.h"

#include "driving/autopilot.h"
#include "driving/checkpoint.h"
#include "driving/game_controller.h"
#include "driving/look_at.h"
#include "garage/player_selection.h"
#include "platform/core/builder.h"
#include "platform/minimap/minimap_renderer.h"
#include "platform/minimap/minimap_route.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/shape_colliders.h"
#include "platform/render/renderer.h"
#include "platform/traffic/traffic_system.h"
#include "scenes/driving_bus.h"
#include "scenes/driving_controls.h"
#include "scenes/driving_guides.h"
#include "scenes/driving_hud.h"
#include "scenes/driving_level.h"
#include "scenes/driving_pedestrians.h"
#include "scenes/driving_vehicle.h"
#include "scenes/driving_world.h"
#include "scenes/level_drivers.h"

namespace game {

namespace {

/// m round each of the bus's middle, nose and tail points that traffic keeps clear of: half its width and a
/// margin, so cars on a lane beside the bus pass it.
constexpr float kBusObstacleRadius = 1.6f;

void buildDropPoint(sb::Engine& e, GameController& gc, PropKit& kit, float roadWidth) {
  auto drop = sb::build::object(e, "DropPoint").tag("Checkpoint").layer(kLevelZoneLayer);
  drop.add<sb::BoxCollider>(sb::Vector3{roadWidth, 4, 9}, sb::Vector3{0, 2, 0}).setIsTrigger(true);
  drop.add<Checkpoint>();
  kit.shape(e, "Marker", &drop.object(), sb::PrimitiveType::Cylinder, {0.2f, 0.6f, 1, 0.5f}, {0, 0.05f, 0},
            {roadWidth * 0.8f, 0.05f, roadWidth * 0.8f});
  addBeacon(kit, e, drop.object(), roadWidth, kDropBeacon);
  drop.active(false);
  gc.droppoint = &drop.object();
}

void buildDrivingScene(sb::Engine& e, const std::string& sceneName, const HudStyle& style) {
  auto assets = assetsDir();
  std::optional<SceneLayout> layout = loadSceneLayout(sceneFileFor(sceneName, assets), assets, e.log());
  if (!layout) {
    // Nothing to drive: an empty scene with the reason in the log.
    e.createObject("LevelLayoutMissing");
    return;
  }
  std::vector<BusDef> buses = loadBusCatalogOrDefault(assets, e.log());
  auto& physics = e.service<sb::PhysicsWorld>();
  physics.ignoreLayerCollision(kBusZoneLayer, kLevelZoneLayer);
  physics.ignoreLayerCollision(kPedestrianLayer, kLevelZoneLayer);
  physics.ignoreLayerCollision(0, kPedestrianLayer);
  // The bus's zones always touch the ground they ride over and nothing acts on that: without the pair the
  // hill's zones no longer run a penetration test against the terrain every step. Pedestrians keep
  // ignoring the ground as they did when it shared the default layer.
  physics.ignoreLayerCollision(kBusZoneLayer, kGroundLayer);
  physics.ignoreLayerCollision(kPedestrianLayer, kGroundLayer);

  auto kit = std::make_shared<PropKit>();
  BuiltWorld world = buildDrivingWorld(e, *layout, *kit);

  auto controller = sb::build::object(e, "GameController");
  auto& gc = controller.add<GameController>();
  gc.tip = layout->tip;
  gc.glayholder = world.traffic;
  gc.levelPos = &sb::build::object(e, "LevelPos").object();
  gc.cameraRig = &buildCameraRig(e);
  buildGuideArrow(e, *kit);

  auto minimap = sb::build::object(e, "Minimap");
  auto& route = minimap.add<sb::MinimapRoute>();
  route.roads = world.roads;
  auto& renderer = minimap.add<sb::MinimapRenderer>();
  renderer.route = &route;
  gc.minimap = &route;
  gc.minimaprender = &renderer;

  auto* traffic = world.traffic->getComponent<sb::TrafficSystem>();
  // Shows the bus chosen in the garage, as the level controller does when it places the level.
  auto& selection = controller.add<PlayerSelection>();
  for (std::size_t i = 0; i < buses.size(); ++i) {
    sb::Object& bus = buildBus(e, buses[i], static_cast<int>(i), *kit, layout->lighting.headlights);
    gc.playerData.push_back({&bus, buses[i].cameraDistance, buses[i].cameraHeight});
    selection.players.emplace_back(&bus);
    if (traffic)
      for (sb::Object* part : {&bus, bus.findChild("FrontEnd"), bus.findChild("RearEnd")})
        if (part) traffic->addObstacle(part, kBusObstacleRadius);
  }
  for (const LevelLayout& level : layout->levels) {
    GameController::GameData data;
    data.gd_Name = level.name;
    data.gd_Level = makeLevelPrefab({level, world.ground, kit, layout->world.roadWidth});
    data.levelcomletescore = level.reward;
    data.gd_Instruction = level.instruction;
    data.gd_Time = level.time;
    data.isfull = level.isfull;
    gc.gameData.push_back(std::move(data));
  }
  addLevelDrivers(e, gc);
  buildDropPoint(e, gc, *kit, layout->world.roadWidth);
  buildCityPedestrians(e, sceneName, *layout, gc, world, kit);
  // The bot driver waits switched off; the runner's autopilot switch turns it on, and it drives through Input.
  sb::build::object(e, "Autopilot").add<Autopilot>().setEnabled(false);
  buildDrivingHud(e, gc, style);
  buildDrivingControls(e, gc);
}

}  // namespace

}  // namespace game

void buildBakedSchoolBusScene(sb::Engine& engine) {
  game::buildDrivingScene(engine, "Baked School Bus", {"BTNRetryday", "BTNRetry_day_pnlfail"});
}

void buildNightScene(sb::Engine& engine) {
  game::buildDrivingScene(engine, "Night", {"BTNRetrynight", "BTNRetry_night_pnlfail"});
}

void buildHillRoadScene(sb::Engine& engine) {
  game::buildDrivingScene(engine, "Hill Road", {"BTNRetryhillroad", "BTNRetry_offroadpnlfail"});
}
