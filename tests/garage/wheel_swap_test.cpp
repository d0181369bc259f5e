// Fitting catalogue wheel sets on a bus and giving it back its own wheels.
#include "garage_fixture.h"

#include <cmath>

namespace garage_test {
namespace {

// Fits wheel sets on bus 0 through VehicleCustomization and inspects the vehicle's wheels
// afterwards. A set adds one copy under each wheel's visual and hides the bus's own tyre without
// removing it, which is how set 0 can bring it back. Destroyed copies leave their parent only once
// a frame has run, so tests that count children run one first.
class WheelSwapTest : public GarageFixture {
 protected:
  sb::Object& ownTyre(int wheel) {
    return *vehicleOf(0).wheels[static_cast<std::size_t>(wheel)].visual->findChild("Tyre");
  }
};

TEST_F(WheelSwapTest, CatalogueSetIsMirroredOnTheRightScaledAndSized) {
  load();
  VehicleCustomization& vc = wheelsOf(0);
  // Scale and radius flag are set ahead of UpdateWheels(), whose result depends on them.
  vc.wheelsScale = 0.5f;
  vc.applyWheelRedius = true;
  vc.UpdateWheels(2);
  auto& wheels = vehicleOf(0).wheels;
  ASSERT_EQ(vc.spawnedWheels.size(), wheels.size());
  for (std::size_t i = 0; i < wheels.size(); ++i) {
    sb::Object& copy = *vc.spawnedWheels[i];
    EXPECT_EQ(copy.parent(), wheels[i].visual.get());
    // A wheel at positive x gets a negative x scale, which mirrors the copy: 0.5 * -1 = -0.5 on
    // that side and 0.5 on the other.
    const float side = wheels[i].visual->transform().localPosition().x > 0 ? -1.f : 1.f;
    EXPECT_FLOAT_EQ(copy.transform().localScale().x, 0.5f * side);
    EXPECT_FLOAT_EQ(copy.transform().localScale().y, 0.5f);
    // A cube 1.2 across at half scale: half-size 0.3.
    EXPECT_NEAR(wheels[i].radius(), 0.3f, 1e-4f);
    EXPECT_FALSE(ownTyre(static_cast<int>(i)).getComponent<sb::MeshRenderer>()->enabled());
  }
}

TEST_F(WheelSwapTest, RadiiStayWithoutApplyWheelRedius) {
  load();
  const float before = vehicleOf(0).wheels[0].radius();
  wheelsOf(0).UpdateWheels(1);
  EXPECT_FLOAT_EQ(vehicleOf(0).wheels[0].radius(), before);
}

TEST_F(WheelSwapTest, SwapsInARowLeaveOneWheelEachAndSetZeroRestores) {
  load();
  VehicleCustomization& vc = wheelsOf(0);
  vc.applyWheelRedius = true;
  vc.UpdateWheels(1);
  vc.UpdateWheels(2);
  frames(1);
  int copies = 0;
  // Each name match adds 1. Two swaps on four wheels made eight copies, and only the last four may
  // remain.
  for (auto& w : vehicleOf(0).wheels)
    for (sb::Object* c : w.visual->children()) copies += c->name() == "CubeWheel";
  EXPECT_EQ(copies, 4);
  vc.UpdateWheels(0);
  frames(1);
  EXPECT_TRUE(vc.spawnedWheels.empty());
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(ownTyre(i).getComponent<sb::MeshRenderer>()->enabled());
    // The one child left is the bus's own tyre, so no copy has stayed behind.
    EXPECT_EQ(vehicleOf(0).wheels[static_cast<std::size_t>(i)].visual->childCount(), 1);
    // The own tyre is a unit sphere: half-size 0.5.
    EXPECT_NEAR(vehicleOf(0).wheels[static_cast<std::size_t>(i)].radius(), 0.5f, 1e-4f);
  }
}

TEST_F(WheelSwapTest, BrakePartsFollowTheOwnWheels) {
  load();
  VehicleCustomization& vc = wheelsOf(0);
  sb::Object& brake = sb::build::object(engine, "Brake", vc.defaultWheels[0].get());
  // Parts listed here are switched off while a catalogue set is fitted and on again with the own
  // wheels.
  vc.defaultBreaks = {&brake};
  vc.UpdateWheels(1);
  EXPECT_FALSE(brake.activeSelf());
  vc.UpdateWheels(0);
  EXPECT_TRUE(brake.activeSelf());
}

TEST_F(WheelSwapTest, SetMissingFromTheCatalogueFitsOwnWheels) {
  load();
  // A real set is fitted first, so the fallback has copies to remove and cannot pass by doing
  // nothing.
  wheelsOf(0).UpdateWheels(1);
  wheelsOf(0).UpdateWheels(40);
  EXPECT_EQ(wheelsOf(0).currentWheelIndex, 0);
  EXPECT_TRUE(wheelsOf(0).spawnedWheels.empty());
  EXPECT_TRUE(engine.log().contains("Wheel set 40 is not in the catalogue"));
}

}  // namespace
}  // namespace garage_test
