// The on-screen driving controls: buttons hold the keyboard's keys, the wheel holds the steering axis from
// the pointer's angle and springs back, fingers work several controls at once, and the layout switch.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/input.h"
#include "platform/ui/ui_fixture.h"
#include "platform/vehicle/on_screen_controls.h"
#include "platform/vehicle/steering_wheel.h"
#include "platform/vehicle/vehicle_operations.h"

namespace sb {
namespace {

/// Arrows at the bottom left, the wheel (200 units across, centre (600, 200)) and a gas pedal at the right.
struct Controls : test::UiFixture {
  Object& left = image("Left", nullptr, {100, 100}, {120, 120});
  Object& gas = image("Gas", nullptr, {740, 100}, {100, 160});
  Object& wheelObject = image("Wheel", nullptr, {500, 300}, {200, 200});
  SteeringWheel& wheel = wheelObject.addComponent<SteeringWheel>();
  Controls() {
    left.addComponent<ControlButton>().key = Key::LeftArrow;
    gas.addComponent<ControlButton>().key = Key::UpArrow;
    frames();
  }
  Input& in() { return engine.input(); }
  void touches(std::vector<Touch> t) {
    in().setTouches(std::move(t));
    frames();
  }
  /// The mouse pressed on the wheel's rim at `from` degrees (counter-clockwise from +x) and moved round by
  /// `by` degrees in steps of 10.
  void turnWithMouse(float from, float by) {
    const Vector2 c{500, 300};
    const auto at = [&](float deg) { return c + Vector2{std::cos(deg * kDeg2Rad), std::sin(deg * kDeg2Rad)} * 80.f; };
    mouse(at(from), true);
    const int steps = static_cast<int>(std::fabs(by) / 10);
    for (int i = 1; i <= steps; ++i) mouse(at(from + std::copysign(10.f * static_cast<float>(i), by)), true);
  }
};

TEST(ControlButtonTest, HoldsItsKeyWhileAnyPointerPressesIt) {
  Controls ui;
  ui.mouse({100, 100}, true);
  ui.frames();
  EXPECT_TRUE(ui.in().getKey(Key::LeftArrow)) << "the mouse";
  ui.mouse({100, 100}, false);
  ui.frames();
  EXPECT_FALSE(ui.in().getKey(Key::LeftArrow));

  ui.touches({{1, {90, 90}, {}, TouchPhase::Began}, {2, {110, 110}, {}, TouchPhase::Began}});
  ui.frames();
  EXPECT_TRUE(ui.in().getKey(Key::LeftArrow)) << "two fingers";
  ui.touches({{1, {90, 90}, {}, TouchPhase::Ended}, {2, {110, 110}, {}, TouchPhase::Stationary}});
  ui.frames();
  EXPECT_TRUE(ui.in().getKey(Key::LeftArrow)) << "one lifted, one still on it";
  ui.left.setActive(false);  // the level hides the controls
  ui.frames();
  EXPECT_FALSE(ui.in().getKey(Key::LeftArrow)) << "hidden, it lets go";
}

TEST(SteeringWheelTest, TurnsWithThePointersAngleUpToFullLockAndSpringsBack) {
  struct Case {
    const char* name;
    float from, by;
    float turn;  // degrees, clockwise positive
  };
  const Case cases[] = {
      {"quarter turn clockwise", 90, -90, 90},
      {"half turn anticlockwise", 90, 180, -180},
      {"across the left, where the angle wraps", 170, 40, -40},
      {"one and a half turns clockwise stop at full lock", 90, -540, 450},
  };
  for (const Case& c : cases) {
    Controls ui;
    ui.turnWithMouse(c.from, c.by);
    ui.frames();
    EXPECT_NEAR(ui.wheel.turn(), c.turn, 0.5f) << c.name;
    EXPECT_NEAR(ui.in().getAxis("Horizontal"), c.turn / 450.f, 0.01f) << c.name;
    ui.mouse({500, 300}, false);
    ui.frames(30);  // half a second: not yet home from far round
    if (std::fabs(c.turn) > 360) EXPECT_NE(ui.wheel.turn(), 0) << c.name;
    ui.frames(60);
    EXPECT_EQ(ui.wheel.turn(), 0) << c.name;
    // Back at the centre the axis is the keyboard's again.
    ui.in().setKey(Key::RightArrow, true);
    ui.frames(2);
    EXPECT_EQ(ui.in().getAxisRaw("Horizontal"), 1) << c.name;
  }
}

TEST(SteeringWheelTest, AFingerOnTheWheelAndOneOnTheGasSteerAndAccelerateTogether) {
  Controls ui;
  const Vector2 c{500, 300};
  std::vector<Touch> fingers = {{5, c + Vector2{0, 80}, {}, TouchPhase::Began}, {6, {740, 100}, {}, TouchPhase::Began}};
  ui.touches(fingers);
  for (int deg = 80; deg >= 0; deg -= 10) {  // the wheel's finger goes a quarter round clockwise
    fingers[0] = {5, c + Vector2{std::cos(deg * kDeg2Rad), std::sin(deg * kDeg2Rad)} * 80.f, {}, TouchPhase::Moved};
    fingers[1].phase = TouchPhase::Stationary;
    ui.touches(fingers);
  }
  ui.frames();
  EXPECT_NEAR(ui.in().getAxis("Horizontal"), 0.2f, 0.01f);
  EXPECT_TRUE(ui.in().getKey(Key::UpArrow));
  // A third finger landing on the wheel does not take it from the first.
  fingers.push_back({7, c + Vector2{-80, 0}, {}, TouchPhase::Began});
  ui.touches(fingers);
  fingers[2] = {7, c + Vector2{0, -80}, {}, TouchPhase::Moved};
  ui.touches(fingers);
  EXPECT_NEAR(ui.wheel.turn(), 90, 0.5f);
}

TEST(OnScreenControlsTest, ShowsTheStoredLayoutAndFollowsAChangeAtOnce) {
  Controls ui;
  Object& arrows = ui.box("Arrows", nullptr, {400, 300}, {800, 600});
  Object& wheel = ui.box("WheelGroup", nullptr, {400, 300}, {800, 600});
  auto& controls = ui.box("Controls", nullptr, {400, 300}, {800, 600}).addComponent<OnScreenControls>();
  controls.arrows = &arrows;
  controls.steeringWheel = &wheel;
  const struct {
    int layout;
    bool wheel;
  } cases[] = {{2, true}, {0, false}, {2, true}, {1, false}, {3, false}};
  for (const auto& c : cases) {
    SetControlsLayout(ui.engine, c.layout);
    ui.frames();
    EXPECT_EQ(wheel.activeSelf(), c.wheel) << c.layout;
    EXPECT_EQ(arrows.activeSelf(), !c.wheel) << c.layout;
  }
}

}  // namespace
}  // namespace sb
