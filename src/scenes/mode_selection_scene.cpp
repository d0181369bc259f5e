// "ModeSelection": the four bus modes, the car-wash mini-game and Back.
#include <memory>

#include "platform/audio/audio_source.h"
#include "platform/core/builder.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_style.h"
#include "scenes/screen_scenes.h"
#include "scenes/screen_theme.h"
#include "scenes/screen_ui.h"
#include "screens/mode_selection.h"

namespace game {

namespace {
// One card of the row. The texts are plain pointers, so they must outlive the table, as string
// literals do.
struct ModeButton {
  // Serves both as the name of the card's object and as the text passed to `Mode_button`, so it
  // must stay the handler's word for the mode; `caption` can be reworded freely.
  const char* mode;
  const char* caption;
  /// The card's picture of the mode's world: its sky and its sign.
  sb::Color sky;
  const char* glyph;
  sb::Color glyphColour;
};
/// The bus modes offered, by their "Mode" texts.
const ModeButton kModes[] = {
    {"City_Day", "City by day", {0.45f, 0.72f, 0.95f, 1}, theme::icon::kSun, theme::kPrimary},
    {"City_Night", "City by night", {0.08f, 0.1f, 0.25f, 1}, theme::icon::kMoon, {0.95f, 0.93f, 0.75f, 1}},
    {"offRoad", "Off road", {0.35f, 0.6f, 0.3f, 1}, theme::icon::kTree, {0.85f, 0.95f, 0.75f, 1}},
    {"parkingMode", "Parking", {0.4f, 0.42f, 0.48f, 1}, theme::icon::kParking, theme::kPaper}};

/// The world's picture on a mode's card, over its upper part, with the caption below it.
void picture(sb::Engine& engine, sb::Button& card, const ModeButton& m) {
  // Anchors are fractions of the card. A card from 0.36 to 0.76 of the screen's height is 0.4
  // high, so its picture runs from 0.504 to 0.736.
  sb::Object& pic = ui::panel(engine, card.object(), "Picture", {{0.06f, 0.36f}, {0.94f, 0.94f}}, m.sky);
  // The picture covers much of the card; as a raycast target it would take the presses meant for
  // the card's button.
  pic.getComponent<sb::Image>()->raycastTarget = false;
  auto& style = pic.addComponent<sb::UiStyle>();
  style.cornerRadius = theme::kButtonRadius;
  style.gradient = 0.25f;
  // A road along the foot of the picture: every mode is driven.
  ui::panel(engine, pic, "Road", {{0, 0}, {1, 0.18f}}, {0.22f, 0.24f, 0.28f, 1}).getComponent<sb::Image>()->raycastTarget =
      false;
  sb::Text& glyph = ui::iconLabel(engine, pic, "Icon", m.glyph, {{0, 0.22f}, {1, 0.95f}}, 84, m.glyphColour);
  theme::outlined(glyph, 2);
  // The button's own caption is looked up by name and squeezed into the lowest part of the card.
  // Its top at 0.32 stays under the picture's bottom edge at 0.36. If there is no such child, the
  // card simply keeps its layout.
  if (sb::Object* caption = card.object().findChild("Caption")) {
    auto& rt = sb::RectTransform::of(*caption);
    rt.anchorMin = {0.04f, 0.04f};
    rt.anchorMax = {0.96f, 0.32f};
  }
}
}  // namespace

void buildModeSelectionScene(sb::Engine& engine) {
  sb::Object& musicObject = engine.createObject("Music");
  auto& music = musicObject.addComponent<sb::AudioSource>();
  music.clip = sb::AudioClip::makeTone("mode music", sb::ToneKind::MenuMusic, 28.8f, 262);
  music.loop = true;

  sb::Object& canvas = ui::canvas(engine, "ModeCanvas");
  ui::panel(engine, canvas, "Background", {}, theme::kSkyDeep).addComponent<sb::UiStyle>().gradient = 0.35f;
  theme::outlined(ui::label(engine, canvas, "Title", "Choose a mode", {{0.3f, 0.82f}, {0.7f, 0.95f}}, 52), 3).color =
      theme::kPaper;

  // Created before the cards, since each of them binds to it.
  auto& screen = sb::build::object(engine, "ModeSelection").add<ModeSelection>();
  screen.music = &music;
  constexpr float kWidth = 0.2f, kGap = 0.04f;
  // The row centred on the screen.
  constexpr auto kCount = static_cast<float>(std::size(kModes));
  // Half of what the cards and gaps leave over. Four cards take 4 x 0.2 + 3 x 0.04 = 0.92, so the
  // row starts at 0.04 and ends at 0.96. A fifth card would need 1.16 and start at -0.08, off the
  // screen, so adding a mode means narrower cards.
  constexpr float kLeft = (1 - kCount * kWidth - (kCount - 1) * kGap) / 2;
  for (std::size_t i = 0; i < std::size(kModes); ++i) {
    const float x = kLeft + static_cast<float>(i) * (kWidth + kGap);
    sb::Button& b =
        ui::button(engine, canvas, kModes[i].mode, kModes[i].caption, {{x, 0.36f}, {x + kWidth, 0.76f}}, theme::kPanel);
    b.object().getComponent<sb::Image>()->color = theme::kPanel;
    theme::stylePanel(b.object(), theme::kPanelRadius);
    // Has to follow `ui::button`, because it moves the caption made there.
    picture(engine, b, kModes[i]);
    b.onClick.bind(screen, "Mode_button", std::string(kModes[i].mode));
  }
  ui::withIcon(engine, ui::button(engine, canvas, "CarWash", "Car wash", {{0.38f, 0.14f}, {0.62f, 0.28f}}, sb::Color::cyan()),
               theme::icon::kWash)
      .onClick.bind(screen, "PlayCarWash");
  ui::withIcon(engine, ui::withKey(ui::button(engine, canvas, "Back", "Back", {{0.02f, 0.85f}, {0.14f, 0.95f}})),
               theme::icon::kBack)
      .onClick.bind(screen, "BackBtn");
}

}  // namespace game
