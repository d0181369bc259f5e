// The least driving scene: a level controller with its panels, bars, texts and sounds, a bus and level copies.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "driving/game_controller.h"
#include "driving/level_positions.h"
#include "driving/player_misc_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/builder.h"
#include "platform/core/engine.h"
#include "platform/minimap/minimap_route.h"
#include "platform/physics/shape_colliders.h"
#include "platform/store/prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_operations.h"

namespace driving_test {

inline constexpr double kFrame = 1.0 / 60;
/// Coins a test level pays: 100 for level 1, 101 for level 2, ...
inline constexpr int kBaseReward = 100;
// Goes to the wallet but not to the stored coins: completing level 2 adds 101 + 7 = 108 to the
// wallet and 101 to the "coins" preference.
inline constexpr int kTip = 7;
// The Next test depends on level 9 being the last, and kLevels + 1 serves as a stored level that
// has no record.
inline constexpr int kLevels = 9;

/// A level template: a root with its markers, and a pick-up stop whose first child holds the inner trigger.
inline sb::Object& buildLevel(sb::Engine& e) {
  auto root = sb::build::object(e, "Level");
  auto& markers = root.add<LevelPositions>();
  // Start and drop have different positions and turns, so a test can tell that the bus and the
  // drop point were moved to their own markers.
  markers.gd_StartPosition = &root.child("Start").at({10, 0, 5}).rotated({0, 90, 0}).object();
  markers.gd_dropPosition = &root.child("Drop").at({-20, 0, 40}).rotated({0, 180, 0}).object();
  markers.gd_destination = &root.child("Destination").object();
  markers.passenger = &root.child("Passenger").object();
  auto pick = root.child("PickPoint").tag("Checkpoint");
  pick.add<sb::BoxCollider>().setIsTrigger(true);
  // Starts disabled while the outer trigger is enabled. A level marked isfull must swap the two,
  // so both flags have to change for that test to pass.
  pick.child("Inner").add<sb::BoxCollider>().setEnabled(false);
  markers.pickpoint = &pick.object();
  return root;
}

/// Handles to what the scene built, for the tests to drive and read.
struct DrivingScene {
  sb::Ref<GameController> gc;
  sb::Ref<sb::Object> bus;
  sb::Ref<PlayerMiscController> misc;
  sb::Ref<sb::VehicleController> vehicle;
  // The camera that build() adds to the controller's cameraRig, kept here so that tests can read
  // its target, distance and height.
  sb::Ref<sb::ChaseCamera> rig;
};

/// Loads driving scenes whose controller `configure` may adjust before it wakes.
class DrivingFixture : public ::testing::Test {
 protected:
  // Declared before the Refs and hooks, so it is destroyed after them.
  sb::Engine engine;
  DrivingScene scene;
  std::function<void(GameController&)> configure;
  /// Builds objects that come before everything else in each driving scene.
  std::function<void(sb::Engine&)> before;

  // The four driving scenes share one builder and differ by name, which is how the tests reach the
  // parking rules. MainMenu has no builder and sits at index 0, so switchNow(0) leaves the driving
  // scene for one without a controller.
  DrivingFixture() {
    auto driving = [this](sb::Engine& e) { build(e); };
    engine.scenes().setBuildList({{"MainMenu", nullptr},
                                  {"Baked School Bus", driving},
                                  {"Night", driving},
                                  {"Hill Road", driving},
                                  {"Parking Scene", driving}});
    // Levels are reached from the day mode unless a test says otherwise.
    engine.prefs().setString("Mode", "City_Day");
  }

  sb::Prefs& prefs() { return engine.prefs(); }
  GameController& gc() { return *scene.gc; }

  /// Loads a scene and runs its first frame (the level start).
  void load(const std::string& name = "Baked School Bus") {
    // The switch builds the scene and the tick runs the level start, which reads the preferences;
    // a test therefore stores its choices before load(). Loading again restarts with new choices
    // and points `scene` at the new objects.
    engine.scenes().switchNow(engine.scenes().buildIndexOf(name));
    engine.tick(kFrame);
  }
  void frames(int n, double dt = kFrame) {
    for (int i = 0; i < n; ++i) engine.tick(dt);
  }
  /// Ticks in frames of `dt` until `total` seconds of real time have passed.
  void seconds(double total, double dt = 0.1) { frames(static_cast<int>(total / dt + 0.5), dt); }
  std::string activeScene() { return engine.scenes().activeScene()->name(); }

  // A null Ref counts as hidden, so a check that something is not shown also passes when it does
  // not exist.
  static bool shown(const sb::Ref<sb::Object>& o) { return o && o->activeSelf(); }
  template <class T>
  static bool shown(const sb::Ref<T>& c) {
    return c && c->object().activeSelf();
  }
  static bool playing(const sb::Ref<sb::AudioSource>& s) { return s && s->isPlaying(); }

