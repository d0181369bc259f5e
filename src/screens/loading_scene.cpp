// The loading bar that holds the next scene back until it is full.
#include "screens/loading_scene.h"

#include "platform/core/engine.h"
#include "platform/ui/image.h"

namespace {
/// The bar counts as full here; the last step is set at once.
constexpr float kNearlyFull = 0.99f;
}  // namespace

int LoadingScene::nextBuildIndex() const { return object().scene()->buildIndex() + 1; }

void LoadingScene::start() {
  sb::Image* bar = imgLoadingFill.get();
  if (!bar) {
    engine().scenes().loadScene(nextBuildIndex());
    return;
  }
  bar->fillAmount = 0;
  startCoroutine(loadAfterFirstFrame());
}

sb::Co LoadingScene::loadAfterFirstFrame() {
  co_await sb::WaitForEndOfFrame{};
  async = engine().scenes().loadSceneAsync(nextBuildIndex());
  if (async) async->allowSceneActivation = false;
}

void LoadingScene::update() {
  sb::Image* bar = imgLoadingFill.get();
  if (loadingComplete || !bar) return;
  if (bar->fillAmount < kNearlyFull) {
    bar->fillAmount += time().deltaTime() * fillSpeed;
    return;
  }
  log().info("Loading Complete");
  bar->fillAmount = 1;
  if (async)
    async->allowSceneActivation = true;
  else
    log().error("LoadingScene: the next scene never started loading");
  loadingComplete = true;
}
