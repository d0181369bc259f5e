// UIHandler: pausing freezes the game's clock (the panel alone would leave the level running behind it).
#include "othermodes/ui_handler.h"

#include <fmt/format.h>

#include "othermodes/player_data.h"
#include "platform/anim/animator.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/store/prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace {
// Runs a level's panels: instructions at start, then pause, success or fail, each shown first and
// then scaled in by `play`. The panels share the engine's time scale, which pausing sets to 0 and
// which start, resume, scene changes and destruction set back to 1. The balance goes through
// `PlayerData`, and the sound volume is kept under "Sound".
void show(const sb::Ref<sb::Object>& ref, bool on) {
  if (sb::Object* o = ref.get()) o->setActive(on);
}
}  // namespace

void UIHandler::declareOperations(sb::OperationBuilder<UIHandler>& ops) {
  ops.add("Success", &UIHandler::Success)
      .add("Fail", &UIHandler::Fail)
      .add("PauseResume", &UIHandler::PauseResume)
      .add("SetSound", &UIHandler::SetSound)
      .add("OpenURL", &UIHandler::OpenURL)
      .add("OpenScene", &UIHandler::OpenScene);
}

void UIHandler::start() {
  if (!ins) ins = this;
  // The end flags are static: a retried level begins with neither.
  failed = levelup = false;
  engine().time().setTimeScale(1);
  show(instructionPanel, true);
  const int level = PlayerData::GetLevelIndex(engine());
  if (sb::Text* t = levelNumber_txt.get()) t->text = std::to_string(level + 1);
  // "LevelIndex" counts from 0, so 2 shows level 3 and needs at least three entries in
  // `instructions`.
  if (level >= 0 && level < static_cast<int>(instructions.size())) {
    const Instructions& shown = instructions[static_cast<std::size_t>(level)];
    if (sb::Text* t = instruction_txt.get()) t->text = shown.instructions;
    if (sb::Image* image = levelDemoImage.get()) {
      image->sprite = shown.instructSprites;
      image->object().setActive(!shown.instructSprites.empty());
    }
  } else {
    log().warning(fmt::format("UIHandler: no instructions for level {} ({} given)", level + 1, instructions.size()));
  }
  play(instructionTween);
  if (sb::Text* t = totalScore_txt.get()) t->text = std::to_string(PlayerData::GetCurrency(engine()));
  show(nativePnl, false);
  if (sb::Object* manager = engine().findWithTag("SoundManager"))
    Main_audiosource = manager->getComponent<sb::AudioSource>();
  const float volume = engine().prefs().getFloat("Sound", 0.4f);
  // Set without notifying, so restoring the stored volume does not count as a change by the
  // player.
  if (sb::Slider* s = Sound_slider.get()) s->setValueWithoutNotify(volume);
  // Prefers the slider's own value, so the source matches what the slider shows; without a slider
  // the stored volume is used.
  if (sb::AudioSource* a = Main_audiosource.get()) a->setVolume(Sound_slider ? Sound_slider->value() : volume);
}

void UIHandler::onDestroy() {
  // Only the instance that holds the slot empties it, so a second handler's end leaves the first
  // in place.
  if (ins.get() == this) ins = nullptr;
  // A handler destroyed during a pause would otherwise leave the clock stopped for whatever runs
  // next.
  engine().time().setTimeScale(1);
}

void UIHandler::Success() {
  levelup = true;
  show(mainUIPanel, false);
  show(successPanel, true);
  show(nativePnl, true);
  if (sb::Object* panel = successPanel.get())
    if (auto* animator = panel->getComponentInChildren<sb::Animator>(true)) animator->setEnabled(true);
  play(successTween);
}

void UIHandler::Fail() {
  failed = true;
  show(mainUIPanel, false);
  show(failPanel, true);
  show(nativePnl, true);
  const int pay = engine().random().range(kFailPayMin, kFailPayEnd);
  if (sb::Text* t = failScore_txt.get()) t->text = std::to_string(pay);
  PlayerData::AddCurrency(engine(), pay);
  // `AddCurrency` has just refreshed the static copy, so this total already includes the pay.
  if (sb::Text* t = totalScore_txt.get()) t->text = std::to_string(PlayerData::currency);
  play(failTween);
}

void UIHandler::PauseResume(bool isPause) {
  show(pausePanel, isPause);
  show(nativePnl, isPause);
  // The clock stops before the pause tween starts, which works because `play` uses unscaled time.
  engine().time().setTimeScale(isPause ? 0.f : 1.f);
  if (isPause) play(pauseTween);
}

void UIHandler::SetSound() {
  const sb::Slider* s = Sound_slider.get();
  if (!s) return;
  if (sb::AudioSource* a = Main_audiosource.get()) a->setVolume(s->value());
  engine().prefs().setFloat("Sound", s->value());
}

void UIHandler::OpenURL(std::string url) { engine().application().openUrl(url); }

void UIHandler::OpenScene(std::string SceneName) {
  engine().time().setTimeScale(1);
  engine().scenes().loadScene(SceneName);
}

void UIHandler::play(const PanelTween& tween) {
  sb::Object* o = tween.target.get();
  // An inactive target is skipped, which is why callers show the panel before they play its tween.
  if (!o || !o->activeInHierarchy()) return;
  // Sets the starting size at once, so a panel shown again grows from `from` and not from the full
  // size its last tween reached.
  o->transform().setLocalScale({tween.from, tween.from, 1});
  engine().service<sb::Tween>().scaleTo(*o, {1, 1, 1}, tween.seconds).setEase(sb::Ease::OutBack).setUnscaledTime();
}