 private:
  // Hidden unless asked otherwise, so a panel that shows later was opened by the code under test.
  // Those built active serve the opposite check, that something was hidden.
  static sb::Ref<sb::Object> panel(sb::Engine& e, const char* name, bool active = false) {
    auto o = sb::build::object(e, name).active(active);
    return &o.object();
  }
  static sb::Ref<sb::Image> image(sb::Engine& e, const char* name) {
    return &sb::build::object(e, name).add<sb::Image>();
  }
  static sb::Ref<sb::Text> text(sb::Engine& e, const char* name) { return &sb::build::object(e, name).add<sb::Text>(); }
  static sb::Ref<sb::AudioSource> sound(sb::Engine& e, const char* name) {
    auto& s = sb::build::object(e, name).add<sb::AudioSource>();
    // Without this a source could start by itself, and playing() would no longer prove that the
    // controller started it.
    s.playOnAwake = false;
    // Five seconds is long enough for a sound to be still playing when a test looks a few frames
    // later. Tests that need silence first call stop().
    s.clip = sb::AudioClip::makeTone(name, sb::ToneKind::Click, 5);
    return &s;
  }

  void build(sb::Engine& e) {
    // Has to come first: the analytics test uses it to have its listener in place before the
    // controller reports the level start.
    if (before) before(e);
    auto bus = sb::build::object(e, "Bus").tag("Player");
    scene.vehicle = &bus.add<sb::VehicleController>();
    auto& misc = bus.add<PlayerMiscController>();
    misc.controlCanvas = panel(e, "BusControls", true);
    bus.child("WalkerTarget").at({1, 0, 0});
    scene.bus = &bus.object();
    scene.misc = &misc;

    auto& gc = sb::build::object(e, "GameController").add<GameController>();
    for (int i = 0; i < kLevels; ++i) {
      GameController::GameData level;
      level.gd_Name = "Level " + std::to_string(i + 1);
      // Stores the function and builds no level here. The copy for the chosen level turns up later
      // under levelPos.
      level.gd_Level = buildLevel;
      level.levelcomletescore = kBaseReward + i;
      level.gd_Instruction = "Pick up the pupil " + std::to_string(i + 1);
      level.gd_Time = 90;
      gc.gameData.push_back(std::move(level));
    }
    // The 8 and 3 come back as the chase camera's distance and height. With a single record, bus
    // index 0 is the one valid choice.
    gc.playerData.push_back({&bus.object(), 8, 3});
    gc.tip = kTip;
    gc.levelPos = panel(e, "LevelPos", true);
    gc.cameraRig = panel(e, "CameraRig");
    scene.rig = &gc.cameraRig->addComponent<sb::ChaseCamera>();
    gc.controlsCanvas = panel(e, "ControlsCanvas", true);
    gc.droppoint = panel(e, "DropPoint");
    gc.instructionpnl = panel(e, "InstructionPanel");
    gc.leveluppnl = panel(e, "LevelUpPanel");
    gc.levelfailpnl = panel(e, "LevelFailPanel");
    // Both fields name the same panel, so a test may open it through one and check it through the
    // other.
    gc.pnlpause = gc.pausepnl = panel(e, "PausePanel");
    gc.pnlrefill = panel(e, "RefillPanel");
    gc.pnlnotgems = panel(e, "NotGemsPanel", true);
    gc.timers = panel(e, "TimeWarning");
    gc.petrols = panel(e, "FuelWarning");
    gc.tutorial = panel(e, "Tutorial", true);
    gc.petrollbar = image(e, "FuelBar");
    gc.customerhappybar = image(e, "HappinessBar");
    gc.txtspeed = text(e, "Speed");
    gc.txtgears = text(e, "Gear");
    gc.txtminuts = text(e, "Minutes");
    gc.txtseconds = text(e, "Seconds");
    gc.txtinst = text(e, "Instruction");
    gc.plusscore = text(e, "Score");
    gc.tipscore = text(e, "Tip");
    gc.arrowControls = image(e, "ArrowButton");
    gc.steeringControls = image(e, "SteeringButton");
    gc.music = sound(e, "Music");
    gc.gamesound = sound(e, "GameSound");
    gc.winsound = sound(e, "WinSound");
    gc.failsound = sound(e, "FailSound");
    gc.clicksound = sound(e, "ClickSound");
    gc.horn = sound(e, "Horn");
    gc.pickup = sound(e, "Pickup");
    gc.fadescreen = panel(e, "FadeScreen");
    gc.carwash = panel(e, "CarWash", true);
    gc.parkingbaaar = panel(e, "ParkingBar", true);
    gc.parkingfill = image(e, "ParkingFill");
    gc.minimap = &sb::build::object(e, "Minimap").add<sb::MinimapRoute>();
    // Runs once the fields are filled, so it can override them, but before scene.gc is set. The
    // hook must use the controller it is given; gc() would not yet return this one.
    if (configure) configure(gc);
    scene.gc = &gc;
  }
};

}  // namespace driving_test
