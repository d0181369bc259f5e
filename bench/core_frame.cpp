// Frame cost of the engine core: updates and running sequences, and building a scene.
#include <benchmark/benchmark.h>

#include "platform/core/builder.h"
#include "platform/core/engine.h"

namespace {

// Measures two engine costs: a steady frame with 2000 objects that update and 200 waiting
// coroutines, and a scene build on its own. Spinner gives each update a small transform write,
// while Waiter sleeps and counts. The frame benchmark must switch scene and start the coroutines
// before its timed ticks.
class Spinner : public sb::Component {
 public:
  void update() override { transform().setLocalPosition(transform().localPosition() + sb::Vector3{0, 0, time().deltaTime()}); }
};

class Waiter : public sb::Component {
 public:
  sb::Co loop() {
    for (;;) {
      // At 60 Hz a quarter second is 15 frames, so about 13 of the 200 loops resume per frame on
      // average.
      co_await sb::WaitForSeconds(0.25f);
      ++laps;
    }
  }
  int laps = 0;
};

void FrameWith2000UpdatingObjectsAnd200Sequences(benchmark::State& state) {
  sb::Engine engine;
  engine.scenes().setBuildList({{"Bench", [](sb::Engine& e) {
                                   for (int i = 0; i < 2000; ++i)
                                     sb::build::object(e, "Spinner").add<Spinner>();
                                   for (int i = 0; i < 200; ++i)
                                     sb::build::object(e, "Waiter").add<Waiter>();
                                 }}});
  engine.scenes().switchNow(0);
  engine.tick(1.0 / 60);
  // Waiter does not start its own loop, so without this line the benchmark would time updates
  // alone.
  for (auto* w : engine.findObjectsOfType<Waiter>()) w->startCoroutine(w->loop());
  for (auto _ : state) engine.tick(1.0 / 60);
  state.counters["sequences"] = static_cast<double>(engine.coroutines().running());
}
BENCHMARK(FrameWith2000UpdatingObjectsAnd200Sequences)->Unit(benchmark::kMicrosecond);

void BuildSceneOf500Objects(benchmark::State& state) {
  sb::Engine engine;
  engine.scenes().setBuildList({{"Bench", [](sb::Engine& e) {
                                   for (int i = 0; i < 100; ++i) {
                                     auto root = sb::build::object(e, "Block").at({float(i), 0, 0});
                                     // Every child is added to root, giving 100 × (1 + 4) = 500
                                     // objects, 400 of them with a Spinner.
                                     for (int c = 0; c < 4; ++c) root.child("Part").add<Spinner>();
                                   }
                                 }}});
  for (auto _ : state) engine.scenes().switchNow(0);
}
BENCHMARK(BuildSceneOf500Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
