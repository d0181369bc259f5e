// Frame time and draw calls of the game's own scenes drawn offscreen at 1280x720 (level 9 of each drive).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/game_setup.h"
#include "gl/frame_renderer.h"
#include "gl/screenshot.h"
#include "platform/core/engine.h"
#include "platform/harness/play_harness.h"
#include "platform/store/prefs.h"
#include "scenes/build_list.h"

namespace {

/// Frames (at 60 Hz) of autopilot driving before the measured frames, so the bus is under way.
constexpr int kDriveFrames = 240;
/// Frames drawn before measuring (more than the batcher's stillness wait).
constexpr int kWarmUpFrames = 40;
constexpr int kWidth = 1280, kHeight = 720;

struct Game {
  Game() : engine(sb::EngineDef{}), play(engine) {
    engine.prefs().setFsync(false);
    engine.application().setLinkOpener([](const std::string&) {});
    engine.scenes().setBuildList(game::buildList());
  }
  ~Game() { engine.shutdown(); }

  /// Opens a driving scene at a level the way the level list does and lets the autopilot drive a while.
  bool openLevel(const char* scene, const char* mode, int level) {
    engine.prefs().setString("Mode", mode);
    engine.prefs().setInt("CurrentLevel", level);
    engine.prefs().setInt("Tutorial_end", 1);
    engine.scenes().switchNow(engine.scenes().buildIndexOf(scene));
    play.runFrames(2);
    if (!play.press("Canvas/instructionpnl/BTNOk") || !app::gameHooks().autopilot(engine, true)) return false;
    play.runFrames(kDriveFrames);
    return true;
  }
  bool openScreen(const char* scene) {
    engine.scenes().switchNow(engine.scenes().buildIndexOf(scene));
    play.runFrames(30);
    return true;
  }

  sb::Engine engine;
  sb::PlayHarness play;
};

/// Variants of the renderer's quality switches, by the benchmark's argument.
enum Variant { kShipped, kMultisample, kNoAntiAliasing, kNoShadows, kBare };

void measure(benchmark::State& state, Game& game) {
  auto& offscreen = game.engine.service<gl::OffscreenRendering>();
  if (offscreen.render(kWidth, kHeight).empty()) {
    state.SkipWithError("no OpenGL context");
    return;
  }
  const auto variant = static_cast<Variant>(state.range(0));
  gl::RenderOptions& options = offscreen.renderer()->options;
  options.antiAliasing = variant == kMultisample    ? gl::AntiAliasing::Multisample
                         : variant == kNoAntiAliasing || variant == kBare ? gl::AntiAliasing::None
                                                                           : gl::AntiAliasing::PostPass;
  options.sunShadows = variant != kNoShadows && variant != kBare;
  // A player's frames come one after another: still geometry is batched by the time it matters, while
  // the bus and the traffic keep moving (and so are drawn on their own, as in play).
  for (int i = 0; i < kWarmUpFrames; ++i) {
    game.play.runFrames(1);
    offscreen.render(kWidth, kHeight);
  }
  // Each measured frame follows a game frame (not measured), so that what the renderer keeps from one
  // frame to the next is tested against a moving scene, as in play.
  for (auto _ : state) {
    state.PauseTiming();
    game.play.runFrames(1);
    state.ResumeTiming();
    benchmark::DoNotOptimize(offscreen.render(kWidth, kHeight).data());
  }
  const gl::FrameStats& s = offscreen.renderer()->stats();
  state.counters["draws"] = s.drawCalls();
  state.counters["world_draws"] = s.worldDrawCalls;
  state.counters["ui_draws"] = s.uiDrawCalls;
  const auto batches = offscreen.renderer()->world().batcher().batches();
  int merged = 0;
  for (const gl::Batch* b : batches) merged += b->members;
  state.counters["batches"] = static_cast<double>(batches.size());
  state.counters["batched"] = merged;
  state.counters["moving_batches"] = static_cast<double>(offscreen.renderer()->world().movers().batches().size());
}

void BM_Level(benchmark::State& state, const char* scene, const char* mode) {
  auto game = std::make_unique<Game>();
  if (!game->openLevel(scene, mode, 9)) {
    state.SkipWithError("the level did not start");
    return;
  }
  measure(state, *game);
}

void BM_Screen(benchmark::State& state, const char* scene) {
  auto game = std::make_unique<Game>();
  game->openScreen(scene);
  measure(state, *game);
}

/// 0 as shipped, 1 multisampled instead, 2 without anti-aliasing, 3 without sun shadows, 4 without either.
void variants(benchmark::internal::Benchmark* b) {
  b->ArgName("variant")->DenseRange(kShipped, kBare)->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK_CAPTURE(BM_Level, city_day_level9, "Baked School Bus", "City_Day")->Apply(variants);
BENCHMARK_CAPTURE(BM_Level, night_level9, "Night", "City_Night")->Apply(variants);
BENCHMARK_CAPTURE(BM_Level, hill_level9, "Hill Road", "offRoad")->Apply(variants);
BENCHMARK_CAPTURE(BM_Screen, main_menu, "MainMenu")->Apply(variants);
BENCHMARK_CAPTURE(BM_Screen, garage, "Shop")->Apply(variants);

}  // namespace
