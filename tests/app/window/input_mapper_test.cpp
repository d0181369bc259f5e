// SDL events onto the engine's input, and the bindings file that decides the keys.
#include <gtest/gtest.h>

#include <fstream>

#include "app/window/bindings.h"
#include "app/window/input_mapper.h"
#include "platform/core/engine.h"
#include "platform/ui/ui_fixture.h"
#include "platform/vehicle/on_screen_controls.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input_field.h"
#include "support/temp_folder.h"

namespace app::window {
namespace {

// Hand-made SDL events go into InputMapper, and the tests read the engine's input back as game
// code would. A frame has a fixed order: handle for each event, the mapper's beginFrame, the
// input's beginFrame, and only then the queries. Between frames the mapper remembers what is held,
// by how many sources, and which releases are still due. The bindings it is built with come from
// the defaults or from a JSON file, whose reading, migration and error handling are tested at the
// end.
constexpr int kHeight = 720;

// SDL sets repeat on the key-down events it goes on sending while a key is held.
SDL_Event key(Uint32 type, SDL_Keycode code, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = code;
  e.key.repeat = repeat;
  return e;
}
// SDL_Event is a union, and motion and button events keep x and y in different members, so the
// type decides which to fill. SDL counts y from the top of the window.
SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x, e.motion.y = y;
  } else {
    e.button.x = x, e.button.y = y, e.button.button = button;
  }
  return e;
}
// which tells pads apart. A removal carries only that number, and value matters only for axis
// motion.
SDL_Event pad(Uint32 type, int which, int buttonOrAxis, Sint16 value = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_CONTROLLERAXISMOTION) {
    e.caxis.which = which, e.caxis.axis = static_cast<Uint8>(buttonOrAxis), e.caxis.value = value;
  } else if (type == SDL_CONTROLLERDEVICEREMOVED) {
    e.cdevice.which = which;
  } else {
    e.cbutton.which = which, e.cbutton.button = static_cast<Uint8>(buttonOrAxis);
  }
  return e;
}

// GoogleTest builds a new fixture for each test, so nothing held leaks from one test to the next.
// Within a test the state carries over from one feed to the next.
class Mapping : public ::testing::Test {
 protected:
  // One call is one frame, so feed({}) lets a frame pass without events. The mapper's beginFrame
  // has to come before the input's, so that what it passes on belongs to the same frame. The null
  // argument means there is no event system to receive typed text.
  void feed(std::initializer_list<SDL_Event> events) {
    for (const SDL_Event& e : events) mapper_.handle(e, engine_.input(), kHeight, nullptr);
    mapper_.beginFrame(engine_.input());
    engine_.input().beginFrame(1.f / 60);
  }
  sb::Input& in() { return engine_.input(); }

  sb::Engine engine_;
  InputMapper mapper_{Bindings::defaults()};
};

TEST_F(Mapping, MouseIsThePointerWithYFromTheBottom) {
  feed({mouse(SDL_MOUSEMOTION, 10, 0), mouse(SDL_MOUSEBUTTONDOWN, 30, 700)});
  // Row 700 from the top becomes 720 - 1 - 700 = 19 from the bottom. The click's own position wins
  // over the earlier motion to x 10.
  EXPECT_EQ(in().mousePosition(), (sb::Vector2{30, kHeight - 1 - 700}));
  EXPECT_TRUE(in().getMouseButtonDown(0));
  feed({mouse(SDL_MOUSEBUTTONUP, 30, 700), mouse(SDL_MOUSEBUTTONDOWN, 30, 700, SDL_BUTTON_RIGHT)});
  EXPECT_TRUE(in().getMouseButtonUp(0));
  // SDL numbers the right button 3, while the engine calls it 1.
  EXPECT_TRUE(in().getMouseButton(1));
  feed({mouse(SDL_MOUSEMOTION, 0, 0)});
  EXPECT_EQ(in().mousePosition(), (sb::Vector2{0, kHeight - 1})) << "the top row stays inside the screen";
}

