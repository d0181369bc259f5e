// "More modes": a card for the ramp stunt course (vehicle choice, play) and a way back.
#include "scenes/more_modes_panel.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/key_shortcut.h"
#include "platform/ui/text.h"
#include "scenes/screen_theme.h"
#include "scenes/screen_ui.h"
#include "screens/mode_selection.h"
#include "screens/more_modes.h"

namespace game {

namespace {
const sb::Color kDim{0, 0, 0, 0.6f};
const sb::Color kCard = theme::kPanel;
// The position in this list is the vehicle's number: it is passed to `ChooseVehicle` and is also
// the button's place in `vehicleButtons`. The loop below runs to a literal 3, so a new name needs
// that count and the spacing changed too.
const char* const kVehicles[] = {"Hatchback", "Pickup", "Buggy"};
}  // namespace

void buildMoreModes(sb::Engine& engine, sb::Object& canvas, sb::Object& parent) {
  // The dimmer fills the screen, so nothing behind the panel takes a press while it is open.
  sb::Object& panel = ui::panel(engine, canvas, "MoreModesPanel", {}, kDim);
  sb::Object& card = ui::card(engine, panel, "Card", {{0.25f, 0.15f}, {0.75f, 0.85f}}, kCard);
  ui::iconLabel(engine, card, "TitleIcon", theme::icon::kRocket, {{0.08f, 0.82f}, {0.2f, 0.96f}}, 36, theme::kPrimary);
  ui::label(engine, card, "Title", "Ramp stunt", {{0.2f, 0.82f}, {0.8f, 0.96f}}, 44).color = sb::Color::white();
  ui::label(engine, card, "About", "Jump the gaps, grab coins and fuel, reach the finish in time.",
            {{0.05f, 0.68f}, {0.95f, 0.8f}}, 24)
      .color = sb::Color::white();
  ui::label(engine, card, "VehicleLabel", "Vehicle", {{0.05f, 0.54f}, {0.95f, 0.64f}}, 26).color = sb::Color::white();
  auto& modes = panel.addComponent<MoreModes>();
  for (int i = 0; i < 3; ++i) {
    // The buttons start at 0.05, 0.36 and 0.67 of the card. Each is 0.28 wide, which leaves gaps
    // of 0.03 and ends the row at 0.95.
    const float x = 0.05f + 0.31f * static_cast<float>(i);
    sb::Button& b = ui::button(engine, card, kVehicles[i], kVehicles[i], {{x, 0.36f}, {x + 0.28f, 0.52f}});
    b.onClick.bind(modes, "ChooseVehicle", i);
    // Appended in the order of the numbers, so entry i is the picture of vehicle i.
    modes.vehicleButtons.emplace_back(b.getComponent<sb::Image>());
  }
  // Brings the mode screen's own handler onto this panel, so Play starts the ramp course through
  // the same `Mode_button` as the other modes.
  auto& mode = panel.addComponent<ModeSelection>();
  ui::withIcon(engine, ui::button(engine, card, "Play", "Play", {{0.3f, 0.12f}, {0.7f, 0.3f}}, sb::Color::green()),
               theme::icon::kPlay)
      .onClick.bind(mode, "Mode_button", std::string("rampMode"));
  sb::Button& back = ui::button(engine, card, "Close", "X", {{0.88f, 0.88f}, {0.98f, 0.98f}});
  back.onClick.bind(modes, "Hide");
  back.object().addComponent<sb::KeyShortcut>();
  // Closed only after everything is wired. The button that opens it hangs on `parent`, outside
  // this panel, and so stays visible.
  panel.setActive(false);

  ui::withIcon(engine, ui::button(engine, parent, "MoreModes", "More modes", {{0.64f, 0.04f}, {0.82f, 0.14f}}),
               theme::icon::kRocket)
      .onClick.bind(modes, "Show");
}

}  // namespace game
