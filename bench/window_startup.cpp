// Offscreen drawing speed: time to the first drawn frame, and frames per second of a busy scene at 1280x720.
#include <benchmark/benchmark.h>

#include "gl/screenshot.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_world.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace {

/// A town-sized load: 600 boxes, 8 street lights, particles, fog and a HUD of 40 images and 20 texts.
void buildBusyScene(sb::Engine& e) {
  auto& cam = e.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.addComponent<sb::Camera>();
  cam.transform().setPosition({0, 8, -30});
  cam.transform().lookAt({0, 0, 20});
  auto& sun = e.createObject("Sun");
  sun.addComponent<sb::Light>();
  sun.transform().setEulerAngles({50, 30, 0});
  auto& settings = e.service<sb::RenderWorld>().settings;
  settings.fog = true;
  auto box = sb::Mesh::primitive(sb::PrimitiveType::Box);
  auto tex = sb::Texture::checker("Checker", sb::Color::white(), sb::Color::gray(), 8, 128);
  for (int i = 0; i < 600; ++i) {
    auto& o = e.createObject("Box");
    // The grid has 30 columns and 20 rows, 3 units apart, so x runs from -45 to 42 and z from 0 to
    // 57. Box 31, for example, is column 1 of row 1 and stands at x -42, z 3.
    o.transform().setPosition({static_cast<float>(i % 30 - 15) * 3, 0, static_cast<float>(i / 30) * 3});
    auto& mr = o.addComponent<sb::MeshRenderer>();
    mr.mesh = box;
    mr.material()->color = sb::Color{0.2f + static_cast<float>(i % 7) / 10, 0.5f, 0.7f, 1};
    mr.material()->setMainTexture(tex);
  }
  for (int i = 0; i < 8; ++i) {
    auto& l = e.createObject("Street light");
    auto& light = l.addComponent<sb::Light>();
    light.type = sb::LightType::Point;
    light.range = 12;
    l.transform().setPosition({static_cast<float>(i - 4) * 8, 4, 10});
  }
  auto& smoke = e.createObject("Smoke");
  auto& ps = smoke.addComponent<sb::ParticleSystem>();
  ps.rateOverTime = 200;
  auto& canvasObject = e.createObject("Canvas");
  sb::RectTransform::of(canvasObject);
  canvasObject.addComponent<sb::Canvas>();
  for (int i = 0; i < 60; ++i) {
    auto& o = e.createObject("Hud", &canvasObject);
    auto& rt = sb::RectTransform::of(o);
    // Ten columns by six rows put x between -350 and 280 and y between -180 and 120. The pitch of
    // 70 by 60 is larger than the 64 by 40 element, so elements do not overlap.
    rt.anchoredPosition = {static_cast<float>(i % 10) * 70 - 350, static_cast<float>(i / 10) * 60 - 180};
    rt.sizeDelta = {64, 40};
    if (i % 3 == 0) {
      o.addComponent<sb::Text>().text = "Coins " + std::to_string(i);
    } else {
      o.addComponent<sb::Image>().color = sb::Color{1, 1, 1, 0.5f};
    }
  }
  // Half a second of game time passes here, so the smoke has had time to emit before anything is
  // measured.
  for (int i = 0; i < 30; ++i) e.tick(1.0 / 60);
}

void BM_TimeToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    // The engine is created and destroyed inside the loop, so each timed iteration covers
    // construction, one tick, the first render and teardown.
    sb::EngineDef def;
    sb::Engine engine(def);
    auto& cam = engine.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.addComponent<sb::Camera>();
    engine.tick(1.0 / 60);
    auto pixels = engine.service<gl::OffscreenRendering>().render(1280, 720);
    if (pixels.empty()) state.SkipWithError("no OpenGL context");
    benchmark::DoNotOptimize(pixels.data());
  }
}
BENCHMARK(BM_TimeToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_BusySceneFrame(benchmark::State& state) {
  sb::EngineDef def;
  sb::Engine engine(def);
  buildBusyScene(engine);
  auto& offscreen = engine.service<gl::OffscreenRendering>();
  // This render comes before the timed loop, so setup done on the first draw stays out of the
  // frame time.
  if (offscreen.render(1280, 720).empty()) state.SkipWithError("no OpenGL context");
  for (auto _ : state) {
    engine.tick(1.0 / 60);
    benchmark::DoNotOptimize(offscreen.render(1280, 720).data());
  }
  // kIsRate divides the iteration count by the elapsed time, which is wall-clock time because of
  // UseRealTime below: 300 frames in 2 seconds give 150.
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BusySceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