TEST_F(Mapping, DrivingKeysReachKeysAndAxes) {
  struct Case {
    SDL_Keycode code;
    sb::Key key;
    const char* axis;
    float sign;
  };
  const Case cases[] = {{SDLK_UP, sb::Key::UpArrow, "Vertical", 1},     {SDLK_w, sb::Key::W, "Vertical", 1},
                        {SDLK_s, sb::Key::S, "Vertical", -1},           {SDLK_LEFT, sb::Key::LeftArrow, "Horizontal", -1},
                        {SDLK_d, sb::Key::D, "Horizontal", 1},          {SDLK_SPACE, sb::Key::Space, nullptr, 0},
                        {SDLK_h, sb::Key::H, nullptr, 0},               {SDLK_ESCAPE, sb::kBackKey, nullptr, 0},
                        {SDLK_p, sb::Key::P, nullptr, 0},               {SDLK_e, sb::Key::E, nullptr, 0},
                        {SDLK_a, sb::Key::A, "Horizontal", -1},         {SDLK_DOWN, sb::Key::DownArrow, "Vertical", -1},
                        {SDLK_RIGHT, sb::Key::RightArrow, "Horizontal", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GetKeyName(c.code));
    feed({key(SDL_KEYDOWN, c.code)});
    EXPECT_TRUE(in().getKeyDown(c.key));
    if (c.axis) {
      EXPECT_EQ(in().getAxisRaw(c.axis), c.sign);
    }
    // Letting go also clears the axis, so the next row, which may drive it the other way as S does
    // after W, starts from rest.
    feed({key(SDL_KEYDOWN, c.code, 1), key(SDL_KEYUP, c.code)});
    EXPECT_TRUE(in().getKeyUp(c.key)) << "a key repeat must not count as a second holder";
  }
}

TEST_F(Mapping, APressAndReleaseBetweenTwoFramesIsSeenByOneFrame) {
  // Tap-to-click and a typed key send both at once.
  feed({mouse(SDL_MOUSEBUTTONDOWN, 5, 5), mouse(SDL_MOUSEBUTTONUP, 5, 5), key(SDL_KEYDOWN, SDLK_p), key(SDL_KEYUP, SDLK_p)});
  // Both halves arrived in one frame but only the press shows. The mapper keeps the release back
  // for the next frame, since code that polls once per frame would otherwise miss the tap.
  EXPECT_TRUE(in().getMouseButtonDown(0));
  EXPECT_TRUE(in().getKeyDown(sb::Key::P));
  feed({});
  EXPECT_TRUE(in().getMouseButtonUp(0));
  EXPECT_TRUE(in().getKeyUp(sb::Key::P));
  // Pressed again before the held-back release: it stays down.
  feed({key(SDL_KEYDOWN, SDLK_h), key(SDL_KEYUP, SDLK_h)});
  // The release of the previous frame is still due when this press arrives. The press must win, or
  // the key would read as up while it is held.
  feed({key(SDL_KEYDOWN, SDLK_h)});
  EXPECT_TRUE(in().getKey(sb::Key::H));
  // One key-up is enough, so the cancelled release has not left a second holder behind.
  feed({key(SDL_KEYUP, SDLK_h)});
  EXPECT_FALSE(in().getKey(sb::Key::H));
}

TEST_F(Mapping, KeyHeldByTwoSourcesStaysDownUntilBothLetGo) {
  // The defaults put both the space bar and the pad's A button on Space, so the key now has two
  // holders.
  feed({key(SDL_KEYDOWN, SDLK_SPACE), pad(SDL_CONTROLLERBUTTONDOWN, 0, SDL_CONTROLLER_BUTTON_A)});
  feed({pad(SDL_CONTROLLERBUTTONUP, 0, SDL_CONTROLLER_BUTTON_A)});
  EXPECT_TRUE(in().getKey(sb::Key::Space));
  feed({key(SDL_KEYUP, SDLK_SPACE)});
  EXPECT_FALSE(in().getKey(sb::Key::Space));
}

