// The controls screen played as a person: a click on a binding, the next key press through the window's
// mapper, and the new key driving a bus; conflicts, defaults and the options.
#include "screens/controls_screen.h"

#include <gtest/gtest.h>

#include "app/window/input_mapper.h"
#include "platform/core/key_bindings.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/shape_colliders.h"
#include "platform/store/atomic_file.h"
#include "platform/ui/accessibility.h"
#include "platform/vehicle/bus_prefab.h"
#include "platform/vehicle/input_driver.h"
#include "platform/vehicle/vehicle_operations.h"
#include "screens/screen_game.h"

namespace {

using screens_test::GameRun;

// Plays the controls screen from the outside: made-up SDL events pass through the window's input
// mapper into the engine's input, and the results are read from captions, preferences, the
// bindings file or a moving bus. Clicking a cell starts a capture, and the next suitable key or
// button becomes its binding. The mapper and the screen share one `KeyBindings` service, so a
// change on the screen affects the next event. A press stays held until its release is sent, so
// tests send both when the key is needed again.
SDL_Event keyEvent(Uint32 type, SDL_Keycode code) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = code;
  return e;
}
// `SDL_Event` is a union and `type` tells which member is valid: pad buttons are read from
// `cbutton`, keys from `key`.
SDL_Event padEvent(Uint32 type, SDL_GameControllerButton button) {
  SDL_Event e{};
  e.type = type;
  e.cbutton.button = static_cast<Uint8>(button);
  return e;
}

// The order of members matters: the game needs the folder, the bindings come from the game's
// engine, and the mapper refers to the bindings. Destruction runs the other way round, so nothing
// outlives what it uses.
struct ControlsScreenTest : ::testing::Test {
  sb::test::TempFolder folder;
  GameRun game{folder.path()};
  sb::KeyBindings& bindings = game.engine.service<sb::KeyBindings>();
  app::window::InputMapper mapper{bindings};

  void SetUp() override {
    // Loaded before the screen opens, so its captions show these bindings, and from a temporary
    // folder, so a test never touches a player's own file.
    bindings.load(folder.path());
    game.open("Controls");
  }
  /// One window event and a frame, as the window's loop runs them.
  void send(const SDL_Event& e) {
    // The event has to reach the input before the frame runs, or the screen would see it one frame
    // late.
    mapper.handle(e, game.engine.input(), 720, nullptr);
    mapper.beginFrame(game.engine.input());
    game.play.runFrames(1);
  }
  // A path that leads to no caption gives "?", so a wrong name fails the comparison instead of
  // reading an empty optional.
  std::string cell(const char* action, const char* column) {
    return game.play.text(std::string("ControlsCanvas/Keys/") + action + "/" + column + "/Caption")
        .value_or("?");
  }
};

TEST_F(ControlsScreenTest, AKeyReboundOnTheScreenDrivesTheBus) {
  EXPECT_EQ(cell("throttle", "Key1"), "Up");
  ASSERT_TRUE(game.play.click("ControlsCanvas/Keys/throttle/Key1"));
  EXPECT_EQ(cell("throttle", "Key1"), "press…");
  EXPECT_NE(game.play.text("ControlsCanvas/Keys/Status")->find("Press a key for Throttle"),
            std::string::npos);
  send(keyEvent(SDL_KEYDOWN, SDLK_i));
  send(keyEvent(SDL_KEYUP, SDLK_i));
  EXPECT_EQ(cell("throttle", "Key1"), "I");
  EXPECT_NE(sb::readWholeFile(folder.path() / sb::kBindingsFile)->find("\"I\""), std::string::npos)
      << "saved at once";

  // A bus on flat ground, driven through the same input.
  auto& e = game.engine;
  e.service<sb::PhysicsWorld>();
  const float h = 500;
  // Two triangles form the square, both wound so that their upper side faces the bus.
  sb::build::object(e, "Ground")
      .add<sb::MeshCollider>(std::vector<sb::Vector3>{{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}},
                             std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2});
  sb::VehicleController& bus = sb::buildBus(e, {0, 0, 0});
  bus.object().addComponent<sb::InputDriver>();
  sb::EngineStart(bus);
  // The bus settles first, so its drop onto the suspension is not counted as distance driven.
  game.play.runSeconds(1);
  const sb::Vector3 start = bus.object().transform().position();
  send(keyEvent(SDL_KEYDOWN, SDLK_i));
  game.play.runSeconds(3);
  EXPECT_GT(sb::VehicleSpeed(bus), 1.f);
  EXPECT_GT((bus.object().transform().position() - start).magnitude(), 2.f);
  send(keyEvent(SDL_KEYUP, SDLK_i));

  // The old key no longer throttles.
  send(keyEvent(SDL_KEYDOWN, SDLK_UP));
  // The mapper looks up the action bound to a key and sets that action's engine key. Up is bound
  // to nothing now, so `UpArrow` stays released.
  EXPECT_FALSE(e.input().getKey(sb::Key::UpArrow));
  send(keyEvent(SDL_KEYUP, SDLK_UP));
}

