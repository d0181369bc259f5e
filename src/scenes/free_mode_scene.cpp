// "FreeMode": a raised lot with ramps and goal rings, the chosen ramp-course car, and the level panel.
// With "FreeMode" at 1 it is free drive (one far goal); otherwise it is the driving lesson (three goals).
#include <memory>
#include <string>

#include "othermodes/free_drive_level.h"
#include "othermodes/ui_handler.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/builder.h"
#include "platform/render/resources.h"
#include "platform/render2d/shape_sprites.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_style.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_operations.h"
#include "scenes/driving_controls.h"
#include "scenes/driving_vehicle.h"
#include "scenes/level_layout.h"
#include "scenes/on_screen_controls_prefs.h"
#include "scenes/othermodes_scenes.h"
#include "scenes/ramp_layout.h"
#include "scenes/ramp_world.h"
#include "scenes/screen_theme.h"
#include "scenes/screen_ui.h"
#include "scenes/world_boxes.h"

namespace game {

namespace {

constexpr float kGroundSize = 2000;  ///< m, the grass square under the lot
constexpr float kLotTop = 6;         ///< m, the height of the lot's surface
constexpr float kLotWidth = 90;      ///< m across x
constexpr float kLotLength = 170;    ///< m along z
constexpr float kGoalRadius = 6;     ///< m, the ring drawn and the distance that counts
constexpr float kFreeTime = 150;     ///< s for free drive
constexpr float kLessonTime = 120;   ///< s for the lesson
// The car is set down 0.2 m above the lot's surface rather than in it. It shares x = 0 with the
// first lesson goal at z = -40, 30 m off, so with a 6 m radius the ring begins 24 m ahead and the
// first hint needs no steering.
const sb::Vector3 kStart{0, kLotTop + 0.2f, -70};
const sb::Color kGrass{0.36f, 0.6f, 0.27f, 1};
const sb::Color kGoal{0.3f, 1, 0.45f, 0.45f};
// Takes only red, green and blue from the theme, so a new panel colour carries over while the bars
// keep their own slight transparency.
const sb::Color kBar{theme::kPanel.r, theme::kPanel.g, theme::kPanel.b, 0.92f};
const sb::Color kSoft{0.78f, 0.82f, 0.9f, 1};

// One entry of the goal tables below. `at` is the foot of the ring, on the lot's surface, and
// `hint` must point at text that outlives the table, as the string literals here do. Table order
// is playing order: it gives the ring its number and pairs it with its hint.
struct Goal {
  sb::Vector3 at;
  const char* hint;
};
const Goal kFreeGoals[] = {{{0, kLotTop, 70}, "Jump the ramps as you like, then drive into the green ring."}};
// The last two rings share x = 14 with the ramp that lotPieces puts at z = 10, so the straight run
// from z = -8 to z = 40 crosses it. Move that ramp and these two rings together, or the last hint
// no longer fits the lot.
const Goal kLessonGoals[] = {{{0, kLotTop, -40}, "Hold Up (or W) to drive into the green ring."},
                             {{14, kLotTop, -8}, "Steer with Left and Right (or A and D) to the next ring."},
                             {{14, kLotTop, 40}, "Drive over the ramp and land in the last ring."}};

/// The ramps of the lot: pieces of the ramp course's own kinds.
std::vector<RampPiece> lotPieces() {
  using K = RampPiece::Kind;
  // Every piece takes its height from kLotTop, so raising the lot carries the ramps with it. The
  // deck is first and so gets index 0 in buildLot; a piece put in front of it would shift all the
  // indices.
  return {{K::Deck, {0, kLotTop, 0}, {kLotWidth, 1, kLotLength}, 0, 0},
          {K::Ramp, {14, kLotTop, 10}, {8, 0.6f, 12}, 1.6f, 0},
          {K::Ramp, {-28, kLotTop, -30}, {8, 0.6f, 14}, 2.6f, 0},
          {K::Ramp, {-24, kLotTop, 30}, {8, 0.6f, 12}, 2.2f, 180},
          {K::Ramp, {30, kLotTop, -45}, {8, 0.6f, 12}, 2.0f, 90}};
}

// Lays the grass, then the deck and ramps, then eight lines whose centres run from z = -75 to z =
// 65 in steps of 20 m. Each line is 0.02 m thick and centred 0.01 m above the lot, so its
// underside just meets the surface and its top stays visible instead of flickering against the
// deck.
void buildLot(sb::Engine& e, PropKit& kit) {
  groundSlab(e, kit, "Ground", "Grass", kGroundSize, kGrass);
  auto lot = sb::build::object(e, "Lot");
  const auto pieces = lotPieces();
  for (std::size_t i = 0; i < pieces.size(); ++i) buildRampPiece(e, kit, lot, pieces[i], static_cast<int>(i));
  // Painted lines, so that speed and distance read on the flat lot.
  for (int i = 0; i < 8; ++i)
    kit.shape(e, "Line" + std::to_string(i), &lot.object(), sb::PrimitiveType::Box, {0.95f, 0.95f, 0.9f, 1},
              {0, kLotTop + 0.01f, -75.f + 20.f * static_cast<float>(i)}, {0.3f, 0.02f, 6});
}

// Builds one goal as a parent at the goal's position with three shapes under it. Their positions
// are relative to that foot: the ring is 3 m high and centred at 1.5, the post 8 m high and
// centred at 4, so both stand on the lot. The index counts from 0 but the name from 1, so index 0
// becomes "Goal1".
sb::Object& goalRing(sb::Engine& e, PropKit& kit, const Goal& g, int index) {
  auto goal = sb::build::object(e, "Goal" + std::to_string(index + 1)).at(g.at);
  // Sizes are full widths, hence the doubled radius: 12 m across for a 6 m radius. The level gets
  // the same constant as its goalRadius, which keeps the drawn ring and the counted distance
  // equal.
  kit.shape(e, "Ring", &goal.object(), sb::PrimitiveType::Cylinder, kGoal, {0, 1.5f, 0},
            {kGoalRadius * 2, 3, kGoalRadius * 2});
  kit.shape(e, "Post", &goal.object(), sb::PrimitiveType::Box, theme::kPrimary, {0, 4, 0}, {0.3f, 8, 0.3f});
  kit.shape(e, "Flag", &goal.object(), sb::PrimitiveType::Box, {0.3f, 1, 0.45f, 1}, {1, 7.2f, 0}, {2, 1.2f, 0.1f});
  return goal;
}

/// A glyph and a reading beside it, filling `parent`; returns the reading.
sb::Text& reading(sb::Engine& e, sb::Object& parent, const char* name, const char* glyph, int size, sb::Color colour) {
  // The glyph ends at 0.3 of the parent's width, where the reading begins, so the two don't
  // overlap. The reading starts empty; the caller keeps the returned text or fills it at once, as
  // the "Music" label does.
  ui::iconLabel(e, parent, std::string(name) + "Icon", glyph, {{0.04f, 0}, {0.3f, 1}}, size, colour);
  sb::Text& t = ui::label(e, parent, name, "", {{0.3f, 0}, {0.96f, 1}}, size);
  t.color = colour;
  return t;
}

// Makes a titled card and hides it before returning, so callers fill it while it is inactive. The
// title takes the strip from 0.82 to 0.96 of the height; content has to stay below 0.82.
sb::Object& modal(sb::Engine& e, sb::Object& canvas, const char* name, const char* title) {
  sb::Object& panel = ui::modalPanel(e, canvas, name, {{0.25f, 0.14f}, {0.75f, 0.86f}}, theme::kPanel);
  ui::label(e, panel, "Title", title, {{0.05f, 0.82f}, {0.95f, 0.96f}}, 44).color = theme::kPaper;
  panel.setActive(false);
  return panel;
}

// Returns the button itself, so that a caller can wrap it in withKey and go on to bind onClick in
// the same statement.
sb::Button& action(sb::Engine& e, sb::Object& parent, const char* name, const char* caption, ui::Anchors at,
                   sb::Color colour, const char* glyph) {
  return ui::withIcon(e, ui::button(e, parent, name, caption, at, colour), glyph);
}

// Builds the whole screen and stores its parts in two places: the clock, goal count, hint and
// failure reason go to `level`, the panels, coins and remaining texts to `ui`. `lesson` changes
// only titles and the main button of the success card. Handlers are bound by method name as text,
// so renaming a UIHandler method means changing the strings here too.
void buildPanels(sb::Engine& e, sb::Object& canvas, UIHandler& ui, FreeDriveLevel& level, bool lesson) {
  sb::Object& main = ui::area(e, canvas, "MainUI", {});
  ui.mainUIPanel = &main;
  sb::Object& time = ui::panel(e, main, "TimePanel", {{0.42f, 0.89f}, {0.58f, 0.98f}}, kBar);
  theme::stylePanel(time, 16);
  level.timeText = &reading(e, time, "Time", theme::icon::kClock, 34, theme::kPaper);
  sb::Object& goals = ui::panel(e, main, "GoalPanel", {{0.02f, 0.89f}, {0.2f, 0.98f}}, kBar);
  theme::stylePanel(goals, 16);
  level.goalText = &reading(e, goals, "Goals", theme::icon::kTrophy, 28, theme::kPrimary);
  sb::Object& coins = ui::panel(e, main, "CoinsPanel", {{0.7f, 0.89f}, {0.86f, 0.98f}}, kBar);
  theme::stylePanel(coins, 16);
  ui.totalScore_txt = &reading(e, coins, "Coins", theme::icon::kCoins, 28, theme::kPrimary);
  sb::Object& hint = ui::panel(e, main, "HintPanel", {{0.2f, 0.8f}, {0.8f, 0.87f}}, kBar);
  theme::stylePanel(hint, 16);
  level.hintText = &ui::label(e, hint, "Hint", "", {{0.03f, 0}, {0.97f, 1}}, 22);
  level.hintText->color = theme::kPaper;
  // The hints differ in length but share one strip, so the text is fitted to the box instead of
  // relying on size 22 for all of them.
  level.hintText->bestFit = true;
  sb::Button& pause = ui::withIcon(e, ui::button(e, main, "Pause", "", {{0.9f, 0.89f}, {0.98f, 0.98f}}), theme::icon::kPause);
  pause.onClick.bind(ui, "PauseResume", true);
  // Resume on the pause card carries the same two keys but passes false to PauseResume where this
  // button passes true.
  ui::withKey(pause, sb::Key::P, sb::Key::Escape);

  sb::Object& intro = modal(e, canvas, "InstructionPanel", lesson ? "Driving lesson" : "Free drive");
  ui.instructionPanel = &intro;
  auto& number = ui::label(e, intro, "Level", "Level", {{0.05f, 0.74f}, {0.58f, 0.82f}}, 24);
  number.color = kSoft;
  // Right-aligned up to 0.58, while the number beside it is left-aligned from 0.6, so the two
  // separate labels read as one phrase whatever the number's length.
  number.alignment = sb::TextAnchor::MiddleRight;
  ui.levelNumber_txt = &ui::label(e, intro, "LevelNo", "", {{0.6f, 0.74f}, {0.7f, 0.82f}}, 24);
  ui.levelNumber_txt->alignment = sb::TextAnchor::MiddleLeft;
  ui.levelNumber_txt->color = theme::kPrimary;
  sb::Object& demo = ui::area(e, intro, "Picture", {{0.42f, 0.56f}, {0.58f, 0.72f}});
  auto& picture = demo.addComponent<sb::Image>();
  picture.preserveAspect = true;
  // The goal's own colour has an alpha of 0.45 for the see-through ring in the world; the picture
  // uses the same tint at full opacity so that it reads clearly on the card.
  picture.color = {kGoal.r, kGoal.g, kGoal.b, 1};
  picture.raycastTarget = false;
  ui.levelDemoImage = &picture;
  ui.instruction_txt = &ui::label(e, intro, "Instruction", "", {{0.06f, 0.26f}, {0.94f, 0.56f}}, 28);
  ui.instruction_txt->color = theme::kPaper;
  // Only hides the card. The listener holds an sb::Ref and tests it, so a click that comes after
  // the card is gone does nothing.
  ui::withKey(action(e, intro, "Go", "Drive", {{0.52f, 0.06f}, {0.92f, 0.22f}}, sb::Color::green(), theme::icon::kPlay),
              sb::Key::Return)
      .onClick.addListener([p = sb::Ref<sb::Object>(intro)] {
        if (sb::Object* o = p.get()) o->setActive(false);
      });
  ui::withKey(action(e, intro, "Home", "Home", {{0.08f, 0.06f}, {0.48f, 0.22f}}, sb::Color::white(), theme::icon::kHome))
      .onClick.bind(ui, "OpenScene", std::string("MainMenu"));
  ui.instructionTween.target = &intro;

  sb::Object& pausePanel = modal(e, canvas, "PausePanel", "Paused");
  ui.pausePanel = &pausePanel;
  ui::withKey(action(e, pausePanel, "Resume", "Resume", {{0.3f, 0.62f}, {0.7f, 0.76f}}, sb::Color::green(),
                     theme::icon::kPlay),
              sb::Key::Escape, sb::Key::P)
      .onClick.bind(ui, "PauseResume", false);
  // Reloading the scene runs buildFreeModeScene again, which reads the "FreeMode" preference
  // afresh; nothing here changes it, so Restart stays in the same mode.
  action(e, pausePanel, "Restart", "Restart", {{0.3f, 0.45f}, {0.7f, 0.59f}}, sb::Color::white(), theme::icon::kRetry)
      .onClick.bind(ui, "OpenScene", std::string("FreeMode"));
  action(e, pausePanel, "Home", "Home", {{0.3f, 0.28f}, {0.7f, 0.42f}}, sb::Color::white(), theme::icon::kHome)
      .onClick.bind(ui, "OpenScene", std::string("MainMenu"));
  sb::Object& soundLabel = ui::area(e, pausePanel, "SoundLabel", {{0.06f, 0.08f}, {0.32f, 0.2f}});
  reading(e, soundLabel, "Label", theme::icon::kMusic, 24, theme::kPaper).text = "Music";
  sb::Object& track = ui::panel(e, pausePanel, "Sound", {{0.34f, 0.1f}, {0.92f, 0.18f}}, theme::kPanelRaised);
  theme::styleButton(track);
  auto& slider = track.addComponent<sb::Slider>();
  sb::Object& fill = ui::panel(e, track, "Fill", {}, theme::kPrimary);
  theme::styleButton(fill);
  // The fill lies over the track, and the slider sits on the track. Without this the filled part
  // would catch the pointer in front of it.
  fill.getComponent<sb::Image>()->raycastTarget = false;
  slider.fillRect = &sb::RectTransform::of(fill);
  slider.onValueChanged.bind(ui, "SetSound");
  ui.Sound_slider = &slider;
  ui.pauseTween.target = &pausePanel;

  sb::Object& win = modal(e, canvas, "SuccessPanel", lesson ? "Lesson complete!" : "Goal reached!");
  ui.successPanel = &win;
  // The trophy is a glyph, not a word, so the label's font is switched to the icon font below.
  auto& trophy = ui::label(e, win, "Trophy", theme::icon::kTrophy, {{0.3f, 0.5f}, {0.7f, 0.8f}}, 110);
  trophy.font = "icons";
  trophy.color = theme::kPrimary;
  // The same slot leads on to the stunt levels after a lesson and reloads the scene after free
  // drive. Only the free-drive button answers to Return.
  if (lesson)
    action(e, win, "Stunts", "Stunt levels", {{0.25f, 0.3f}, {0.75f, 0.44f}}, sb::Color::green(), theme::icon::kRocket)
        .onClick.bind(ui, "OpenScene", std::string("StuntsSelection"));
  else
    ui::withKey(action(e, win, "Again", "Drive again", {{0.25f, 0.3f}, {0.75f, 0.44f}}, sb::Color::green(),
                       theme::icon::kRetry),
                sb::Key::Return)
        .onClick.bind(ui, "OpenScene", std::string("FreeMode"));
  ui::withKey(action(e, win, "Home", "Home", {{0.25f, 0.12f}, {0.75f, 0.26f}}, sb::Color::white(), theme::icon::kHome))
      .onClick.bind(ui, "OpenScene", std::string("MainMenu"));
  ui.successTween.target = &win;

  sb::Object& fail = modal(e, canvas, "FailPanel", "Level failed");
  ui.failPanel = &fail;
  // This card is filled from two sides: the level owns the reason, the UI handler the payout
  // further down.
  level.reasonText = &ui::label(e, fail, "Reason", "", {{0.1f, 0.73f}, {0.9f, 0.82f}}, 28);
  level.reasonText->color = theme::kPrimary;
  ui::label(e, fail, "Earned", "You still earned", {{0.1f, 0.63f}, {0.9f, 0.72f}}, 26).color = kSoft;
  sb::Object& pay = ui::area(e, fail, "Payout", {{0.35f, 0.5f}, {0.65f, 0.64f}});
  ui.failScore_txt = &reading(e, pay, "Pay", theme::icon::kCoins, 48, theme::kPrimary);
  ui::withKey(action(e, fail, "Retry", "Retry", {{0.25f, 0.3f}, {0.75f, 0.44f}}, sb::Color::green(), theme::icon::kRetry),
              sb::Key::Return)
      .onClick.bind(ui, "OpenScene", std::string("FreeMode"));
  ui::withKey(action(e, fail, "Home", "Home", {{0.25f, 0.12f}, {0.75f, 0.26f}}, sb::Color::white(), theme::icon::kHome))
      .onClick.bind(ui, "OpenScene", std::string("MainMenu"));
  ui.failTween.target = &fail;

  // Below every end and pause card: a line of advice in the strip the game keeps for it.
  sb::Object& native = ui::panel(e, canvas, "NativePanel", {{0.3f, 0.02f}, {0.7f, 0.11f}}, kBar);
  theme::stylePanel(native, 16);
  // The strip is only for reading, and it is added after the on-screen controls, so it must let
  // touches through to whatever lies beneath it.
  native.getComponent<sb::Image>()->raycastTarget = false;
  ui::label(e, native, "Tip", "Tip: full speed at a ramp gives the longest jump.", {{0.03f, 0}, {0.97f, 1}}, 22).color =
      theme::kPaper;
  ui.nativePnl = &native;
}

}  // namespace

// Chooses the mode, sets up the two controlling components, then loads the vehicles. If that
// fails, the scene ends as a message with a Home button; otherwise the lot, goals, car, camera,
// music and screen follow. The UI handler has to exist before the load, because the Home button of
// the failure screen is bound to it as well.
void buildFreeModeScene(sb::Engine& e) {
  // Any value but 1 means the lesson, so 0 and 2 both give three goals and 120 s, while 1 gives
  // one goal and 150 s.
  const bool lesson = e.prefs().getInt("FreeMode") != 1;
  // The instructions' picture: the ring the player is to look for.
  const std::string ring = sb::shapeSprite(e.service<sb::Resources>(), sb::Shape2D::Ring)->name;
  auto& ui = sb::build::object(e, "UIHandler").add<UIHandler>();
  auto& level = sb::build::object(e, "FreeDriveLevel").add<FreeDriveLevel>();
  level.timeLimit = lesson ? kLessonTime : kFreeTime;
  level.goalRadius = kGoalRadius;
  // Works out at 3 m, halfway between the lot's surface at 6 and zero, so the bounces and dips of
  // normal driving on the lot stay well above it.
  level.fallHeight = kLotTop - 3;
  if (lesson)
    ui.instructions = {{"Learn the car: drive, steer and jump through three green rings before the clock runs out. "
                        "Keep the car on the lot.",
                        ring}};
  else
    ui.instructions = {{"An open lot with ramps: play as you like, then reach the green ring at the far end. "
                        "Falling off the lot or running out of time ends the drive.",
                        ring}};

  std::string error;
  auto layout = loadRampLayout(assetsDir() / "levels" / "ramp.json", error);
  sb::Object& canvas = ui::canvas(e, "FreeCanvas");
  // An empty vehicle list is treated like a failed load. The rest of the function relies on this,
  // since vehicle 0 is the fallback for a bad choice.
  if (!layout || layout->vehicles.empty()) {
    e.log().error("Free drive: " + error);
    ui::label(e, canvas, "Missing", "The free-drive cars could not be loaded.", {{0.1f, 0.5f}, {0.9f, 0.6f}}, 36);
    ui::withKey(ui::button(e, canvas, "Home", "Home", {{0.4f, 0.3f}, {0.6f, 0.4f}}))
        .onClick.bind(ui, "OpenScene", std::string("MainMenu"));
    return;
  }
  buildRampDaylight(e);
  auto kit = std::make_shared<PropKit>();
  buildLot(e, *kit);
  const Goal* goals = lesson ? kLessonGoals : kFreeGoals;
  // The count is taken from the arrays themselves, because `goals` is a plain pointer and no
  // longer knows its length.
  const int goalCount = lesson ? static_cast<int>(std::size(kLessonGoals)) : static_cast<int>(std::size(kFreeGoals));
  for (int i = 0; i < goalCount; ++i) {
    // Goals and hints are added in pairs, so entry i of one list always belongs to entry i of the
    // other.
    level.goals.emplace_back(&goalRing(e, *kit, goals[i], i));
    level.hints.emplace_back(goals[i].hint);
  }

  int chosen = e.prefs().getInt("PlayerIndex");
  // With four vehicles, 0 to 3 pass; -1 or 4 is logged and becomes 0. The stored preference is
  // left as it was. The check must come before the cast to an unsigned index, where -1 would turn
  // into a huge number.
  if (chosen < 0 || chosen >= static_cast<int>(layout->vehicles.size())) {
    e.log().warning("Free drive: no vehicle " + std::to_string(chosen) + "; driving vehicle 0");
    chosen = 0;
  }
  sb::Object& car = buildRampVehicle(e, layout->vehicles[static_cast<std::size_t>(chosen)], *kit);
  car.transform().setPosition(kStart);
  auto* vehicle = car.getComponent<sb::VehicleController>();
  sb::EngineStart(*vehicle);
  level.vehicle = vehicle;
  sb::Object& rig = buildCameraRig(e);
  // buildCameraRig hands the rig over switched off, for scenes whose level controller shows it
  // later. Here the scene switches it on itself.
  rig.setActive(true);
  // The chase camera sits on the rig's "Main Camera" child, not on the rig, hence the search
  // through the children.
  if (auto* chase = rig.getComponentInChildren<sb::ChaseCamera>(true)) sb::SetCameraTarget(*chase, *vehicle);

  auto music = sb::build::object(e, "SoundManager").tag("SoundManager");
  auto& source = music.add<sb::AudioSource>();
  source.clip = sb::AudioClip::makeTone("free drive music", sb::ToneKind::MenuMusic, 28.8f, 294);
  source.loop = true;

  // The controls go under the panels, which so cover them while they are shown.
  sb::Object& controls = buildOnScreenControls(e, canvas);
  buildPanels(e, canvas, ui, level, lesson);
  // Comes last, as it takes the controls together with the canvas that by now holds the panels
  // too.
  applyOnScreenControlsPrefs(e, canvas, controls);
}

}  // namespace game