// B and Back share Escape, so each row lets its button go before the next. Otherwise the key would
// already be down and getKeyDown would stay false.
TEST_F(Mapping, GamepadButtonsPauseGoBackHonkStartTheEngineAndSteer) {
  const std::pair<SDL_GameControllerButton, sb::Key> cases[] = {{SDL_CONTROLLER_BUTTON_START, sb::Key::P},
                                                                {SDL_CONTROLLER_BUTTON_B, sb::Key::Escape},
                                                                {SDL_CONTROLLER_BUTTON_BACK, sb::Key::Escape},
                                                                {SDL_CONTROLLER_BUTTON_Y, sb::Key::E},
                                                                {SDL_CONTROLLER_BUTTON_X, sb::Key::H},
                                                                {SDL_CONTROLLER_BUTTON_A, sb::Key::Space},
                                                                {SDL_CONTROLLER_BUTTON_DPAD_UP, sb::Key::UpArrow},
                                                                {SDL_CONTROLLER_BUTTON_DPAD_LEFT, sb::Key::LeftArrow}};
  for (const auto& [button, game] : cases) {
    SCOPED_TRACE(SDL_GameControllerGetStringForButton(button));
    feed({pad(SDL_CONTROLLERBUTTONDOWN, 0, button)});
    EXPECT_TRUE(in().getKeyDown(game));
    feed({pad(SDL_CONTROLLERBUTTONUP, 0, button)});
    EXPECT_TRUE(in().getKeyUp(game));
  }
}

// SDL gives finger positions as fractions of the window from its top left corner, so the mapper
// must know the window's size to turn them into pixels.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = id;
  e.tfinger.x = x, e.tfinger.y = y;
  return e;
}

TEST_F(Mapping, FingersBecomeTouchesWithPhasesAndPixelPositionsFromTheBottomLeft) {
  mapper_.setWindowSize(1000, kHeight);
  // Does what feed does and also returns the touches of the frame just begun.
  auto frame = [&](std::initializer_list<SDL_Event> events) {
    for (const SDL_Event& e : events) mapper_.handle(e, in(), kHeight, nullptr);
    mapper_.beginFrame(in());
    in().beginFrame(1.f / 60);
    return in().touches();
  };
  // Steer with one thumb while the other holds the gas: two fingers at once.
  auto t = frame({finger(SDL_FINGERDOWN, 70, 0.1f, 0.9f), finger(SDL_FINGERDOWN, 71, 0.9f, 0.5f)});
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].phase, sb::TouchPhase::Began);
  // SDL's finger ids 70 and 71 become 0 and 1, the lowest ones free.
  EXPECT_EQ(t[0].fingerId, 0);
  EXPECT_EQ(t[1].fingerId, 1);
  EXPECT_FLOAT_EQ(t[0].position.x, 100);
  // 0.9 of 720 is 648 from the top, which is 719 - 648 = 71 from the bottom.
  EXPECT_FLOAT_EQ(t[0].position.y, kHeight - 1 - 0.9f * kHeight);
  t = frame({finger(SDL_FINGERMOTION, 70, 0.2f, 0.9f)});
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].phase, sb::TouchPhase::Moved);
  // From 0.1 to 0.2 of a window 1000 wide is 100 pixels.
  EXPECT_FLOAT_EQ(t[0].deltaPosition.x, 100);
  EXPECT_EQ(t[1].phase, sb::TouchPhase::Stationary);
  t = frame({finger(SDL_FINGERUP, 71, 0.9f, 0.5f)});
  // A lifted finger stays in the list for one more frame to report Ended, so there are still two.
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[1].phase, sb::TouchPhase::Ended);
  t = frame({finger(SDL_FINGERDOWN, 72, 0.5f, 0.5f)});
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[1].fingerId, 1) << "a lifted finger's id is free again";
  // A tap that goes down and up between two frames is still seen as a press and then a release.
  t = frame({finger(SDL_FINGERDOWN, 73, 0.3f, 0.3f), finger(SDL_FINGERUP, 73, 0.3f, 0.3f)});
  // Fingers 70 and 72 are still down, and the tap is the third. Its release waits one frame, as
  // for keys and buttons.
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[2].phase, sb::TouchPhase::Began);
  t = frame({});
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[2].phase, sb::TouchPhase::Ended);
  // Unlike a lifted finger, these leave no Ended entry in the next frame.
  mapper_.releaseAll(in());
  EXPECT_TRUE(frame({}).empty()) << "a focus loss lifts every finger";
}

