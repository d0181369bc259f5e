// The play harness: presses through the real pointer path, refuses what a player could not press, and
// reads back texts, visibility and scenes.
#include <gtest/gtest.h>

#include <string>

#include "platform/harness/play_harness.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_fixture.h"

namespace sb {
namespace {

// Probe component that records what the engine's input reports during its frames. The counters add
// up over frames, while axis is overwritten, so a test sees the value of the latest update.
class KeyCounter : public Component {
 public:
  void update() override {
    if (input().getKey(Key::Space)) ++framesHeld;
    if (input().getKeyUp(Key::Space)) ++releases;
    axis = input().getAxis("Horizontal");
  }
  int framesHeld = 0, releases = 0;
  float axis = 0;
};

// The harness is built from ui.engine, so ui must be declared before play: members are constructed
// in this order and destroyed in reverse.
struct PlayHarnessTest : ::testing::Test {
  test::UiFixture ui;
  PlayHarness play{ui.engine};
  Button* play_ = nullptr;

  PlayHarnessTest() {
    // Loading by index 0 builds Menu before a test body runs. Game holds a single text, which is
    // enough to tell that the scene changed.
    ui.engine.scenes().setBuildList({{"Menu", [this](Engine&) { buildMenu(); }},
                                     {"Game", [](Engine& e) { e.createObject("Score").addComponent<Text>().text = "0"; }}});
    ui.engine.scenes().switchNow(0);
  }
  // Builds one button that works and several that each fail for a different reason, so every
  // refusal can be tied to its cause.
  void buildMenu() {
    Object& canvas = ui.makeCanvas("Canvas", 0);
    Button& playButton = ui.button("Play", &canvas, {100, 100}, {100, 40});
    playButton.onClick.addListener([this] { ui.engine.scenes().loadScene("Game"); });
    ui.box("Label", &playButton.object(), {50, 20}, {100, 40}).addComponent<Text>().text = "Play";
    ui.button("Hidden", &canvas, {300, 100}, {100, 40}).object().setActive(false);
    Object& faded = ui.box("Faded", &canvas, {400, 300}, {800, 600});
    // The alpha is set on the parent, so Ghost stays active and interactable itself and is hidden
    // purely through the group above it.
    faded.addComponent<CanvasGroup>().alpha = 0;
    ui.button("Ghost", &faded, {500, 100}, {100, 40});
    ui.button("Locked", &canvas, {100, 300}, {100, 40}).interactable = false;
    ui.button("Under", &canvas, {300, 300}, {100, 40});
    // Cover has the same centre as Under, is larger and is added later, so it takes the pointer in
    // Under's place.
    ui.image("Cover", &canvas, {300, 300}, {200, 200});
    ui.button("Away", &canvas, {900, 300}, {100, 40});
    Slider& volume = ui.image("Volume", &canvas, {400, 500}, {200, 20}).addComponent<Slider>();
    // Starts at the top of the range, so a drag down to 0 is a visible change.
    volume.setValue(1);
  }
};

TEST_F(PlayHarnessTest, PressClicksThroughThePointerAndTheSceneFollows) {
  EXPECT_EQ(play.text("Canvas/Play/Label"), "Play");
  EXPECT_TRUE(play.shown("Canvas/Play"));
  EXPECT_TRUE(play.press("Canvas/Play"));
  // The click asks for the scene change and the harness then lets frames run, here for at most one
  // second, until Game is current.
  EXPECT_TRUE(play.waitForScene("Game", 1));
  EXPECT_EQ(play.text("Score"), "0");
  EXPECT_EQ(play.text("Canvas/Play"), std::nullopt);
}

// Checks that a refused press returns false, names its reason in the log and leaves the game
// untouched.
TEST_F(PlayHarnessTest, PressRefusesWhatAPlayerCouldNotPressWithALogLine) {
  struct Case {
    const char* path;
    const char* why;
  };
  const Case cases[] = {
      {"Canvas/Hidden", "no active object there"},
      {"Canvas/Nowhere", "no active object there"},
      {"Canvas/Play/Label", "not a button"},
      {"Canvas/Faded/Ghost", "not shown"},
      {"Canvas/Locked", "not pressable"},
      {"Canvas/Under", "covered by 'Canvas/Cover'"},
      {"Canvas/Away", "not on screen"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(play.press(c.path)) << c.path;
    // The log line is made of the path and the reason, for example: press 'Canvas/Locked': not
    // pressable.
    EXPECT_TRUE(ui.engine.log().contains(std::string("press '") + c.path + "': " + c.why)) << c.path;
  }
  // The refusal has to come before the click is delivered, so the covered button's count stays at
  // zero.
  EXPECT_EQ(ui.engine.find("Canvas/Under")->getComponent<Button>()->clickCount(), 0);
  EXPECT_EQ(play.sceneName(), "Menu");
  EXPECT_FALSE(play.shown("Canvas/Faded/Ghost"));
  EXPECT_FALSE(play.shown("Canvas/Hidden"));
}

TEST_F(PlayHarnessTest, DragsKeysAndWaits) {
  // Volume is 200 wide around x = 400, so its track begins near 300. A target of 250 lies outside,
  // and the value must stop at 0.
  EXPECT_TRUE(play.dragObject("Canvas/Volume", {250, 500}, 0.25));  // past the left end
  EXPECT_FLOAT_EQ(ui.engine.find("Canvas/Volume")->getComponent<Slider>()->value(), 0);
  EXPECT_FALSE(play.drag({790, 590}, {10, 10}, 0.1));
  EXPECT_TRUE(ui.engine.log().contains("drag '(790, 590)': nothing there"));

  KeyCounter& keys = ui.engine.createObject("Keys").addComponent<KeyCounter>();
  play.holdKey(Key::Space, 0.5);
  // Half a second at 60 frames per second is 30 held frames, followed by a single release.
  EXPECT_EQ(keys.framesHeld, 30);
  EXPECT_EQ(keys.releases, 1);
  // An axis keeps its value until it is released, so one frame is run for the component to read
  // it.
  play.holdAxis("Horizontal", -0.5f);
  play.runFrames(1);
  EXPECT_FLOAT_EQ(keys.axis, -0.5f);
  play.releaseAxis("Horizontal");

  const auto frame = ui.engine.time().frameCount();
  EXPECT_FALSE(play.waitForScene("Game", 0.1));
  // A wait that fails uses up its whole time: 0.1 seconds at 60 frames per second is 6 frames.
  EXPECT_EQ(ui.engine.time().frameCount() - frame, 6u);
  EXPECT_TRUE(ui.engine.log().contains("wait for scene 'Game': still on 'Menu'"));
  // Keys has no place on the screen, and (-1, -1) is the answer for that, together with a log
  // line.
  EXPECT_EQ(play.screenCentreOf("Keys"), (Vector2{-1, -1}));
  EXPECT_TRUE(ui.engine.log().contains("locate 'Keys': no screen position"));
}

}  // namespace
}  // namespace sb