TEST_F(ControlsScreenTest, AConflictIsShownAndResolvedByASwap) {
  ASSERT_TRUE(game.play.click("ControlsCanvas/Keys/horn/Key1"));
  send(keyEvent(SDL_KEYDOWN, SDLK_p));  // the pause key
  EXPECT_EQ(cell("horn", "Key1"), "P");
  // No key may serve two actions: horn takes P and pause receives the H that horn gave up.
  EXPECT_EQ(cell("pause", "Key1"), "H");
  EXPECT_EQ(game.play.text("ControlsCanvas/Keys/Status"), "P was on Pause; Pause now has H");
  send(keyEvent(SDL_KEYUP, SDLK_p));
  send(keyEvent(SDL_KEYDOWN, SDLK_p));
  // The engine still knows the horn as `Key::H`, whichever key is bound to it, so game code need
  // not know about rebinding.
  EXPECT_TRUE(game.engine.input().getKey(sb::Key::H)) << "P honks now";
  send(keyEvent(SDL_KEYUP, SDLK_p));

  // The pad's column takes a pad button, not a key.
  ASSERT_TRUE(game.play.click("ControlsCanvas/Keys/camera/Pad1"));
  send(keyEvent(SDL_KEYDOWN, SDLK_v));
  // A key cannot fill a pad cell, so the capture goes on waiting.
  EXPECT_EQ(cell("camera", "Pad1"), "press…");
  send(padEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A));
  EXPECT_EQ(cell("camera", "Pad1"), "a");
  // The swap works for pad buttons too: the handbrake gets the one that camera had before.
  EXPECT_EQ(cell("handbrake", "Pad1"), "leftshoulder");
}

TEST_F(ControlsScreenTest, EscapeDuringACaptureKeepsTheKeyAndStaysOnTheScreen) {
  ASSERT_TRUE(game.play.click("ControlsCanvas/Keys/horn/Key1"));
  // During a capture Escape only cancels it; without one, the same key leaves the screen.
  send(keyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
  send(keyEvent(SDL_KEYUP, SDLK_ESCAPE));
  EXPECT_EQ(cell("horn", "Key1"), "H");
  EXPECT_EQ(game.scene(), "Controls");
  send(keyEvent(SDL_KEYDOWN, SDLK_ESCAPE));  // no capture now: back to the menu
  EXPECT_TRUE(game.play.waitForScene("MainMenu", 0.2));
}

TEST_F(ControlsScreenTest, RestoreDefaultsBringsBackEveryKey) {
  ASSERT_TRUE(game.play.click("ControlsCanvas/Keys/throttle/Key1"));
  send(keyEvent(SDL_KEYDOWN, SDLK_i));
  ASSERT_TRUE(game.play.click("ControlsCanvas/Keys/RestoreDefaults"));
  EXPECT_EQ(cell("throttle", "Key1"), "Up");
  // Compares the whole table, so a change left behind in another row would show as well.
  EXPECT_EQ(bindings.table(), sb::BindingTable::defaults());
  EXPECT_EQ(game.play.text("ControlsCanvas/Keys/Status"), "Default controls restored");
}

TEST_F(ControlsScreenTest, OptionsAreKeysOfTheirOwnAndTheMenuLeadsHere) {
  ASSERT_TRUE(game.play.click("ControlsCanvas/OptionsTab"));
  struct Case {
    const char* path;
    const char* key;
    float value;
  };
  const Case cases[] = {{"ControlsSize/Large", kOnScreenControlsScaleKey, 1.25f},
                        {"ControlsSide/Left", kOnScreenControlsLeftHandedKey, 1},
                        {"TextScale/200%", sb::kTextScaleKey, 2},
                        {"ColourSafeHud/On", sb::kColourSafeHudKey, 1},
                        {"ReducedMotion/On", sb::kReducedMotionKey, 1},
                        {"Subtitles/On", sb::kSubtitlesKey, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    ASSERT_TRUE(game.play.click(std::string("ControlsCanvas/Options/") + c.path));
    // Options are stored either as a float or as an int. None has a negative value, so -1 means no
    // float is stored and the int is read: a size of 1.25 comes from the first branch.
    const float v = game.prefs().getFloat(c.key, -1) >= 0 ? game.prefs().getFloat(c.key)
                                                          : static_cast<float>(game.prefs().getInt(c.key));
    EXPECT_FLOAT_EQ(v, c.value);
  }
  game.open("MainMenu");
  // Set between two openings, so that the second one builds the menu with this preference in
  // place.
  game.prefs().setInt("FirsttimeMenu", 1);
  game.open("MainMenu");
  ASSERT_TRUE(game.play.click("MainMenuCanvas/MenuPanel/Settings"));
  ASSERT_TRUE(game.play.click("MainMenuCanvas/SettingPanel/Controls"));
  EXPECT_TRUE(game.play.waitForScene("Controls", 0.2));
}

}  // namespace