// This follows a touch further than the mapper: it lands on a control, and the control holds the
// engine key it was given.
TEST(TouchScreen, TwoFingersHoldTwoOnScreenControlsAndATapStillPresses) {
  sb::test::UiFixture ui;
  // The fingers below land at about (100, 101) and (700, 101): 0.83 of 600 is 498 from the top, or
  // 101 from the bottom.
  ui.image("Left", nullptr, {100, 100}, {120, 120}).addComponent<sb::ControlButton>().key = sb::Key::LeftArrow;
  ui.image("Gas", nullptr, {700, 100}, {120, 120}).addComponent<sb::ControlButton>().key = sb::Key::UpArrow;
  int clicks = 0;
  ui.button("Pause", nullptr, {400, 500}, {100, 60}).onClick.addListener([&] { ++clicks; });
  InputMapper mapper{Bindings::defaults()};
  mapper.setWindowSize(800, 600);
  // ui.frames() stands where feed calls the input's own beginFrame.
  auto frame = [&](std::initializer_list<SDL_Event> events) {
    for (const SDL_Event& e : events) mapper.handle(e, ui.engine.input(), 600, nullptr);
    mapper.beginFrame(ui.engine.input());
    ui.frames();
  };
  // SDL's fractions of the window: (100, 100) from the bottom-left is x 0.125, y 1 - 100/600 from the top.
  frame({finger(SDL_FINGERDOWN, 1, 0.125f, 0.83f), finger(SDL_FINGERDOWN, 2, 0.875f, 0.83f)});
  // A frame without events gives the touch time to pass through the control and come out as a key.
  frame({});
  EXPECT_TRUE(ui.engine.input().getKey(sb::Key::LeftArrow));
  EXPECT_TRUE(ui.engine.input().getKey(sb::Key::UpArrow)) << "steer and gas at once";
  frame({finger(SDL_FINGERUP, 1, 0.125f, 0.83f)});
  frame({});
  EXPECT_FALSE(ui.engine.input().getKey(sb::Key::LeftArrow));
  EXPECT_TRUE(ui.engine.input().getKey(sb::Key::UpArrow));
  // A quick tap that begins and ends between two frames.
  frame({finger(SDL_FINGERDOWN, 3, 0.5f, 1 - 500.f / 600), finger(SDL_FINGERUP, 3, 0.5f, 1 - 500.f / 600)});
  frame({});
  // A click needs a press and a later release, so it depends on the mapper spreading the tap over
  // two frames.
  EXPECT_EQ(clicks, 1);
}

TEST_F(Mapping, TouchMadeMouseEventsAreDroppedAndTheWheelScrolls) {
  SDL_Event down = mouse(SDL_MOUSEBUTTONDOWN, 30, 30);
  // SDL can also report a touch as a mouse event and marks it with this id, which is how the
  // mapper knows to drop it.
  down.button.which = SDL_TOUCH_MOUSEID;
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.preciseY = -2;
  wheel.wheel.y = -2;
  feed({finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f), down, wheel});
  EXPECT_FALSE(in().getMouseButton(0)) << "one touch must not press twice";
  EXPECT_FLOAT_EQ(in().mouseScrollDelta().y, -2);
  // SDL reports a flipped wheel with its sign reversed, so -2 has to be turned back into 2.
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  feed({wheel});
  EXPECT_FLOAT_EQ(in().mouseScrollDelta().y, 2) << "a flipped wheel scrolls the way the user turned it";
  // The scroll amount belongs to one frame, so without a new event it returns to 0.
  feed({});
  EXPECT_FLOAT_EQ(in().mouseScrollDelta().y, 0);
}

