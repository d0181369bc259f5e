// "More modes": the hub of the other play modes. The ramp stunt course (vehicle choice, play) on the left,
// a tile per further screen on the right, and a way back.
#include "scenes/more_modes_panel.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/key_shortcut.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_style.h"
#include "scenes/screen_theme.h"
#include "scenes/screen_ui.h"
#include "screens/mode_selection.h"
#include "screens/more_modes.h"

namespace game {

namespace {
const sb::Color kDim{0, 0, 0, 0.6f};
const sb::Color kCard = theme::kPanel;
const sb::Color kSoft{0.78f, 0.82f, 0.9f, 1};
const char* const kVehicles[] = {"Hatchback", "Pickup", "Buggy"};

/// Glyphs of the icon font that the theme's set does not name.
constexpr const char* kUser = "\uf2c2";        // a card with a face
constexpr const char* kFlag = "\uf11e";        // a chequered flag
constexpr const char* kRoad = "\uf018";
constexpr const char* kMotorbike = "\uf21c";
constexpr const char* kShield = "\uf132";
constexpr const char* kGlobe = "\uf0ac";

struct Tile {
  const char* name;     ///< object name of the tile's button
  const char* caption;  ///< what the player reads
  const char* about;    ///< one line under it
  const char* glyph;
  const char* operation;  ///< MoreModes operation the tile calls
  const char* scene;      ///< its text argument ("" for none)
};
const Tile kTiles[] = {
    {"Profile", "Profile", "Name, face and licence", kUser, "OpenScreen", "Profile"},
    {"StuntLevels", "Stunt levels", "Pick a ramp level", kFlag, "StuntLevels", ""},
    {"FreeDrive", "Free drive", "An open lot with ramps", kRoad, "FreeDrive", ""},
    {"Bikes", "Bikes", "Choose your bike", kMotorbike, "OpenScreen", "BikeSelection"},
    {"Armory", "Armory", "Weapons and skins", kShield, "OpenScreen", "Armory"},
    {"GunShop", "Guns & worlds", "Gun shop and worlds", kGlobe, "OpenScreen", "GunShop"},
};

void tile(sb::Engine& engine, sb::Object& card, MoreModes& modes, const Tile& t, ui::Anchors at) {
  sb::Button& b = ui::button(engine, card, t.name, "", at, theme::kBlue);
  if (t.scene[0] != '\0')
    b.onClick.bind(modes, t.operation, std::string(t.scene));
  else
    b.onClick.bind(modes, t.operation);
  sb::Object& o = b.object();
  ui::iconLabel(engine, o, "Icon", t.glyph, {{0, 0.5f}, {1, 0.95f}}, 56, theme::kPaper);
  auto& caption = ui::label(engine, o, "Caption", t.caption, {{0.04f, 0.26f}, {0.96f, 0.5f}}, 28);
  caption.color = theme::kPaper;
  caption.bestFit = true;
  auto& about = ui::label(engine, o, "About", t.about, {{0.04f, 0.05f}, {0.96f, 0.26f}}, 18);
  about.color = theme::kPaper;
  about.bestFit = true;
}
}  // namespace

void buildMoreModes(sb::Engine& engine, sb::Object& canvas, sb::Object& parent) {
  // The dimmer fills the screen, so nothing behind the panel takes a press while it is open.
  sb::Object& panel = ui::panel(engine, canvas, "MoreModesPanel", {}, kDim);
  sb::Object& card = ui::card(engine, panel, "Card", {{0.06f, 0.06f}, {0.94f, 0.94f}}, kCard);
  theme::outlined(ui::label(engine, card, "Heading", "More modes", {{0.3f, 0.88f}, {0.7f, 0.98f}}, 44), 3).color =
      theme::kPaper;
  auto& modes = panel.addComponent<MoreModes>();

  // The ramp stunt course: its own well, with the vehicle that every mode here drives.
  sb::Object& well = ui::panel(engine, card, "RampCard", {{0.02f, 0.04f}, {0.4f, 0.86f}}, theme::kPanelRaised);
  well.addComponent<sb::UiStyle>().cornerRadius = theme::kPanelRadius;
  ui::iconLabel(engine, card, "TitleIcon", theme::icon::kRocket, {{0.04f, 0.74f}, {0.1f, 0.84f}}, 36, theme::kPrimary);
  auto& title = ui::label(engine, card, "Title", "Ramp stunt", {{0.11f, 0.74f}, {0.38f, 0.84f}}, 38);
  title.color = sb::Color::white();
  title.alignment = sb::TextAnchor::MiddleLeft;
  ui::label(engine, card, "About", "Jump the gaps, grab coins and fuel, reach the finish in time.",
            {{0.04f, 0.58f}, {0.38f, 0.72f}}, 22)
      .color = kSoft;
  ui::label(engine, card, "VehicleLabel", "Vehicle", {{0.04f, 0.49f}, {0.38f, 0.56f}}, 24).color = sb::Color::white();
  for (int i = 0; i < 3; ++i) {
    const float x = 0.04f + 0.115f * static_cast<float>(i);
    sb::Button& b = ui::button(engine, card, kVehicles[i], kVehicles[i], {{x, 0.36f}, {x + 0.105f, 0.48f}});
    b.object().getComponentInChildren<sb::Text>()->fontSize = 21;
    b.onClick.bind(modes, "ChooseVehicle", i);
    modes.vehicleButtons.emplace_back(b.getComponent<sb::Image>());
  }
  auto& mode = panel.addComponent<ModeSelection>();
  ui::withIcon(engine, ui::button(engine, card, "Play", "Play", {{0.08f, 0.1f}, {0.34f, 0.28f}}, sb::Color::green()),
               theme::icon::kPlay)
      .onClick.bind(mode, "Mode_button", std::string("rampMode"));

  for (std::size_t i = 0; i < std::size(kTiles); ++i) {
    const float x = 0.43f + 0.182f * static_cast<float>(i % 3);
    const float y = 0.46f - 0.42f * static_cast<float>(i / 3);
    tile(engine, card, modes, kTiles[i], {{x, y}, {x + 0.17f, y + 0.4f}});
  }

  sb::Button& back = ui::button(engine, card, "Close", "X", {{0.92f, 0.89f}, {0.98f, 0.98f}});
  back.onClick.bind(modes, "Hide");
  back.object().addComponent<sb::KeyShortcut>();
  // Back from a screen the hub opened: the menu opens on the hub, where the player left it.
  panel.setActive(engine.service<HubReturn>().takeReturn());

  ui::withIcon(engine, ui::button(engine, parent, "MoreModes", "More modes", {{0.64f, 0.04f}, {0.82f, 0.14f}}),
               theme::icon::kRocket)
      .onClick.bind(modes, "Show");
}

}  // namespace game
