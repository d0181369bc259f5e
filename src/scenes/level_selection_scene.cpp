// "LevelSelection": the persisted balances and the level list of the mode chosen last.
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/builder.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_style.h"
#include "scenes/screen_scenes.h"
#include "scenes/screen_theme.h"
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
constexpr sb::Color kCard = theme::kPanel;

/// One level button: locked and not pressable until its level's record says otherwise.
sb::Object& levelButton(sb::Engine& engine) {
  sb::Object& o = engine.createObject("LevelButton");
  auto& rt = sb::RectTransform::of(o);
  rt.sizeDelta = {160, 160};
  o.addComponent<sb::Image>().color = kCard;
  theme::stylePanel(o, theme::kPanelRadius);
  auto& button = o.addComponent<sb::Button>();
  button.interactable = false;
  auto& level = o.addComponent<Levels>();
  level.btn = &button;
  button.onClick.bind(level, "Play");

  auto& number = ui::label(engine, o, "LevelNo", "", {{0, 0.3f}, {1, 1}}, 56);
  number.color = theme::kPaper;
  number.object().setActive(false);
  level.LevelNo = &number;
  // The locked look carries its own number, so that unlocking (which hides the lock and shows `LevelNo`)
  // leaves exactly one number on the button.
  // Locked: a grey veil over the whole card with the lock, which unlocking hides.
  sb::Object& locked = ui::panel(engine, o, "Lock", {}, theme::kLocked);
  locked.getComponent<sb::Image>()->raycastTarget = false;
  locked.addComponent<sb::UiStyle>().cornerRadius = theme::kPanelRadius;
  level.LockIcon = &locked;
  level.LevlNoInLocked = &ui::label(engine, locked, "LockedNo", "", {{0, 0.62f}, {1, 0.95f}}, 28);
  level.LevlNoInLocked->color = theme::kPaper;
  ui::iconLabel(engine, locked, "Icon", theme::icon::kLock, {{0.2f, 0.12f}, {0.8f, 0.6f}}, 56, theme::kPaper);
  for (int i = 0; i < kMaxStars; ++i) {
    const float x = 0.1f + 0.28f * static_cast<float>(i);
    sb::Object& star = ui::iconLabel(engine, o, "Star" + std::to_string(i + 1), theme::icon::kStar,
                                     {{x, 0.05f}, {x + 0.24f, 0.3f}}, 32, theme::kPrimary)
                           .object();
    star.setActive(false);
    level.Stars.push_back(&star);
  }
  auto& marker = theme::outlined(ui::label(engine, o, "Current", "PLAY", {{0, 0.02f}, {1, 0.3f}}, 26), 2);
  marker.color = theme::kPrimary;
  marker.font = "bold";
  marker.object().setActive(false);
  level.CurrentLevel = &marker.object();
  return o;
}
}  // namespace

void buildLevelSelectionScene(sb::Engine& engine) {
  sb::Object& musicObject = engine.createObject("Music");
  auto& music = musicObject.addComponent<sb::AudioSource>();
  music.clip = sb::AudioClip::makeTone("level music", sb::ToneKind::MenuMusic, 28.8f, 262);
  music.loop = true;

  sb::Object& canvas = ui::canvas(engine, "LevelCanvas");
  ui::panel(engine, canvas, "Background", {}, theme::kSkyDeep).addComponent<sb::UiStyle>().gradient = 0.35f;
  theme::outlined(ui::label(engine, canvas, "Title", "Choose a level", {{0.3f, 0.84f}, {0.7f, 0.96f}}, 44), 3).color =
      theme::kPaper;

  auto& screen = sb::build::object(engine, "LevelSelection").add<LevelSelectionManager>();
  screen.music = &music;
  // The balances keep their paths on the canvas itself.
  sb::Ref<sb::Text> cash;
  screen.coinsTxt = &ui::balances(engine, canvas, cash, {{0.7f, 0.86f}, {0.99f, 0.96f}});
  screen.cashTxt = cash;
  ui::withIcon(engine, ui::withKey(ui::button(engine, canvas, "Back", "Back", {{0.02f, 0.86f}, {0.14f, 0.96f}})),
               theme::icon::kBack)
      .onClick.bind(screen, "SceneLoader", std::string("ModeSelection"));

  sb::Object& view = ui::panel(engine, canvas, "LevelList", {{0.05f, 0.2f}, {0.95f, 0.75f}}, sb::Color{1, 1, 1, 0.15f});
  view.addComponent<sb::UiStyle>().cornerRadius = theme::kPanelRadius;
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

  ui::withIcon(engine, ui::button(engine, canvas, "Home", "Menu", {{0.02f, 0.04f}, {0.14f, 0.14f}}), theme::icon::kHome)
      .onClick.bind(store, "MainMenu");
}

}  // namespace game
