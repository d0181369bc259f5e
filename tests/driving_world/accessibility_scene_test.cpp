// The accessibility settings on a real driving scene, played as a person: captions when the horn is
// pressed, the safe bars' marks, and the on-screen controls' size and hand.
#include <gtest/gtest.h>

#include "level_run.h"
#include "platform/ui/accessibility.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "screens/controls_screen.h"

namespace world_test {
namespace {

// Each test starts a fresh LevelRun for every setting it tries and writes the preference before
// opening the level, so the scene is built with it already stored. It then drives the scene
// through `run.play` and reads the canvas back by object path. Rectangles come from rectOf, which
// returns a default one when the path finds nothing instead of dereferencing null.
sb::Rect rectOf(LevelRun& run, const char* path) {
  sb::Object* o = run.engine.find(path);
  return o ? sb::RectTransform::of(*o).screenRect() : sb::Rect{};
}

TEST(AccessibleDriving, HornPressedShowsItsCaptionOnlyWhenCaptionsAreOn) {
  for (const int on : {0, 1}) {
    SCOPED_TRACE(on ? "captions on" : "captions off");
    LevelRun run;
    run.engine.prefs().setInt(sb::kSubtitlesKey, on);
    ASSERT_TRUE(run.open("Baked School Bus", 1));
    ASSERT_TRUE(run.play.press("Canvas/instructionpnl/BTNOk"));
    EXPECT_FALSE(run.play.shown("Canvas/Captions/Box"));
    run.play.holdKey(sb::Key::H, 0.2);
    EXPECT_EQ(run.play.shown("Canvas/Captions/Box"), on == 1);
    if (on) {
      EXPECT_EQ(run.play.text("Canvas/Captions/Box/Line"), "[Horn]");
    }
    // Three seconds outlast the caption. With captions off this only confirms that none turns up
    // late.
    run.play.runSeconds(3);
    EXPECT_FALSE(run.play.shown("Canvas/Captions/Box")) << "the caption goes once read";
  }
}

TEST(AccessibleDriving, TheSafeHudMarksTheBarsAndTheDefaultHudIsUntouched) {
  for (const int on : {0, 1}) {
    SCOPED_TRACE(on ? "safe HUD" : "default HUD");
    LevelRun run;
    run.engine.prefs().setInt(sb::kColourSafeHudKey, on);
    ASSERT_TRUE(run.open("Baked School Bus", 1));
    EXPECT_EQ(run.play.shown("Canvas/HUD/petrollbarBack/A11yLabel"), on == 1);
    EXPECT_EQ(run.play.shown("Canvas/HUD/customerhappybarBack/customerhappybar/A11yStripe"), on == 1);
    // `text` gives an optional, so value_or supplies something to compare when the label has no
    // text to read.
    EXPECT_EQ(run.play.text("Canvas/HUD/customerhappybarBack/A11yLabel").value_or(""), on ? "☺ Happy" : "");
  }
}

TEST(AccessibleDriving, TheOnScreenControlsFollowTheChosenSizeAndHand) {
  struct Case {
    float scale;
    int left;
  };
  LevelRun normal;
  ASSERT_TRUE(normal.open("Baked School Bus", 1));
  // Measured with no preference set, this width is the baseline that each scaled case below is
  // multiplied from.
  const sb::Rect gas = rectOf(normal, "Canvas/BusControls/Arrows/Gas");
  ASSERT_GT(gas.x, 640) << "pedals on the right by default";
  for (const Case c : {Case{1.25f, 0}, Case{0.8f, 1}, Case{9.f, 1}}) {
    SCOPED_TRACE(std::to_string(c.scale) + (c.left ? " left" : " right"));
    LevelRun run;
    run.engine.prefs().setFloat(kOnScreenControlsScaleKey, c.scale);
    run.engine.prefs().setInt(kOnScreenControlsLeftHandedKey, c.left);
    ASSERT_TRUE(run.open("Baked School Bus", 1));
    // The cases 1.25 and 0.8 pass through unchanged, while 9 becomes 1.5, so that pedal must be
    // one and a half times the baseline width.
    const float expected = std::min(c.scale, 1.5f);  // out of range is held to the largest size
    const sb::Rect g = rectOf(run, "Canvas/BusControls/Arrows/Gas");
    EXPECT_NEAR(g.width, gas.width * expected, 1);
    EXPECT_EQ(g.x < 640, c.left == 1);
    const sb::Rect l = rectOf(run, "Canvas/BusControls/Arrows/Left"),
                   r = rectOf(run, "Canvas/BusControls/Arrows/Right");
    EXPECT_LT(l.x, r.x) << "the left arrow stays left of the right one";
    // Pedals and arrows trade halves: with `left` at 1 the gas lies below x 640 and the arrows
    // above it.
    EXPECT_EQ(l.x > 640, c.left == 1);
    EXPECT_FALSE(l.overlaps(r));
    EXPECT_FALSE(g.overlaps(rectOf(run, "Canvas/BusControls/Arrows/Brake")));
    // A finger on the moved arrow still steers left.
    ASSERT_TRUE(run.play.press("Canvas/instructionpnl/BTNOk"));
    bool steered = false;
    // The key is down only while the finger is, so it is sampled after each frame and the result
    // latched; a single check after the drag could miss it.
    run.play.afterFrame = [&] { steered = steered || run.engine.input().getKey(sb::Key::LeftArrow); };
    ASSERT_TRUE(run.play.drag(l.center(), l.center() + sb::Vector2{1, 0}, 0.2));
    // The callback holds `steered` by reference, so it is cleared before that variable goes out of
    // scope.
    run.play.afterFrame = nullptr;
    EXPECT_TRUE(steered);
  }
}

}  // namespace
}  // namespace world_test
