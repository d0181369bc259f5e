// The car wash's screen fader.
#include "carwash/level_transition.h"

#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/math/mathf.h"
#include "platform/ui/image.h"

// Fades a full-screen veil and blocks input around scene changes. The public calls set an Animator
// trigger and start a timed coroutine, while update() reads the Animator's state and moves the
// alpha towards it, so the triggers never touch the alpha themselves. Each public call first stops
// the pending coroutines, so that an older wait cannot lift the new block.
void LevelTransition::declareOperations(sb::OperationBuilder<LevelTransition>& ops) {
  ops.add("ShowScene", &LevelTransition::ShowScene).add("HideAndShowScene", &LevelTransition::HideAndShowScene);
}

void LevelTransition::awake() { instance = sb::Ref<LevelTransition>(*this); }

void LevelTransition::onDestroy() {
  // Clears the pointer only if it is still this fader, since a newer one may already have
  // registered in awake().
  if (instance.get() == this) instance = {};
}

bool LevelTransition::closed() const {
  auto* anim = getComponent<sb::Animator>();
  return anim && anim->getCurrentAnimatorStateInfo(0).isName("tClose");
}

// Withdraws the opposite trigger first, so one still waiting to be used cannot reverse the new
// state.
void LevelTransition::setTrigger(const char* on, const char* off) {
  if (auto* anim = getComponent<sb::Animator>()) {
    anim->resetTrigger(off);
    anim->setTrigger(on);
  }
}

void LevelTransition::update() {
  // Unscaled, so a test drive at triple speed fades at the same pace as any other.
  const float step = time().unscaledDeltaTime() / (fadeTime > 0 ? fadeTime : 0.001f);
  // With fadeTime 0.5, a frame of 0.1 seconds moves the alpha by 0.2, so a full fade takes five
  // such frames.
  alpha_ = sb::moveTowards(alpha_, closed() ? 1.f : 0.f, step);
  if (auto* image = getComponent<sb::Image>()) {
    image->color.a = alpha_;
    image->raycastTarget = alpha_ > 0;
  }
}

// The overlay is one flag and not a count: the latest call wins, whoever set the block before.
void LevelTransition::SetBlockAll(sb::Engine& engine, bool on) {
  if (sb::Object* block = engine.find("BlockAll")) {
    if (auto* image = block->getComponent<sb::Image>()) image->raycastTarget = on;
  } else if (sb::Object* any = engine.find("Canvas")) {
    if (sb::Object* child = any->findChild("BlockAll"); child && child->getComponent<sb::Image>())
      child->getComponent<sb::Image>()->raycastTarget = on;
  }
}

void LevelTransition::ShowScene() {
  stopAllCoroutines();
  alpha_ = 1;
  SetBlockAll(engine(), true);
  setTrigger("tOpen", "tClose");
  // The home screen's first visit has its own pop-ups to settle before a press counts.
  const sb::Scene* scene = engine().scenes().activeScene();
  startCoroutine(openAfter(scene && scene->name() == "MainScene" ? 6.f : 1.f));
}

sb::Co LevelTransition::openAfter(float seconds) {
  co_await sb::WaitForSeconds(seconds);
  SetBlockAll(engine(), false);
}

void LevelTransition::HideScene(const std::string& name) {
  // The first request wins; further ones are ignored until its load begins.
  if (loading_) return;
  loading_ = true;
  stopAllCoroutines();
  SetBlockAll(engine(), true);
  setTrigger("tClose", "tOpen");
  startCoroutine(hideThenLoad(name));
}

// Takes the name by value because the coroutine outlives the caller's reference. The one-second
// wait leaves room for the default half-second fade.
sb::Co LevelTransition::hideThenLoad(std::string name) {
  co_await sb::WaitForSecondsRealtime(1);
  loading_ = false;
  engine().scenes().loadScene(name);
}

void LevelTransition::HideAndShowScene() {
  stopAllCoroutines();
  SetBlockAll(engine(), true);
  setTrigger("tClose", "tOpen");
  startCoroutine(closeThenOpen());
}

// Input comes back three seconds after the start: two for the closed veil, one for the opening.
sb::Co LevelTransition::closeThenOpen() {
  co_await sb::WaitForSeconds(2);
  setTrigger("tOpen", "tClose");
  co_await sb::WaitForSeconds(1);
  SetBlockAll(engine(), false);
}