TEST_F(Mapping, GamepadSticksAndTriggersHoldTheDrivingAxes) {
  // Stick values run from -32768 to 32767 and up is negative, so Vertical needs its sign turned.
  // Both ends must give exactly 1 although they differ in size.
  feed({pad(SDL_CONTROLLERAXISMOTION, 0, SDL_CONTROLLER_AXIS_LEFTX, 32767),
        pad(SDL_CONTROLLERAXISMOTION, 0, SDL_CONTROLLER_AXIS_LEFTY, -32768)});
  EXPECT_FLOAT_EQ(in().getAxis("Horizontal"), 1);
  EXPECT_FLOAT_EQ(in().getAxis("Vertical"), 1) << "stick up drives forward";
  // The stick is still pushed fully up from the last feed, so trigger and stick pull Vertical
  // opposite ways here.
  feed({pad(SDL_CONTROLLERAXISMOTION, 0, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767)});
  EXPECT_FLOAT_EQ(in().getAxis("Vertical"), -1) << "a pulled trigger outranks the stick";
  // 3000 of 32767 is about 0.09, and the axis drops to 0 instead of passing on that small value.
  feed({pad(SDL_CONTROLLERAXISMOTION, 0, SDL_CONTROLLER_AXIS_LEFTX, 3000)});
  EXPECT_FLOAT_EQ(in().getAxis("Horizontal"), 0) << "inside the dead zone the stick lets go";
  feed({pad(SDL_CONTROLLERBUTTONDOWN, 3, SDL_CONTROLLER_BUTTON_X), pad(SDL_CONTROLLERDEVICEREMOVED, 3, 0)});
  EXPECT_FALSE(in().getKey(sb::Key::H)) << "an unplugged pad leaves nothing held";
  // The pad removed is number 3, while the stick and trigger were moved on pad 0. Vertical still
  // goes to 0, so a removal lets go of the axes whichever pad moved them.
  EXPECT_FLOAT_EQ(in().getAxis("Vertical"), 0);
}

TEST_F(Mapping, ScreenshotKeyIsTheWindowsAndFocusLossReleasesEverything) {
  // The key comes back as a request for the window to carry out, which is why handle has a return
  // value.
  EXPECT_EQ(mapper_.handle(key(SDL_KEYDOWN, SDLK_F12), in(), kHeight, nullptr), WindowRequest::Screenshot);
  feed({key(SDL_KEYDOWN, SDLK_UP)});
  mapper_.releaseAll(in());
  // A key-up that arrives after releaseAll finds no holder. It must not count below zero, or the
  // next press would not hold the key.
  feed({key(SDL_KEYUP, SDLK_UP)});
  EXPECT_FALSE(in().getKey(sb::Key::UpArrow));
  feed({key(SDL_KEYDOWN, SDLK_UP)});
  EXPECT_TRUE(in().getKey(sb::Key::UpArrow)) << "after a release the key can be held again";
}

TEST_F(Mapping, TypedTextGoesToTheFocusedField) {
  auto& o = engine_.createObject("Field");
  auto& field = o.addComponent<sb::InputField>();
  auto& ui = engine_.service<sb::EventSystem>();
  // The text goes to the active field of the event system passed to handle, so the field must be
  // activated first.
  field.activateInputField();
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::snprintf(e.text.text, sizeof e.text.text, "%s", "Bus");
  mapper_.handle(e, in(), kHeight, &ui);
  // No frame is begun before this check: text reaches the field during handle itself.
  EXPECT_EQ(field.text(), "Bus");
}

TEST(BindingsFile, FirstRunWritesDefaultsThatReadBackTheSame) {
  sb::test::TempFolder folder;
  sb::Log log;
  const Bindings first = loadBindings(folder.path(), log);
  ASSERT_TRUE(std::filesystem::exists(folder.path() / kBindingsFile));
  // The first call found no file and wrote one. This call reads that file, so equal maps show that
  // writing and reading agree.
  const Bindings again = loadBindings(folder.path(), log);
  EXPECT_EQ(again.keys, first.keys);
  EXPECT_EQ(again.buttons, first.buttons);
  EXPECT_EQ(first.keys.at("W"), sb::Key::W);
  EXPECT_TRUE(log.lines().empty() || log.lines().front().level != sb::LogLevel::Error);
}

