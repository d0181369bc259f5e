// "ModeSelection": the four bus modes, the car-wash mini-game and Back.
#include <memory>

#include "platform/audio/audio_source.h"
#include "platform/core/builder.h"
#include "platform/ui/button.h"
#include "scenes/screen_scenes.h"
#include "scenes/screen_ui.h"
#include "screens/mode_selection.h"

namespace game {

namespace {
struct ModeButton {
  const char* mode;
  const char* caption;
};
/// The bus modes offered, by their "Mode" texts.
constexpr ModeButton kModes[] = {
    {"City_Day", "City by day"}, {"City_Night", "City by night"}, {"offRoad", "Off road"}, {"parkingMode", "Parking"}};
constexpr sb::Color kBackground{0.2f, 0.55f, 0.3f, 1};
}  // namespace

void buildModeSelectionScene(sb::Engine& engine) {
  sb::Object& musicObject = engine.createObject("Music");
  auto& music = musicObject.addComponent<sb::AudioSource>();
  music.clip = sb::AudioClip::makeTone("mode music", sb::ToneKind::Music, 30);
  music.loop = true;

  sb::Object& canvas = ui::canvas(engine, "ModeCanvas");
  ui::panel(engine, canvas, "Background", {}, kBackground);
  ui::label(engine, canvas, "Title", "Choose a mode", {{0.3f, 0.82f}, {0.7f, 0.95f}}, 48);

  auto& screen = sb::build::object(engine, "ModeSelection").add<ModeSelection>();
  screen.music = &music;
  constexpr float kWidth = 0.2f, kGap = 0.04f;
  // The row centred on the screen.
  constexpr auto kCount = static_cast<float>(std::size(kModes));
  constexpr float kLeft = (1 - kCount * kWidth - (kCount - 1) * kGap) / 2;
  for (std::size_t i = 0; i < std::size(kModes); ++i) {
    const float x = kLeft + static_cast<float>(i) * (kWidth + kGap);
    sb::Button& b = ui::button(engine, canvas, kModes[i].mode, kModes[i].caption, {{x, 0.4f}, {x + kWidth, 0.7f}});
    b.onClick.bind(screen, "Mode_button", std::string(kModes[i].mode));
  }
  ui::button(engine, canvas, "CarWash", "Car wash", {{0.38f, 0.18f}, {0.62f, 0.32f}}, sb::Color::cyan())
      .onClick.bind(screen, "PlayCarWash");
  ui::withKey(ui::button(engine, canvas, "Back", "Back", {{0.02f, 0.85f}, {0.14f, 0.95f}})).onClick.bind(screen, "BackBtn");
}

}  // namespace game
