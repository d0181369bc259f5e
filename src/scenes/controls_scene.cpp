// Lays out the controls screen: a page of bindings (one row an action) and a page of options.
#include "scenes/controls_scene.h"

#include <string>

#include "platform/core/builder.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/ui/accessibility.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/screen_ui.h"
#include "screens/controls_screen.h"

namespace game {

namespace {

// Builds the two pages and wires them to one ControlsScreen, which is created before them because
// both page builders append to its lists. The keys page adds a cell for each binding slot, and the
// options page adds a choice for each button. A click passes that slot or list index back to the
// screen, through a reference that is checked first. Both pages cover the same area, and the tabs
// ask the screen which one to show.
const sb::Color kBackground{0.2f, 0.22f, 0.3f, 1};
/// Top of the first row and bottom of the last one of the bindings, as fractions of the screen's height
/// (above the status line); every action's row shares the space between, with this share of its pitch
/// for the row itself.
constexpr float kRowTop = 0.81f, kRowsBottom = 0.17f, kRowFill = 0.86f;
/// Column edges of the bindings, fractions of the screen's width: the action, two keys, two pad buttons.
constexpr float kColumns[] = {0.03f, 0.31f, 0.33f, 0.49f, 0.51f, 0.67f, 0.69f, 0.83f, 0.85f, 0.99f};
// Header c stands over the edge pair 2c and 2c + 1 of kColumns, so a new column needs a new pair
// there and a higher loop count in buildKeysPage().
constexpr const char* kHeaders[] = {"Action", "Key", "Second key", "Pad", "Second pad"};
/// Layout units: the largest text size of a row; it shrinks to fit when the text scale asks for more.
constexpr int kRowFont = 20;

/// Texts shrink to their box rather than spill over a neighbour at a large text scale.
sb::Text& fitted(sb::Text& t) {
  t.bestFit = true;
  return t;
}

// Relies on the button having a text among its children; there is no check for a missing one.
sb::Text& caption(sb::Button& b) { return *b.object().getComponentInChildren<sb::Text>(); }

// Cells are appended action by action, four at a time, so cell 4 * a + c belongs to column c of
// action a.
void buildKeysPage(sb::Engine& e, sb::Object& page, ControlsScreen& screen) {
  for (int c = 0; c < 5; ++c)
    fitted(ui::label(e, page, std::string("Header") + std::to_string(c), kHeaders[c],
                     {{kColumns[2 * c], 0.83f}, {kColumns[2 * c + 1], 0.88f}}, kRowFont))
        .color = sb::Color::white();
  for (std::size_t a = 0; a < sb::kActionCount; ++a) {
    const auto action = static_cast<sb::Action>(a);
    const std::string id(sb::actionInfo(action).id);
    // The rows share a height of 0.64, however many actions there are. With 16 of them the pitch
    // would be 0.04 and a row 0.0344 high, the rest being the gap below it.
    const float pitch = (kRowTop - kRowsBottom) / static_cast<float>(sb::kActionCount);
    const float top = kRowTop - pitch * static_cast<float>(a), bottom = top - pitch * kRowFill;
    sb::Object& row = ui::area(e, page, id, {{0, bottom}, {1, top}});
    sb::Text& name = fitted(ui::label(e, row, "Action", std::string(sb::actionInfo(action).label),
                                      {{kColumns[0], 0}, {kColumns[1], 1}}, kRowFont));
    name.color = sb::Color::white();
    name.alignment = sb::TextAnchor::MiddleLeft;
    for (int c = 0; c < 4; ++c) {
      // Columns 0 and 1 are the keyboard's first and second binding, 2 and 3 the pad's. For c = 3
      // this gives the pad's slot 1, placed between edges 8 and 9, which is 0.85 to 0.99.
      const sb::Slot slot{action, c < 2 ? sb::Device::Keyboard : sb::Device::Pad, c % 2};
      const char* cellName[] = {"Key1", "Key2", "Pad1", "Pad2"};
      sb::Button& b =
          ui::button(e, row, cellName[c], "—", {{kColumns[2 * c + 2], 0}, {kColumns[2 * c + 3], 1}});
      sb::Text& t = fitted(caption(b));
      t.fontSize = kRowFont;
      screen.cells.push_back({slot, &t, b.getComponent<sb::Image>()});
      sb::Ref<ControlsScreen> s(screen);
      // The slot is captured by value because it ends with this pass of the loop. If the screen is
      // gone by the time of the click, the reference yields null and nothing happens.
      b.onClick.addListener([s, slot] {
        if (ControlsScreen* cs = s.get()) cs->capture(slot);
      });
    }
  }
  // The line fits between the last row, which ends above 0.17, and the restore button, whose top
  // is at 0.09.
  sb::Text& status = fitted(ui::label(e, page, "Status", "", {{0.05f, 0.1f}, {0.95f, 0.16f}}, 24));
  status.color = {1, 0.85f, 0.4f, 1};
  screen.status = &status;
  sb::Button& restore =
      ui::button(e, page, "RestoreDefaults", "Restore defaults", {{0.36f, 0.02f}, {0.64f, 0.09f}});
  fitted(caption(restore)).fontSize = 24;
  sb::Ref<ControlsScreen> s(screen);
  restore.onClick.addListener([s] {
    if (ControlsScreen* cs = s.get()) cs->restoreDefaults();
  });
}

struct ChoiceDef {
  const char* caption;
  // Held as a float even for on/off settings; the row's isFloat flag, stored with each choice,
  // tells the two kinds apart.
  float value;
};

// Adds one labelled row whose top edge is at `top` and one button for each entry of `defs`, all
// sharing the preference `key`.
void choiceRow(sb::Engine& e, sb::Object& page, ControlsScreen& screen, const std::string& name,
               const std::string& text, float top, const char* key, bool isFloat,
               std::initializer_list<ChoiceDef> defs) {
  sb::Object& row = ui::area(e, page, name, {{0, top - 0.09f}, {1, top}});
  sb::Text& label = fitted(ui::label(e, row, "Label", text, {{0.03f, 0}, {0.33f, 1}}, 26));
  label.color = sb::Color::white();
  label.alignment = sb::TextAnchor::MiddleLeft;
  // Buttons are 0.115 wide and start 0.125 apart. Five of them end at 0.965; a sixth would run to
  // 1.09, off the screen.
  float x = 0.35f;
  for (const ChoiceDef& d : defs) {
    sb::Button& b = ui::button(e, row, d.caption, d.caption, {{x, 0.05f}, {x + 0.115f, 0.95f}});
    fitted(caption(b)).fontSize = 24;
    x += 0.125f;
    // Taken before the push, so it is the new entry's own position. It counts across rows: with 3
    // sizes first, "Right" is 3 and "Left" is 4.
    const std::size_t index = screen.choices.size();
    screen.choices.push_back({key, d.value, isFloat, b.getComponent<sb::Image>()});
    sb::Ref<ControlsScreen> s(screen);
    b.onClick.addListener([s, index] {
      if (ControlsScreen* cs = s.get()) cs->choose(index);
    });
  }
}

// Row tops are 0.11 apart and rows are 0.09 high, which leaves a gap of 0.02; the last row ends at
// 0.22.
void buildOptionsPage(sb::Engine& e, sb::Object& page, ControlsScreen& screen) {
  choiceRow(e, page, screen, "ControlsSize", "On-screen controls", 0.86f, kOnScreenControlsScaleKey, true,
            {{"Small", 0.8f}, {"Normal", 1.f}, {"Large", 1.25f}});
  // The key asks whether the left hand is used, hence 0 for "Right" and 1 for "Left".
  choiceRow(e, page, screen, "ControlsSide", "Hand", 0.75f, kOnScreenControlsLeftHandedKey, false,
            {{"Right", 0}, {"Left", 1}});
  choiceRow(e, page, screen, "TextScale", "Text size", 0.64f, sb::kTextScaleKey, true,
            {{"100%", 1.f}, {"125%", 1.25f}, {"150%", 1.5f}, {"175%", 1.75f}, {"200%", 2.f}});
  choiceRow(e, page, screen, "ColourSafeHud", "Colour-blind-safe HUD", 0.53f, sb::kColourSafeHudKey, false,
            {{"Off", 0}, {"On", 1}});
  choiceRow(e, page, screen, "ReducedMotion", "Reduced camera motion", 0.42f, sb::kReducedMotionKey, false,
            {{"Off", 0}, {"On", 1}});
  choiceRow(e, page, screen, "Subtitles", "Sound captions", 0.31f, sb::kSubtitlesKey, false,
            {{"Off", 0}, {"On", 1}});
}

}  // namespace

void buildControlsScene(sb::Engine& e) {
  sb::Object& canvas = ui::canvas(e, "ControlsCanvas");
  // Made first so that everything else on the canvas is drawn over it.
  ui::panel(e, canvas, "Background", {}, kBackground);
  auto& screen = sb::build::object(e, "Controls").add<ControlsScreen>();
  fitted(ui::label(e, canvas, "Title", "Controls", {{0.3f, 0.9f}, {0.62f, 0.98f}}, 40)).color =
      sb::Color::white();
  sb::Button& back = ui::withKey(ui::button(e, canvas, "Back", "Back", {{0.02f, 0.9f}, {0.16f, 0.98f}}));
  fitted(caption(back));
  // The engine is captured by reference, so it has to outlive this button.
  back.onClick.addListener([&e] { e.scenes().loadScene("MainMenu"); });

  sb::Object& keys = ui::area(e, canvas, "Keys", {});
  sb::Object& options = ui::area(e, canvas, "Options", {});
  screen.keysPage = &keys;
  screen.optionsPage = &options;
  buildKeysPage(e, keys, screen);
  buildOptionsPage(e, options, screen);

  sb::Ref<ControlsScreen> s(screen);
  sb::Button& keysTab = ui::button(e, canvas, "KeysTab", "Keys", {{0.66f, 0.9f}, {0.81f, 0.98f}});
  fitted(caption(keysTab));
  keysTab.onClick.addListener([s] {
    if (ControlsScreen* cs = s.get()) cs->showOptions(false);
  });
  sb::Button& optionsTab = ui::button(e, canvas, "OptionsTab", "Options", {{0.83f, 0.9f}, {0.98f, 0.98f}});
  // The screen gets the image of each tab as well as the pages.
  screen.keysTab = keysTab.getComponent<sb::Image>();
  screen.optionsTab = optionsTab.getComponent<sb::Image>();
  fitted(caption(optionsTab));
  optionsTab.onClick.addListener([s] {
    if (ControlsScreen* cs = s.get()) cs->showOptions(true);
  });
}

}  // namespace game
