// "MainScene_RampCar": the ramp stunt levels and vehicles from assets/levels/ramp.json, the camera, the
// screen with its panels and sounds, and the level's controller.
#include "scenes/ramp_scene.h"

#include <memory>

#include "othermodes/game_play.h"
#include "othermodes/ramp_autopilot.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/builder.h"
#include "platform/ui/button.h"
#include "platform/ui/key_shortcut.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_operations.h"
#include "scenes/driving_controls.h"
#include "scenes/driving_vehicle.h"
#include "scenes/on_screen_controls_prefs.h"
#include "scenes/level_layout.h"
#include "scenes/ramp_world.h"
#include "scenes/screen_theme.h"
#include "scenes/screen_ui.h"

namespace game {

namespace {

/// A modal's veil: it dims the course, and the modal's card carries the content.
const sb::Color kDim{0, 0, 0, 0.55f};
/// Nearly opaque, so that the readings on it never depend on the course behind.
const sb::Color kBar{theme::kPanel.r, theme::kPanel.g, theme::kPanel.b, 0.92f};
// The theme's yellow primary, not theme::kGo, which is green. ui::button passes it through
// theme::face, which returns it unchanged because it is none of the pure named colours.
const sb::Color kGo = theme::kPrimary;
const sb::Color kWarn = theme::kStop;

/// A HUD bar of the course, rounded and shadowed like every panel.
sb::Object& bar(sb::Engine& e, sb::Object& canvas, const char* name, ui::Anchors at, sb::Color colour = kBar) {
  sb::Object& o = ui::panel(e, canvas, name, at, colour);
  theme::stylePanel(o, 16);
  return o;
}

// Ties a HUD button to a GamePlay method by its name, given as text, so a misspelt or renamed
// operation is not caught by the compiler. A shortcut is added only when `key` is set; an `alt`
// given without a `key` is ignored.
sb::Button& button(sb::Engine& e, sb::Object& parent, const char* name, const char* caption, ui::Anchors at,
                   GamePlay& gp, const char* operation, sb::Key key = sb::Key::None, sb::Key alt = sb::Key::None) {
  sb::Button& b = ui::button(e, parent, name, caption, at, kGo);
  b.onClick.bind(gp, operation);
  if (key != sb::Key::None) {
    auto& k = b.object().addComponent<sb::KeyShortcut>();
    k.key = key;
    k.altKey = alt;
  }
  return b;
}

// Builds a hidden panel for the caller to fill. The card, the title and whatever the caller adds
// are all children of the veil, so button anchors are shares of the veil and not of the card, and
// switching the returned object on or off takes the whole modal with it.
sb::Object& modal(sb::Engine& e, sb::Object& canvas, const char* name, const char* title) {
  sb::Object& p = ui::panel(e, canvas, name, {}, kDim);
  ui::card(e, p, "Card", {{0.18f, 0.01f}, {0.82f, 0.84f}}, theme::kPanel);
  ui::label(e, p, "Title", title, {{0.2f, 0.62f}, {0.8f, 0.78f}}, 56).color = sb::Color::white();
  p.setActive(false);
  return p;
}

// The clip is synthesised from a tone kind, a length in seconds and a pitch in Hz, so no sound
// file is needed. With playOnAwake off, the source stays silent until something plays it.
sb::AudioSource& sound(sb::Engine& e, sb::Object& parent, const char* name, sb::ToneKind tone, float seconds,
                       float hz) {
  auto& s = e.createObject(name, &parent).addComponent<sb::AudioSource>();
  s.clip = sb::AudioClip::makeTone(name, tone, seconds, hz);
  s.playOnAwake = false;
  return s;
}

// Stores a pointer to each changing element in `gp`, so a new one needs both its object here and
// its field there. Panels for passing states start hidden, while the score, the pause button and
// the countdown start visible, the countdown with empty text.
void buildHud(sb::Engine& e, GamePlay& gp) {
  // buildRampScene looks the canvas up by this name to put the driving controls on it, so the two
  // strings must match.
  sb::Object& canvas = ui::canvas(e, "RampCanvas");

  sb::Object& time = bar(e, canvas, "TimePanel", {{0.42f, 0.89f}, {0.58f, 0.98f}}, kBar);
  gp.displayMinutes = &ui::label(e, time, "Minutes", "00:", {{0, 0}, {0.5f, 1}}, 40);
  gp.displaySeconds = &ui::label(e, time, "Seconds", "00", {{0.5f, 0}, {1, 1}}, 40);
  gp.displayMinutes->color = gp.displaySeconds->color = sb::Color::white();
  // Minutes fill the left half and lean right, seconds fill the right half and lean left, so the
  // two labels meet in the middle and read as one time, 00:00, with the colon in the minutes'
  // text.
  gp.displayMinutes->alignment = sb::TextAnchor::MiddleRight;
  gp.displaySeconds->alignment = sb::TextAnchor::MiddleLeft;
  time.setActive(false);
  gp.TimePanel = &time;

  sb::Object& score = bar(e, canvas, "ScorePanel", {{0.02f, 0.89f}, {0.2f, 0.98f}}, kBar);
  ui::label(e, score, "Label", "Score", {{0, 0}, {0.5f, 1}}, 28).color = sb::Color::white();
  gp.ScoreText = &ui::label(e, score, "ScoreText", "0", {{0.5f, 0}, {1, 1}}, 36);
  gp.ScoreText->color = sb::Color::white();

  button(e, canvas, "Pause", "Pause", {{0.88f, 0.89f}, {0.98f, 0.98f}}, gp, "LevelPause", sb::Key::P, sb::Key::Escape);

  sb::Object& countdown = ui::area(e, canvas, "CountDownPanel", {{0.4f, 0.4f}, {0.6f, 0.62f}});
  gp.CountDownText = &ui::label(e, countdown, "CountDownText", "", {}, 140);
  gp.CountDownText->color = kGo;
  // There is no bar behind the number, since ui::area draws nothing, so the dark outline keeps it
  // readable over the course.
  theme::outlined(*gp.CountDownText, 4);
  gp.CountDownPanel = &countdown;

  sb::Object& instruction = bar(e, canvas, "InstructionPanel", {{0.2f, 0.64f}, {0.8f, 0.78f}}, kBar);
  gp.InstructionText = &ui::label(e, instruction, "InstructionText", "", {{0.03f, 0}, {0.97f, 1}}, 30);
  gp.InstructionText->color = sb::Color::white();
  instruction.setActive(false);
  gp.InstructionPanel = &instruction;

  sb::Object& low = bar(e, canvas, "FuelLowPanel", {{0.4f, 0.8f}, {0.6f, 0.87f}}, kWarn);
  ui::label(e, low, "Text", "Fuel low", {}, 30).color = sb::Color::white();
  low.setActive(false);
  gp.FuelLowPanel = &low;
  sb::Object& out = bar(e, canvas, "OutofFuelPanel", {{0.38f, 0.8f}, {0.62f, 0.87f}}, kWarn);
  ui::label(e, out, "Text", "Out of fuel", {}, 30).color = sb::Color::white();
  out.setActive(false);
  gp.OutofFuelPanel = &out;

  gp.ReviveButton = &button(e, canvas, "ReviveButton", "Revive (R)", {{0.4f, 0.3f}, {0.6f, 0.42f}}, gp,
                            "CheckPoints", sb::Key::R).object();
  gp.ReviveButton->setActive(false);
  gp.ReSpawnCountDownText = &ui::label(e, canvas, "ReSpawnCountDownText", "5", {{0.45f, 0.45f}, {0.55f, 0.6f}}, 90);
  gp.ReSpawnCountDownText->color = kGo;
  theme::outlined(*gp.ReSpawnCountDownText, 3);
  gp.ReSpawnCountDownText->object().setActive(false);

  sb::Object& pause = modal(e, canvas, "LevelPausePanel", "Paused");
  // Carries the same two keys as Pause, in swapped order, but sits under the pause panel, which
  // starts inactive.
  button(e, pause, "Resume", "Resume", {{0.4f, 0.48f}, {0.6f, 0.58f}}, gp, "LevelResume", sb::Key::Escape, sb::Key::P);
  button(e, pause, "Restart", "Restart", {{0.4f, 0.36f}, {0.6f, 0.46f}}, gp, "RestartLevel");
  button(e, pause, "Home", "Home", {{0.4f, 0.24f}, {0.6f, 0.34f}}, gp, "LoadMainManu");
  button(e, pause, "Steering", "Steering wheel", {{0.22f, 0.08f}, {0.42f, 0.18f}}, gp, "SteeringActive");
  button(e, pause, "Arrows", "Arrows", {{0.58f, 0.08f}, {0.78f, 0.18f}}, gp, "RLbtn");
  gp.ActiveControls = &ui::label(e, pause, "ActiveControls", "", {{0.2f, 0.0f}, {0.8f, 0.07f}}, 24);
  gp.ActiveControls->color = sb::Color::white();
  gp.LevelPausePanel = &pause;

  sb::Object& fail = modal(e, canvas, "LevelFailPanel", "Level failed");
  button(e, fail, "Retry", "Retry", {{0.4f, 0.42f}, {0.6f, 0.52f}}, gp, "RestartLevel", sb::Key::Return);
  button(e, fail, "Home", "Home", {{0.4f, 0.3f}, {0.6f, 0.4f}}, gp, "LoadMainManu", sb::Key::Escape);
  gp.LevelFailPanel = &fail;

  sb::Object& timeUp = modal(e, canvas, "TimeUpPanel", "Time up");
  button(e, timeUp, "Retry", "Retry", {{0.4f, 0.42f}, {0.6f, 0.52f}}, gp, "RestartLevel", sb::Key::Return);
  button(e, timeUp, "Home", "Home", {{0.4f, 0.3f}, {0.6f, 0.4f}}, gp, "LoadMainManu", sb::Key::Escape);
  gp.TimeUpPanel = &timeUp;

  sb::Object& done = modal(e, canvas, "LevelCompletePanel", "Level complete");
  gp.CompleteScoreText = &ui::label(e, done, "Score", "", {{0.3f, 0.52f}, {0.7f, 0.6f}}, 36);
  gp.CompleteScoreText->color = kGo;
  button(e, done, "Continue", "Continue", {{0.4f, 0.36f}, {0.6f, 0.46f}}, gp, "LevelCompleteButton", sb::Key::Return);
  button(e, done, "Home", "Home", {{0.4f, 0.24f}, {0.6f, 0.34f}}, gp, "LoadMainManu", sb::Key::Escape);
  gp.LevelCompletePanel = &done;

  sb::Object& sounds = e.createObject("Sounds");
  gp.coinSound = &sound(e, sounds, "coinSound", sb::ToneKind::Chime, 0.25f, 1320);
  gp.winSound = &sound(e, sounds, "winSound", sb::ToneKind::Chime, 1.2f, 880);
  gp.boosterSound = &sound(e, sounds, "boosterSound", sb::ToneKind::Hum, 0.6f, 300);
  gp.levelfailSound = &sound(e, sounds, "levelfailSound", sb::ToneKind::Horn, 0.8f, 160);
}

/// Without its data the scene still offers the way home.
void buildMissingLayout(sb::Engine& e, GamePlay& gp) {
  sb::Object& canvas = ui::canvas(e, "RampCanvas");
  ui::label(e, canvas, "Missing", "The ramp course could not be loaded.", {{0.1f, 0.5f}, {0.9f, 0.6f}}, 36);
  button(e, canvas, "Home", "Home", {{0.4f, 0.3f}, {0.6f, 0.4f}}, gp, "LoadMainManu", sb::Key::Escape);
}

}  // namespace

}  // namespace game

void buildRampScene(sb::Engine& e) {
  using namespace game;
  std::string error;
  auto layout = loadRampLayout(assetsDir() / "levels" / "ramp.json", error);
  auto controller = sb::build::object(e, "GamePlay");
  auto& gp = controller.add<GamePlay>();
  if (!layout) {
    e.log().error("Ramp course: " + error);
    gp.setEnabled(false);
    buildMissingLayout(e, gp);
    return;
  }
  buildRampDaylight(e);
  auto kit = std::make_shared<PropKit>();
  buildRampLevels(e, *layout, gp, *kit);
  buildRampVehicles(e, *layout, gp, kit);
  sb::Object& rig = buildCameraRig(e);
  rig.setActive(true);
  gp.cameraRig = &rig;
  buildHud(e, gp);
  if (sb::Object* canvas = e.find("RampCanvas")) applyOnScreenControlsPrefs(e, *canvas, buildOnScreenControls(e, *canvas));
  // The bot waits switched off; a play script's `autopilot on` turns it on.
  auto& pilot = sb::build::object(e, "RampAutopilot").add<RampAutopilot>();
  for (const RampLevel& level : layout->levels) pilot.paths.push_back(level.path);
  pilot.setEnabled(false);
}