TEST(BindingsFile, EditedFileRebindsKeys) {
  sb::Log log;
  const Bindings b = parseBindings(R"({"keys": {"I": "Up", "K": "Down"}, "screenshot": "F9"})", log);
  InputMapper mapper(b);
  sb::Engine engine;
  mapper.handle(key(SDL_KEYDOWN, SDLK_i), engine.input(), kHeight, nullptr);
  mapper.handle(key(SDL_KEYDOWN, SDLK_UP), engine.input(), kHeight, nullptr);
  // The mapper's beginFrame is not needed here, since a key press goes to the input as soon as it
  // is handled.
  engine.input().beginFrame(1.f / 60);
  EXPECT_TRUE(engine.input().getKey(sb::Key::UpArrow));
  EXPECT_EQ(b.keys.count("Up"), 0u) << "a rebound section replaces the defaults";
  EXPECT_EQ(mapper.handle(key(SDL_KEYDOWN, SDLK_F9), engine.input(), kHeight, nullptr), WindowRequest::Screenshot);
}

TEST(BindingsFile, AFirstReleaseFileMovesPadYToTheIgnitionAndIsRewritten) {
  sb::test::TempFolder folder;
  { std::ofstream(folder.path() / kBindingsFile) << R"({"version": 1, "gamepad": {"y": "Return", "b": "Escape"}})"; }
  sb::Log log;
  // A version 1 file that still has Return on y gets E instead, and the result is written back
  // with the load.
  EXPECT_EQ(loadBindings(folder.path(), log).buttons.at("y"), sb::Key::E);
  // A separate log, so that the line about the move from the first load can't be mistaken for a
  // second one.
  sb::Log again;
  EXPECT_EQ(loadBindings(folder.path(), again).buttons.at("y"), sb::Key::E);
  EXPECT_FALSE(again.contains("moved")) << "the rewritten file needs no second migration";
  sb::Log chosen;
  EXPECT_EQ(parseBindings(R"({"version": 2, "gamepad": {"y": "Return"}})", chosen).buttons.at("y"), sb::Key::Return)
      << "a player's own choice in a current file stays";
}

TEST(BindingsFile, BadInputGivesDefaultsAndAClearLine) {
  // usable is false only when the text is not a JSON object at all. One bad entry or section is
  // skipped with a log line and leaves the rest in use.
  struct Case {
    const char* text;
    bool usable;
    const char* fragment;
  };
  const Case cases[] = {
      {"{ not json", false, "bindings.json: not valid JSON; using the default key bindings"},
      {"[1, 2]", false, "bindings.json: not a JSON object; using the default key bindings"},
      {R"({"keys": {"NoSuchKey": "Up", "J": "Jump", "L": "Right"}})", true, "skipped keys binding \"NoSuchKey\""},
      {R"({"keys": 5})", true, "\"keys\" is not an object"},
      {R"({"gamepad": {"a": 7}})", true, "skipped gamepad binding \"a\""},
      {R"({"screenshot": "Nope"})", true, "unknown screenshot key"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    sb::Log log;
    // Starts as the opposite of what is expected, so the check fails if parseBindings does not set
    // it.
    bool ok = !c.usable;
    const Bindings b = parseBindings(c.text, log, &ok);
    EXPECT_EQ(ok, c.usable);
    EXPECT_TRUE(log.contains(c.fragment));
    // Holds in each row: broken text gives the defaults, and so does a "keys" section that is
    // absent or not an object. In the third row the valid L entry remains.
    EXPECT_FALSE(b.keys.empty());
    EXPECT_EQ(b.screenshotKey, "F12");
  }
  sb::Log log;
  const Bindings partial = parseBindings(R"({"keys": {"NoSuchKey": "Up", "L": "Right"}})", log);
  EXPECT_EQ(partial.keys.at("L"), sb::Key::RightArrow) << "good entries survive a bad neighbour";
}

TEST(BindingsFile, MalformedFileOnDiskIsKeptForTheUserToFix) {
  sb::test::TempFolder folder;
  { std::ofstream(folder.path() / kBindingsFile) << "{\"keys\": "; }
  sb::Log log;
  // A missing file is replaced with written defaults, but one that does not parse is left byte for
  // byte as it was, and the defaults are used in memory only.
  const Bindings b = loadBindings(folder.path(), log);
  EXPECT_EQ(b.keys, Bindings::defaults().keys);
  EXPECT_TRUE(log.contains("using the default key bindings"));
  std::ifstream in(folder.path() / kBindingsFile);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "{\"keys\": ");
}

}  // namespace
}  // namespace app::window
