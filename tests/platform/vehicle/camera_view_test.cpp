// The chase camera's view key and its reduced motion.
#include <gtest/gtest.h>

#include "platform/store/prefs.h"
#include "platform/ui/accessibility.h"
#include "platform/vehicle/bus_fixture.h"
#include "platform/vehicle/chase_camera.h"

namespace sb::testing {
namespace {

// Puts a chase camera on the fixture's settled bus, snaps it into place and then steps the engine
// to see where it goes. One test taps the camera key and reads the view after each tap; the other
// drives the bus once with smoothing and once with reduced motion, and compares distance and
// heading.
TEST_F(BusTest, TheCameraKeySwitchesBetweenTheChaseAndTheCockpitView) {
  auto& rig = build::object(engine, "Rig").add<ChaseCamera>();
  SetCameraTarget(rig, *bus);
  rig.snap();
  for (CameraView expected : {CameraView::Cockpit, CameraView::Chase}) {
    engine.input().setKey(Key::C, true);
    seconds(kStep);
    engine.input().setKey(Key::C, false);
    seconds(kStep);
    EXPECT_EQ(rig.view, expected);
  }
  EXPECT_LT(rig.transform().position().z, position().z) << "behind the bus again";
}

TEST_F(BusTest, ReducedMotionKeepsTheDistanceRigidWhileTheBusSpeedsAndWobbles) {
  struct Case {
    bool reduced;
    float minGap, maxGap;
  };
  for (const Case c : {Case{false, 10.3f, 16.f}, Case{true, 9.9f, 10.1f}}) {
    SCOPED_TRACE(c.reduced ? "reduced" : "smooth");
    // The preference is stored before the camera exists, so each rig lives under one setting only.
    engine.prefs().setInt(kReducedMotionKey, c.reduced ? 1 : 0);
    auto& rig = build::object(engine, "Rig").add<ChaseCamera>();
    SetCameraTarget(rig, *bus);
    SetChaseOffset(rig, 10, 4);
    rig.snap();
    const float yaw = rig.transform().eulerAngles().y;
    bus->input.throttle = 1;
    // Small steering wobbles: with reduced motion the heading stays inside its dead band.
    for (int i = 0; i < 8; ++i) {
      bus->input.steer = i % 2 ? 0.15f : -0.15f;
      seconds(0.5);
    }
    bus->input.steer = 0;
    const float gap = (position() - rig.transform().position()).magnitude();
    // Takes the camera's height of 4 out of the distance: a gap² of 116 less 16 leaves 100, so 10
    // along the ground.
    const float flat = std::sqrt(std::max(0.f, gap * gap - 16.f));
    EXPECT_GT(flat, c.minGap);
    EXPECT_LT(flat, c.maxGap);
    if (c.reduced) {
      EXPECT_LT(std::abs(deltaAngle(yaw, rig.transform().eulerAngles().y)), 8.f)
          << "no sway with every wobble";
    }
    // Removed at once, so that the next case runs with a single rig.
    engine.destroyImmediate(rig.object());
    bus->input.throttle = 0;
  }
}

}  // namespace
}  // namespace sb::testing
