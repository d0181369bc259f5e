// The level button's look from the progress store, and its press.
#include "state/levels.h"

#include <fmt/format.h>

#include <charconv>

#include "platform/core/engine.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "state/level_manger.h"

// Dresses one list button from the shared progress store and starts its level when pressed. The
// number in the object's name leads to the button's entries in the store. The store has to be
// registered with its record ready before start runs, because the state is read once and not
// refreshed. Play passes the number on through the preferences before it opens the loading scene.
void Levels::declareOperations(sb::OperationBuilder<Levels>& ops) { ops.add("Play", &Levels::Play); }

int Levels::number() const {
  const std::string& name = object().name();
  int n = 0;
  const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
  // The whole name must parse: "12" gives 12, "12a" leaves a rest, and "0" or "-3" falls below 1.
  if (ec != std::errc{} || end != name.data() + name.size() || n < 1) {
    log().warning(fmt::format("Levels: button '{}' is not named after a level number", name));
    return 0;
  }
  return n;
}

void Levels::start() {
  if (sb::Text* locked = LevlNoInLocked.get()) locked->text = object().name();
  time().setTimeScale(1);
  LevelManger* store = LevelManger::ins.get();
  if (!store) {
    log().warning(fmt::format("Levels: no level progress store; level {} stays locked", object().name()));
    return;
  }
  if (store->zigzag) applyStyle(*store, false);
  if (store->icons) applyStyle(*store, true);
}

void Levels::applyStyle(LevelManger& store, bool picture) {
  const int n = number();
  if (n < 1) return;
  const auto index = static_cast<std::size_t>(n - 1);
  if (picture) {
    sb::Image* image = btn ? btn->getComponent<sb::Image>() : nullptr;
    if (image && index < store.icon.size()) image->sprite = store.icon[index];
  }
  if (sb::Text* label = LevelNo.get()) label->text = object().name();
  if (index >= store.Levels.size())
    log().warning(fmt::format("Levels: the progress record has no level {}; it stays locked", n));
  Unlock = index < store.Levels.size() && store.Levels[index];
  if (Unlock) {
    if (sb::Object* lock = LockIcon.get()) lock->setActive(false);
    if (sb::Button* b = btn.get()) b->interactable = true;
    // Each unlocked button scrolls the list to itself, so the view ends up at the unlocked one
    // that starts last.
    if (!picture) store.ScrollPosition(n - 1);
    if (sb::Text* label = LevelNo.get()) label->object().setActive(true);
  }
  // The current level shows its marker in place of stars, hence the early return.
  if (store.currentLevel == n) {
    if (sb::Object* marker = CurrentLevel.get()) marker->setActive(true);
    return;
  }
  const int stars = index < store.Stars.size() ? store.Stars[index] : 0;
  for (int i = 0; i < stars && i < static_cast<int>(Stars.size()); ++i)
    if (sb::Object* star = Stars[static_cast<std::size_t>(i)].get()) star->setActive(true);
}

void Levels::Play() {
  const int n = number();
  if (n < 1) return;
  sb::Prefs& prefs = engine().prefs();
  prefs.setInt("CurrentLevel", n);
  // LevelManger reads this key when a level is completed, to work out which entries to change.
  prefs.setInt("Complete", n);
  engine().scenes().loadScene("Loading_Scene");
}
