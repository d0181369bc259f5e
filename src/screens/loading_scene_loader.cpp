// The named-scene loading bar.
#include "screens/loading_scene_loader.h"

#include "platform/core/engine.h"
#include "platform/ui/image.h"

namespace {
/// The bar counts as full here.
constexpr float kNearlyFull = 0.99f;
}  // namespace

void Loading::start() {
  if (sb::Image* bar = imgLoadingFill.get()) bar->fillAmount = 0;
  startCoroutine(loadAfterFirstFrame());
}

sb::Co Loading::loadAfterFirstFrame() {
  co_await sb::WaitForEndOfFrame{};
  async = engine().scenes().loadSceneAsync(sceneName);
  if (async) async->allowSceneActivation = false;
}

void Loading::update() {
  sb::Image* bar = imgLoadingFill.get();
  if (!bar) {
    // Nothing to fill: no reason to hold the scene back.
    if (async && !async->allowSceneActivation) {
      log().warning("Loading: no bar image; " + sceneName + " opens as soon as it is loaded");
      async->allowSceneActivation = true;
    }
    return;
  }
  if (bar->fillAmount < kNearlyFull) {
    bar->fillAmount += time().deltaTime() * fillSpeed;
    return;
  }
  bar->fillAmount = 1;
  if (async) async->allowSceneActivation = true;
}
