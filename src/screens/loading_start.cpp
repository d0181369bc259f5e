// Consent, then the start-up bar.
#include "screens/loading_start.h"

#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/store/prefs.h"
#include "platform/ui/image.h"

// Gates the next scene behind a saved consent. Start either shows the accept button or sets the
// flag that lets update fill the bar; accepting sets the same flag later.
void LoadingStart::declareOperations(sb::OperationBuilder<LoadingStart>& ops) {
  ops.add("isAccpeted", &LoadingStart::isAccpeted).add("OpenURL", &LoadingStart::OpenURL);
}

void LoadingStart::awake() { time().setTimeScale(1); }

void LoadingStart::start() {
  engine().service<sb::Audio>().setVolume(1);
  // Only a stored 1 counts as consent.
  const bool accepted = engine().prefs().getInt("isAccept") == 1;
  if (sb::Object* bar = loadingBar.get()) bar->setActive(accepted);
  if (sb::Object* button = acceptBtn.get()) button->setActive(!accepted);
  if (accepted) isComplete = true;
}

void LoadingStart::update() {
  if (!isComplete) return;
  sb::Image* bar = fillBar.get();
  if (bar && bar->fillAmount < 1.f) bar->fillAmount += fillSpeed * time().deltaTime();
  // Without a bar image the next scene is requested at once. From empty, a speed of 0.5 takes
  // about 2 s.
  if (!bar || bar->fillAmount == 1.f) {
    engine().scenes().loadScene(object().scene()->buildIndex() + 1);
    // Stops later frames from requesting the scene again.
    isComplete = false;
  }
}

void LoadingStart::isAccpeted() {
  if (sb::Object* button = acceptBtn.get()) button->setActive(false);
  // Saved at once, so the next launch goes straight to the bar.
  engine().prefs().setInt("isAccept", 1);
  if (sb::Object* bar = loadingBar.get()) bar->setActive(true);
  isComplete = true;
}

void LoadingStart::OpenURL(std::string url) { engine().application().openUrl(url); }
