// "Gameplay" of the car wash: the camera, the flow and the stage, and the parts built by the files beside this one.
#include "scenes/carwash_scene.h"

#include "carwash/_2d_game_data.h"
#include "carwash/_2d_gameplay.h"
#include "carwash/_2d_tutorial.h"
#include "carwash/move_vehicle.h"
#include "carwash/wash_bot.h"
#include "platform/core/engine.h"
#include "platform/physics/2d/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render2d/pointer_view2d.h"
#include "platform/render2d/sorting_layers.h"
#include "scenes/carwash_art.h"
#include "scenes/carwash_vehicles.h"
#include "scenes/level_layout.h"

namespace game {

namespace {
/// Box2D steps per fixed step for the hose. One step of 20 velocity / 8 position passes keeps the 30 links within
/// 31 mm of their 360 mm rest length under a whipping drag (less than the links' overlap, so no gap shows) at
/// about 46 us a step; two halve the stretch but cost about 70 us, over the hose's 50 us budget.
constexpr int kHoseSubSteps = 1;
}  // namespace

void buildCarWashGameplayScene(sb::Engine& engine) {
  // The keeper of the car wash's data loads it once a run; this screen can be the first one opened.
  _2DGameData::Init(engine.prefs(), engine.log());
  _2DTutorial::ResetStatics();
  engine.service<sb::Physics2DWorld>().setIterations(20, 8, kHoseSubSteps);

  sb::Object& cam = engine.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.transform().setPosition({0, 0, -10});
  auto& camera = cam.addComponent<sb::Camera>();
  camera.orthographic = true;
  camera.orthographicSize = 5;
  camera.clearFlags = sb::CameraClearFlags::SolidColor;
  camera.backgroundColor = {0.55f, 0.78f, 0.9f, 1};
  camera.nearClipPlane = 0.1f;
  camera.farClipPlane = 100;
  cam.addComponent<sb::PointerView2D>();

  // The flow first: the stage's creation asks it to pre-warm the vehicle's leaves.
  auto& flow = engine.createObject("GameplayManager").addComponent<_2DGameplay>();
  sb::Object& fx = washart::node(engine, nullptr, "psDisableTool");
  auto& burst = fx.addComponent<sb::ParticleSystem>();
  burst.looping = false;
  burst.playOnAwake = false;
  burst.duration = 1;
  burst.rateOverTime = 0;
  burst.bursts.push_back({0, 30});
  burst.startColor = {1, 0.9f, 0.3f, 1};
  burst.startSize = 0.3f;
  burst.startSpeed = 4;
  burst.startLifetime = 0.8f;
  burst.shape = sb::ParticleShape::Circle;
  burst.shapeRadius = 0.3f;
  burst.fadeOut = true;
  burst.simulationSpace = sb::ParticleSpace::World;
  burst.useAutoRandomSeed = false;
  sb::setSorting(burst, "UI", 0);
  flow.psDisableTool = sb::Ref<sb::ParticleSystem>(burst);

  sb::Object& stageObject = engine.createObject("Stage");
  auto& stage = stageObject.addComponent<MoveVehicle>();
  for (auto& def : loadWashVehicles(assetsDir() / "carwash" / "vehicles.json", engine.log()))
    stage.VEHICLES.push_back(washVehiclePrefab(def));

  washscene::buildHallAndGarage(engine, stage);
  washscene::buildTestDrive(engine, stage);
  washscene::buildTools(engine, flow);
  washscene::buildHoses(engine);
  washscene::buildSounds(engine);
  washscene::buildInterface(engine, flow, stage);
  washscene::buildTutorial(engine);

  auto& bot = engine.createObject("CarWashBot").addComponent<WashBot>();
  bot.setEnabled(false);
}

}  // namespace game
