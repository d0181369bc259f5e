// "LevelSelection": the persisted balances and the level list of the mode chosen last.
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/builder.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "scenes/screen_scenes.h"
#include "scenes/screen_ui.h"
#include "screens/level_list_row.h"
#include "screens/level_selection_manager.h"
#include "state/level_manger.h"
#include "state/levels.h"

namespace game {

namespace {
/// Levels per mode, as the level layouts in assets/levels hold them.
constexpr int kLevelsPerMode = 9;
/// Levels of the ramp stunt course (assets/levels/ramp.json).
constexpr int kRampLevels = 6;
/// Stars a level can earn.
constexpr int kMaxStars = 3;
/// Layout units before the first button and after the last: with this much, the list's scroll position
/// for level n ((n - 1) / levels) shows button n whole, the last one included (down to a 920-unit view).
constexpr float kListEnds = 120;
constexpr sb::Color kBackground{0.25f, 0.45f, 0.75f, 1};
constexpr sb::Color kLocked{0.55f, 0.55f, 0.6f, 1};

/// One level button: locked and not pressable until its level's record says otherwise.
sb::Object& levelButton(sb::Engine& engine) {
  sb::Object& o = engine.createObject("LevelButton");
  auto& rt = sb::RectTransform::of(o);
  rt.sizeDelta = {160, 160};
  o.addComponent<sb::Image>().color = kLocked;
  auto& button = o.addComponent<sb::Button>();
  button.interactable = false;
  auto& level = o.addComponent<Levels>();
  level.btn = &button;
  button.onClick.bind(level, "Play");

  auto& number = ui::label(engine, o, "LevelNo", "", {{0, 0.3f}, {1, 1}}, 48);
  number.object().setActive(false);
  level.LevelNo = &number;
  // The locked look carries its own number, so that unlocking (which hides the lock and shows `LevelNo`)
  // leaves exactly one number on the button.
  sb::Object& locked = ui::area(engine, o, "Lock", {});
  level.LockIcon = &locked;
  level.LevlNoInLocked = &ui::label(engine, locked, "LockedNo", "", {{0, 0.6f}, {1, 1}}, 28);
  ui::panel(engine, locked, "Icon", {{0.3f, 0.2f}, {0.7f, 0.6f}}, sb::Color::black())
      .getComponent<sb::Image>()
      ->raycastTarget = false;
  for (int i = 0; i < kMaxStars; ++i) {
    const float x = 0.1f + 0.28f * static_cast<float>(i);
    sb::Object& star = ui::panel(engine, o, "Star" + std::to_string(i + 1), {{x, 0.05f}, {x + 0.24f, 0.28f}},
                                 sb::Color::yellow());
    star.getComponent<sb::Image>()->raycastTarget = false;
    star.setActive(false);
    level.Stars.push_back(&star);
  }
  auto& marker = ui::label(engine, o, "Current", "PLAY", {{0, 0.02f}, {1, 0.3f}}, 26);
  marker.color = sb::Color::red();
  marker.object().setActive(false);
  level.CurrentLevel = &marker.object();
  return o;
}
}  // namespace

void buildLevelSelectionScene(sb::Engine& engine) {
  sb::Object& musicObject = engine.createObject("Music");
  auto& music = musicObject.addComponent<sb::AudioSource>();
  music.clip = sb::AudioClip::makeTone("level music", sb::ToneKind::Music, 30);
  music.loop = true;

  sb::Object& canvas = ui::canvas(engine, "LevelCanvas");
  ui::panel(engine, canvas, "Background", {}, kBackground);
  ui::label(engine, canvas, "Title", "Choose a level", {{0.3f, 0.84f}, {0.7f, 0.96f}}, 44);

  auto& screen = sb::build::object(engine, "LevelSelection").add<LevelSelectionManager>();
  screen.music = &music;
  ui::label(engine, canvas, "CoinsIcon", "Coins", {{0.72f, 0.8f}, {0.84f, 0.87f}}, 22);
  screen.coinsTxt = &ui::label(engine, canvas, "Coins", "0", {{0.72f, 0.88f}, {0.84f, 0.96f}}, 30);
  ui::label(engine, canvas, "CashIcon", "Cash", {{0.86f, 0.8f}, {0.98f, 0.87f}}, 22);
  screen.cashTxt = &ui::label(engine, canvas, "Cash", "0", {{0.86f, 0.88f}, {0.98f, 0.96f}}, 30);
  ui::withKey(ui::button(engine, canvas, "Back", "Back", {{0.02f, 0.86f}, {0.14f, 0.96f}}))
      .onClick.bind(screen, "SceneLoader", std::string("ModeSelection"));

  sb::Object& view = ui::panel(engine, canvas, "LevelList", {{0.05f, 0.2f}, {0.95f, 0.75f}}, sb::Color{1, 1, 1, 0.2f});
  view.addComponent<sb::RectMask>();
  auto& scroll = view.addComponent<sb::ScrollRect>();
  scroll.vertical = false;
  sb::Object& content = ui::area(engine, view, "Content", {});
  // Laid out before the buttons start: it is created first, so it starts first.
  content.addComponent<LevelListRow>().padding = kListEnds;
  scroll.content = &sb::RectTransform::of(content);

  // The store outlives this scene (the driving level's Next records into it), so it sits on an object of
  // its own rather than on the list, which would otherwise be carried along.
  auto& store = sb::build::object(engine, "LevelManger").add<LevelManger>();
  store.levelsTypes = {{LevelSceneType::dayMode, kLevelsPerMode},
                       {LevelSceneType::nightMode, kLevelsPerMode},
                       {LevelSceneType::hillMode, kLevelsPerMode},
                       {LevelSceneType::parkingMode, kLevelsPerMode},
                       {LevelSceneType::carWash, kLevelsPerMode},
                       {LevelSceneType::rampMode, kRampLevels}};
  store.zigzag = true;
  store.icons = false;
  store.IconPrefab = levelButton;
  store.parentFirst = &content;
  for (int i = 1; i <= kLevelsPerMode; ++i) store.icon.push_back("level_icon_" + std::to_string(i));
  store.scrollRect = &scroll;
  store.offset = 0;

  ui::button(engine, canvas, "Home", "Menu", {{0.02f, 0.04f}, {0.14f, 0.14f}}).onClick.bind(store, "MainMenu");
}

}  // namespace game
