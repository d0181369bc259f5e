// "StuntsSelection": a card per ramp stunt level (from the ramp course's layout), the driving lesson, the
// vehicle choice and the way back.
#include <fmt/format.h>

#include <string>

#include "othermodes/stunts_selection.h"
#include "platform/core/builder.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_style.h"
#include "scenes/level_layout.h"
#include "scenes/othermodes_scenes.h"
#include "scenes/ramp_layout.h"
#include "scenes/screen_theme.h"
#include "scenes/screen_ui.h"
#include "screens/more_modes.h"

namespace game {

namespace {
// Builds the stunt level menu in one pass. The list object is made early because the back, play
// and lesson buttons all call into it; the layout read from ramp.json then supplies both the
// levels and the vehicles. Without that layout the screen stops at its title, the back button and
// a message. The vehicle buttons go to a separate MoreModes component on their own card.
const sb::Color kSoft{0.78f, 0.82f, 0.9f, 1};

// Anchors in here are fractions of the card, not of the canvas, so one set of numbers fits a card
// placed anywhere. `index` counts from 0: the card named Level1 shows 1 but sends 0 to PlayLevel.
void levelCard(sb::Engine& e, sb::Object& parent, StuntsSelection& list, const RampLevel& level, int index,
               ui::Anchors at) {
  sb::Object& card = ui::card(e, parent, "Level" + std::to_string(index + 1), at, theme::kPanel);
  theme::outlined(ui::label(e, card, "Number", std::to_string(index + 1), {{0.04f, 0.55f}, {0.26f, 0.95f}}, 56), 3)
      .color = theme::kPrimary;
  auto& name = ui::label(e, card, "Name", level.name, {{0.28f, 0.62f}, {0.97f, 0.92f}}, 28);
  name.alignment = sb::TextAnchor::MiddleLeft;
  name.color = theme::kPaper;
  name.bestFit = true;
  ui::iconLabel(e, card, "TimeIcon", theme::icon::kClock, {{0.28f, 0.42f}, {0.36f, 0.6f}}, 22, kSoft);
  auto& time = ui::label(e, card, "Time", fmt::format("{:.0f} s to the finish", level.time), {{0.37f, 0.42f}, {0.97f, 0.6f}}, 22);
  time.alignment = sb::TextAnchor::MiddleLeft;
  time.color = kSoft;
  ui::withIcon(e, ui::button(e, card, "Play", "Play", {{0.2f, 0.06f}, {0.8f, 0.36f}}, sb::Color::green()),
               theme::icon::kPlay)
      .onClick.bind(list, "PlayLevel", index);
}
}  // namespace

void buildStuntsSelectionScene(sb::Engine& engine) {
  sb::Object& canvas = ui::canvas(engine, "StuntsCanvas");
  ui::panel(engine, canvas, "Background", {}, theme::kSkyDeep).addComponent<sb::UiStyle>().gradient = 0.35f;
  theme::outlined(ui::label(engine, canvas, "Title", "Stunt levels", {{0.3f, 0.86f}, {0.7f, 0.97f}}, 44), 3).color =
      theme::kPaper;
  auto& list = sb::build::object(engine, "StuntsSelection").add<StuntsSelection>();
  // Bound before the layout is loaded, so the player can still leave when loading fails.
  ui::withIcon(engine, ui::withKey(ui::button(engine, canvas, "Back", "Back", {{0.02f, 0.87f}, {0.14f, 0.97f}})),
               theme::icon::kBack)
      .onClick.bind(list, "Back");

  std::string error;
  auto layout = loadRampLayout(assetsDir() / "levels" / "ramp.json", error);
  if (!layout) {
    engine.log().error("Stunt levels: " + error);
    ui::label(engine, canvas, "Missing", "The stunt levels could not be loaded.", {{0.1f, 0.45f}, {0.9f, 0.6f}}, 36)
        .color = theme::kPaper;
    return;
  }
  // The layout's full count, even when the loop below draws fewer cards.
  list.levels = static_cast<int>(layout->levels.size());
  const int columns = 3;
  // Six cards fill two rows of three; a seventh would start at y = 0.02, on top of the vehicle
  // card.
  for (int i = 0; i < list.levels && i < 6; ++i) {
    // The remainder gives the column and the integer division the row, counted downwards: i = 4 is
    // column 1, row 1, so x = 0.35 and y = 0.29, clear of the bottom cards that end at 0.25.
    const float x = 0.04f + 0.31f * static_cast<float>(i % columns);
    const float y = 0.56f - 0.27f * static_cast<float>(i / columns);
    levelCard(engine, canvas, list, layout->levels[static_cast<std::size_t>(i)], i, {{x, y}, {x + 0.29f, y + 0.25f}});
  }

  // The vehicle these levels (and free drive) are played with, kept in "PlayerIndex".
  sb::Object& garage = ui::card(engine, canvas, "Vehicle", {{0.04f, 0.03f}, {0.62f, 0.25f}}, theme::kPanel);
  auto& vehicles = garage.addComponent<MoreModes>();
  ui::label(engine, garage, "Label", "Vehicle", {{0.02f, 0.55f}, {0.3f, 0.95f}}, 24).color = theme::kPaper;
  // Three buttons fill the card's width: they start at 0.03, 0.35 and 0.67, and a fourth would
  // start at 0.99.
  for (std::size_t i = 0; i < layout->vehicles.size() && i < 3; ++i) {
    const float x = 0.03f + 0.32f * static_cast<float>(i);
    sb::Button& b = ui::button(engine, garage, layout->vehicles[i].name, layout->vehicles[i].name,
                               {{x, 0.1f}, {x + 0.3f, 0.55f}});
    b.onClick.bind(vehicles, "ChooseVehicle", static_cast<int>(i));
    // Added in the order of the bound numbers, so entry i is the image of the button that sends i.
    vehicles.vehicleButtons.emplace_back(b.getComponent<sb::Image>());
  }
  sb::Object& lesson = ui::card(engine, canvas, "Lesson", {{0.66f, 0.03f}, {0.96f, 0.25f}}, theme::kPanel);
  ui::label(engine, lesson, "Label", "New here? Learn to drive first.", {{0.04f, 0.55f}, {0.96f, 0.95f}}, 20).color =
      kSoft;
  ui::withIcon(engine, ui::button(engine, lesson, "Tutorial", "Driving lesson", {{0.1f, 0.1f}, {0.9f, 0.55f}},
                                  sb::Color::yellow()),
               theme::icon::kCar)
      .onClick.bind(list, "PlayTutorial");
}

}  // namespace game
