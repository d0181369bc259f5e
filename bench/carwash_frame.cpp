// The car wash's "Gameplay": a whole frame with the hose spraying and every effect running, one step of its
// 2D world, and how far the hose's links pull apart under a fast drag (as a counter), for 1, 2 and 4 sub-steps.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "carwash/_2d_game_data.h"
#include "carwash/_2d_gameplay.h"
#include "carwash/_2d_tutorial.h"
#include "carwash/items_slider.h"
#include "carwash/water_hose.h"
#include "platform/core/engine.h"
#include "platform/physics/2d/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_world.h"
#include "scenes/carwash_scene.h"

namespace {

using namespace sb;

/// Velocity and position iterations and sub-steps: the scene's choice first, then the ones it was chosen from.
void solverSettings(benchmark::internal::Benchmark* b) {
  b->ArgNames({"vel", "pos", "sub"});
  for (auto v : std::vector<std::vector<std::int64_t>>{{20, 8, 1}, {10, 4, 2}, {20, 8, 2}, {8, 3, 3}, {20, 8, 4}}) b->Args(v);
}

/// The scene with the hose switched on, its nozzle pressed, and every effect of the vehicle playing.
struct WashScene {
  Engine engine;
  _2DGameplay* flow = nullptr;
  WaterHose* hose = nullptr;
  double t = 0;

  /// Solver passes per Box2D step and Box2D steps per fixed step.
  WashScene(int velocityIterations, int positionIterations, int subSteps) {
    _2DGameData::ResetForTests();
    _2DTutorial::ResetStatics();
    ItemsSlider::ActiveItemNo = 1;
    engine.scenes().setBuildList({{"SelectCar", [](Engine&) {}}, {"Gameplay", game::buildCarWashGameplayScene}});
    engine.scenes().switchNow(1);
    engine.service<Physics2DWorld>().setIterations(velocityIterations, positionIterations, subSteps);
    for (int i = 0; i < 60 * 5; ++i) engine.tick(1.0 / 60);
    flow = _2DGameplay::Instance.get();
    flow->CleanDirt();
    hose = flow->WaterHose->getComponent<WaterHose>();
    for (ParticleSystem* ps : engine.findObjectsOfType<ParticleSystem>(true)) {
      ps->emissionEnabled = true;
      ps->play();
    }
    engine.tick(1.0 / 60);
    pointAt(hose->object().transform().position());
    engine.input().setPointerButton(0, true);
    engine.tick(1.0 / 60);
  }
  ~WashScene() { _2DGameData::ResetForTests(); }

  void pointAt(Vector3 world) {
    const Vector3 s = Camera::main(engine)->worldToScreenPoint(world);
    engine.input().setPointerPosition({s.x, s.y});
  }
  /// The finger sweeps across the whole reach of the nozzle, `periodSeconds` a round.
  void sweep(double periodSeconds) {
    t += 1.0 / 60;
    const double a = 6.2831853 * t / periodSeconds;
    pointAt({static_cast<float>(2.75 + 5.25 * std::cos(a)), static_cast<float>(0.5 + 1.5 * std::sin(a)), 0});
  }
};

void BM_GameplayFrameWithHoseSpraying(benchmark::State& state) {
  WashScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
  for (auto _ : state) {
    scene.sweep(2);
    scene.engine.tick(1.0 / 60);
  }
  int particles = 0;
  for (ParticleSystem* ps : scene.engine.findObjectsOfType<ParticleSystem>()) particles += ps->particleCount();
  state.counters["particles"] = particles;
}
BENCHMARK(BM_GameplayFrameWithHoseSpraying)->Apply(solverSettings)->Unit(benchmark::kMillisecond);

void BM_HoseStepOfTheSceneWorld(benchmark::State& state) {
  WashScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
  auto& world = scene.engine.service<Physics2DWorld>();
  Transform& nozzle = scene.hose->object().transform();
  double t = 0;
  for (auto _ : state) {
    // The nozzle circles so the chain never settles or sleeps.
    t += 0.02;
    nozzle.setPosition({static_cast<float>(2.75 + 5 * std::cos(t * 3)), static_cast<float>(0.5 + 1.5 * std::sin(t * 3)), 0});
    scene.hose->fixedUpdate();
    world.fixedStep(0.02f);
  }
}
BENCHMARK(BM_HoseStepOfTheSceneWorld)->Apply(solverSettings)->Unit(benchmark::kMicrosecond);

/// The hose's largest stretch (millimetres beyond a link's rest length) while the finger whips across the
/// stage in one second a round, far faster than the nozzle may follow.
void BM_HoseStretchUnderAFastDrag(benchmark::State& state) {
  WashScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
  float worst = 0, sum = 0;
  int frames = 0;
  for (auto _ : state) {
    scene.sweep(1);
    scene.engine.tick(1.0 / 60);
    const float s = scene.hose->stretch();
    worst = std::max(worst, s);
    sum += s;
    ++frames;
  }
  state.counters["stretch_max_mm"] = worst * 1000;
  state.counters["stretch_mean_mm"] = frames ? sum / static_cast<float>(frames) * 1000 : 0;
}
BENCHMARK(BM_HoseStretchUnderAFastDrag)->Apply(solverSettings)->Iterations(1200)->Unit(benchmark::kMillisecond);

}  // namespace
