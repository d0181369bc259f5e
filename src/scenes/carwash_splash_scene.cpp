// "Splash": the car wash's sign over the bay and a short filling bar on the way to the home screen.
#include "carwash/splash.h"
#include "platform/core/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/carwash_menu_scenes.h"
#include "scenes/screen_theme.h"

namespace game {

// Puts the Splash component on the camera and builds the picture it runs over. The shared keepers
// and scenery come first, then the canvas with its sign and bar. The bar sits inside its track and
// starts empty; nothing here moves it. The press cover is added last so that it lies above the
// rest.
void buildCarWashSplashScene(sb::Engine& e) {
  washmenu::camera(e).addComponent<Splash>();
  washmenu::keepers(e);
  washmenu::scenery(e);
  sb::Object& canvas = washmenu::canvas(e);
  washmenu::title(e, canvas, "CAR WASH", {{0.1f, 0.5f}, {0.9f, 0.8f}}, 110);
  auto& sub = ui::label(e, canvas, "Subtitle", "Get ready to scrub!", {{0.2f, 0.38f}, {0.8f, 0.48f}}, 36);
  sub.color = theme::kPaper;
  theme::outlined(sub, 2);
  sb::Object& track = ui::panel(e, canvas, "ProgressTrack", {{0.3f, 0.18f}, {0.7f, 0.24f}}, theme::kPanel);
  track.getComponent<sb::Image>()->raycastTarget = false;
  sb::Object& bar = ui::panel(e, track, "ProgressBar", {{0.01f, 0.12f}, {0.99f, 0.88f}}, theme::kPrimary);
  auto& fill = *bar.getComponent<sb::Image>();
  // The fill amount cuts the picture only in this mode.
  fill.type = sb::Image::Type::Filled;
  fill.fillMethod = sb::Image::FillMethod::Horizontal;
  fill.fillAmount = 0.f;
  fill.raycastTarget = false;
  washmenu::blockAll(e, canvas);
}

}  // namespace game
