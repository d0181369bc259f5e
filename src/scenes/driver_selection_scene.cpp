// "DriverSelection": the drivers on a lit stage, one at a time, waving when they come on.
#include <memory>

#include "art/figure_model.h"
#include "garage/driver_selection.h"
#include "platform/anim/animator.h"
#include "platform/core/builder.h"
#include "scenes/screen_theme.h"
#include "scenes/showcase_scenes.h"
#include "scenes/showcase_stage.h"

namespace game {

namespace {

struct DriverLook {
  const char* key;   ///< object name, which is also the ownership key
  const char* name;
  int price;         ///< coins
  art::FigureDef figure;
};

art::FigureDef figure(sb::Color skin, sb::Color shirt, sb::Color trousers, sb::Color hair, art::HairStyle style,
                      float height) {
  art::FigureDef d;
  d.skin = skin;
  d.shirt = shirt;
  d.trousers = trousers;
  d.hair = hair;
  d.hairStyle = style;
  d.height = height;
  return d;
}

const DriverLook kDrivers[] = {
    {"Driver_Sam", "Sam", 0,
     figure({0.93f, 0.76f, 0.6f, 1}, {0.2f, 0.45f, 0.85f, 1}, {0.18f, 0.22f, 0.38f, 1}, {0.3f, 0.18f, 0.1f, 1},
            art::HairStyle::Short, 1.76f)},
    {"Driver_Maya", "Maya", 800,
     figure({0.82f, 0.62f, 0.45f, 1}, {0.85f, 0.2f, 0.25f, 1}, {0.12f, 0.12f, 0.13f, 1}, {0.1f, 0.08f, 0.07f, 1},
            art::HairStyle::Long, 1.66f)},
    {"Driver_Omar", "Omar", 1500,
     figure({0.49f, 0.33f, 0.22f, 1}, {0.25f, 0.65f, 0.35f, 1}, {0.55f, 0.45f, 0.3f, 1}, {0.1f, 0.08f, 0.07f, 1},
            art::HairStyle::Bald, 1.84f)},
    {"Driver_Lena", "Lena", 3000,
     figure({0.98f, 0.84f, 0.72f, 1}, {0.95f, 0.78f, 0.15f, 1}, {0.35f, 0.45f, 0.6f, 1}, {0.85f, 0.7f, 0.4f, 1},
            art::HairStyle::Bun, 1.7f)},
    {"Driver_Theo", "Theo", 5000,
     figure({0.66f, 0.46f, 0.31f, 1}, {0.55f, 0.3f, 0.7f, 1}, {0.25f, 0.25f, 0.27f, 1}, {0.6f, 0.6f, 0.6f, 1},
            art::HairStyle::Short, 1.78f)},
};

/// Seconds of one wave, and how many a driver gives on coming on before standing at ease.
constexpr float kWaveSeconds = 1.2f;
constexpr float kWaves = 2;
/// m: the plinth the drivers stand on.
constexpr float kPlinthRadius = 0.9f, kPlinthHeight = 0.16f;

/// Waves on every showing: the animator starts over at its default state whenever the figure is shown.
std::shared_ptr<sb::AnimatorControllerDef> greeting() {
  auto def = std::make_shared<sb::AnimatorControllerDef>();
  def->name = "Driver greeting";
  sb::AnimatorLayerDef base;
  base.states.push_back({"Wave", kWaveSeconds, true, 1});
  base.states.push_back({"Idle", 3, true, 1});
  base.defaultState = "Wave";
  sb::AnimatorTransitionDef atEase;
  atEase.from = "Wave";
  atEase.to = "Idle";
  atEase.hasExitTime = true;
  atEase.exitTime = kWaves;
  atEase.duration = 0.3f;
  base.transitions.push_back(atEase);
  def->layers.push_back(base);
  return def;
}

}  // namespace

void buildDriverSelectionScene(sb::Engine& engine) {
  sb::Object& cam = showcase::room(engine, {0, 1.3f, 5.2f}, {0, 0.55f, 0});
  showcase::plinth(engine, kPlinthRadius, kPlinthHeight);

  auto holder = sb::build::object(engine, "DriverSelection");
  auto& screen = holder.add<DriverSelection>();
  screen.MainCamera = &cam;
  const auto controller = greeting();
  std::vector<showcase::Entry> entries;
  for (const DriverLook& d : kDrivers) {
    // Only the first is on stage at start; the screen brings on the others.
    auto driver = sb::build::object(engine, d.key).at({0, kPlinthHeight, 0}).active(false);
    auto& animator = driver.add<sb::Animator>();
    animator.setController(controller);
    art::createFigure(engine, driver, d.figure, &animator);
    screen.drivers.push_back({&driver.object(), d.price});
    entries.push_back({&driver.object(), d.name, d.price, ""});
  }
  showcase::Look look{"Choose your driver", "Choose", theme::icon::kCheck, "Hire", "Unlock every driver",
                      "Watch one video and every driver is yours.", ""};
  showcase::controls(engine, screen, look, entries);
}

}  // namespace game
