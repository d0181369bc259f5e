// ControlsScreen: shows the bindings as they are every frame, so a capture answered by the window appears
// at once, and marks the slot a swap changed.
#include "screens/controls_screen.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/store/prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {
// Shows and edits key bindings and a few saved settings. The button handlers write to the bindings
// service or the preferences, and the per-frame update reads both back and repaints labels,
// colours and the status line, so no handler has to refresh the view. A capture begun here stays
// pending in the service until it is answered or cancelled, and changing page or disabling the
// screen cancels it.
const sb::Color kCell{0.92f, 0.92f, 0.95f, 1};
const sb::Color kWaiting{0.45f, 0.75f, 1, 1};
const sb::Color kSwapped{1, 0.8f, 0.3f, 1};
const sb::Color kChosen = sb::Color::yellow();
const sb::Color kNotChosen = sb::Color::white();
}  // namespace

// Loads the bindings before handing them out, so a handler can't work on an unloaded table,
// whichever is called first.
sb::KeyBindings& ControlsScreen::bindings() {
  auto& b = engine().service<sb::KeyBindings>();
  b.ensureLoaded();
  return b;
}

void ControlsScreen::start() {
  bindings();
  showOptions(false);
}

void ControlsScreen::capture(sb::Slot slot) {
  bindings().beginCapture(slot);
  log().info(std::string("ControlsScreen: waiting for a ") +
             (slot.device == sb::Device::Keyboard ? "key" : "pad button") + " for " +
             std::string(sb::actionInfo(slot.action).label));
}

void ControlsScreen::restoreDefaults() { bindings().restoreDefaults(); }

// An index past the end is ignored. The new mark appears with the next update.
void ControlsScreen::choose(std::size_t i) {
  if (i >= choices.size()) return;
  const Choice& c = choices[i];
  if (c.isFloat)
    engine().prefs().setFloat(c.key, c.value);
  else
    engine().prefs().setInt(c.key, static_cast<int>(c.value));
  log().info("ControlsScreen: " + c.key + " = " + std::to_string(c.value));
}

void ControlsScreen::showOptions(bool options) {
  // Comes first, so that a press made on the other page isn't taken as the answer to an old
  // capture.
  bindings().cancelCapture();
  if (sb::Object* k = keysPage.get()) k->setActive(!options);
  if (sb::Object* o = optionsPage.get()) o->setActive(options);
  if (sb::Image* k = keysTab.get()) k->color = options ? kNotChosen : kChosen;
  if (sb::Image* o = optionsTab.get()) o->color = options ? kChosen : kNotChosen;
}

void ControlsScreen::update() {
  const sb::KeyBindings& b = bindings();
  const auto waiting = b.capturing();
  const auto& last = b.lastResult();
  for (Cell& c : cells) {
    // The waiting mark wins over the swap mark when both fall on the same slot.
    const bool isWaiting = waiting && *waiting == c.slot;
    if (sb::Text* t = c.text.get()) {
      const std::string& name = b.table().at(c.slot);
      t->text = isWaiting ? "press…" : (name.empty() ? "—" : name);
    }
    if (sb::Image* img = c.back.get())
      img->color = isWaiting ? kWaiting : (last.displaced && *last.displaced == c.slot ? kSwapped : kCell);
  }
  if (sb::Text* s = status.get()) {
    if (waiting)
      s->text = std::string("Press a ") + (waiting->device == sb::Device::Keyboard ? "key" : "pad button") +
                " for " + std::string(sb::actionInfo(waiting->action).label) + " (Escape keeps it)";
    else
      s->text = last.message.empty() ? "Click a key or a button to change it" : last.message;
  }
  const sb::Prefs& prefs = engine().prefs();
  for (Choice& c : choices) {
    const float now = c.isFloat ? prefs.getFloat(c.key, 1.f)  // both float settings default to 1
                                : static_cast<float>(prefs.getInt(c.key));
    // Compares with a small tolerance, because a float that has been stored and read back need not
    // match exactly.
    if (sb::Image* img = c.back.get()) img->color = std::abs(now - c.value) < 1e-3f ? kChosen : kNotChosen;
  }
}

void ControlsScreen::onDisable() {
  // The lookup may find nothing, so the screen can close without a bindings service.
  if (auto* b = engine().findService<sb::KeyBindings>()) b->cancelCapture();
}
