// City pedestrians' costs: a physics step of fallen ragdolls, the busiest city frame with eight pedestrians,
// and a driving level's load with the walking surface from the cache against building it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "driving/ai_character_control.h"
#include "driving/ai_contoller.h"
#include "driving/game_controller.h"
#include "platform/core/builder.h"
#include "platform/core/engine.h"
#include "platform/harness/play_harness.h"
#include "platform/nav/nav_builder.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape_colliders.h"
#include "platform/store/prefs.h"
#include "scenes/build_list.h"
#include "scenes/driving_pedestrians.h"
#include "scenes/driving_props.h"

namespace {

/// Steps timed per ragdoll world before it is built afresh: two seconds of falling and tumbling, before the
/// bones come to rest and sleep.
constexpr int kStepsPerFall = 100;

/// A ground, a walking surface and `count` pedestrians, all knocked down by a car at 12 m/s.
struct FallenCrowd {
  sb::Engine engine;
  explicit FallenCrowd(int count) {
    auto kit = std::make_shared<game::PropKit>();
    sb::build::object(engine, "Ground").add<sb::BoxCollider>(sb::Vector3{200, 1, 200}, sb::Vector3{0, -0.5f, 0});
    sb::NavGeometry g;
    g.addQuad({-100, 0, -100}, {-100, 0, 100}, {100, 0, 100}, {100, 0, -100}, 0);
    engine.service<sb::NavBuilder>().build(g);
    auto car = sb::build::object(engine, "Car").tag("Vehicle").at({0, 0, -50});
    auto& body = car.add<sb::Rigidbody>(sb::RigidbodyDef{.mass = 1200, .useGravity = false});
    auto& box = car.add<sb::BoxCollider>(sb::Vector3{1.9f, 1.5f, 4.4f});
    std::vector<sb::Object*> people;
    for (int i = 0; i < count; ++i)
      people.push_back(&engine.instantiate(game::pedestrianPrefab(kit, i), {static_cast<float>(i) * 4.f - 14, 0, 0},
                                           sb::Quaternion::identity()));
    engine.tick(0.02);
    body.setVelocity({0, 0, 12});
    for (sb::Object* p : people) {
      sb::Collision c;
      c.collider = &box;
      c.rigidbody = &body;
      c.object = &car.object();
      c.contacts.push_back({p->transform().position() - sb::Vector3{0, -1, 1}, {0, 0, 1}, 0, {}, &box});
      p->getComponent<AICharacterControl>()->onCollisionEnter(c);
    }
    engine.tick(0.02);
  }
};

void BM_RagdollStep(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  auto crowd = std::make_unique<FallenCrowd>(count);
  int steps = 0;
  for (auto _ : state) {
    if (++steps > kStepsPerFall) {
      state.PauseTiming();
      crowd = std::make_unique<FallenCrowd>(count);
      steps = 0;
      state.ResumeTiming();
    }
    crowd->engine.tick(0.02);  // one fixed step and one frame
  }
  state.counters["per_fallen"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * count,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// 0 is the empty world the per-pedestrian figure is read against.
BENCHMARK(BM_RagdollStep)->Arg(0)->Arg(1)->Arg(8)->Iterations(20 * kStepsPerFall)->Unit(benchmark::kMicrosecond);

/// A driving level opened straight from the build list, on `folder` (empty: nothing kept on disk).
struct Level {
  sb::Engine engine;
  sb::PlayHarness play{engine};
  Level(const std::filesystem::path& folder, int number) : engine(def(folder)) {
    engine.prefs().setFsync(false);
    engine.scenes().setBuildList(game::buildList());
    engine.prefs().setString("Mode", "City_Day");
    engine.prefs().setInt("CurrentLevel", number);
    engine.prefs().setInt("Tutorial_end", 1);
  }
  static sb::EngineDef def(const std::filesystem::path& folder) {
    sb::EngineDef d;
    d.dataFolder = folder;
    return d;
  }
  void open() {
    engine.scenes().switchNow(engine.scenes().buildIndexOf("Baked School Bus"));
    play.runFrames(1);
  }
  ~Level() { engine.shutdown(); }
};

void BM_BusiestCityFrameWithEightPedestrians(benchmark::State& state) {
  auto level = std::make_unique<Level>(std::filesystem::path{}, 9);
  level->open();
  if (GameController* gc = GameController::ins.get()) gc->instructionok();
  // Pedestrians come one spot at a time; two minutes of game time fills the town.
  for (int i = 0; i < 7200 && AIContoller::manager && AIContoller::manager->currentHumans < 8; ++i)
    level->play.runFrames(1);
  state.counters["pedestrians"] = AIContoller::manager ? AIContoller::manager->currentHumans : 0;
  for (auto _ : state) level->engine.tick(sb::PlayHarness::kFrameSeconds);
}
BENCHMARK(BM_BusiestCityFrameWithEightPedestrians)->Unit(benchmark::kMillisecond);

void BM_DrivingLevelLoad(benchmark::State& state) {
  const bool cached = state.range(0) != 0;
  const auto folder = std::filesystem::temp_directory_path() / "sb-bench-level-load";
  std::filesystem::remove_all(folder);
  if (cached) Level(folder, 1).open();  // the first start of the game builds and keeps the surface
  for (auto _ : state) {
    state.PauseTiming();
    auto level = std::make_unique<Level>(cached ? folder : std::filesystem::path{}, 1);
    state.ResumeTiming();
    level->open();
    state.PauseTiming();
    if (cached && level->engine.service<sb::NavBuilder>().cacheLoads() != 1) state.SkipWithError("cache not used");
    level.reset();
    state.ResumeTiming();
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_DrivingLevelLoad)->ArgName("cached")->Arg(0)->Arg(1)->Iterations(8)->Unit(benchmark::kMillisecond);

}  // namespace
