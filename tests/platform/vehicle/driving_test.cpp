// The bus on flat ground: acceleration, braking, gears, turning circle, a wall, driver input and the engine.
#include <algorithm>
#include <vector>

#include "bus_fixture.h"

namespace sb::testing {
namespace {

// Drives the fixture's bus by writing to its input record, stepping the engine and checking speed,
// position, gear or fuel. No input driver is added, so a throttle, brake or steer value stays as
// written until the test or an engine stop changes it. The limits are ranges, since the results
// come out of a physics simulation; some measured values are also recorded as test properties.
TEST_F(BusTest, StandsOnItsWheels) {
  EXPECT_EQ(bus->wheelsOnGround(), 4);
  EXPECT_NEAR(VehicleSpeed(*bus), 0, 0.2f);
  EXPECT_GT(position().y, -0.3f);
  EXPECT_LT(position().y, 0.1f);
}

TEST_F(BusTest, ReachesFiftyInAPlausibleTimeWithRisingGearsThenBrakesToAStop) {
  bus->input.throttle = 1;
  std::vector<int> gears;
  const double t = until(
      [&] {
        // The condition is checked before each step, so the list starts with the gear at rest and
        // gains one entry per step.
        gears.push_back(CurrentGear(*bus));
        return VehicleSpeed(*bus) >= 50;
      },
      60);
  RecordProperty("seconds_to_50", std::to_string(t));
  EXPECT_GE(t, 10) << "a loaded bus is not a sports car";
  EXPECT_LE(t, 25);
  EXPECT_EQ(gears.front(), 1);
  EXPECT_TRUE(std::is_sorted(gears.begin(), gears.end())) << "the gear only rises while speeding up";
  EXPECT_GE(gears.back(), 3);
  EXPECT_LE(bus->engineRpm(), bus->tuning.maxRpm);

  bus->input.throttle = 0;
  bus->input.brake = 1;
  const Vector3 from = position();
  const double stop = until([&] { return VehicleSpeed(*bus) < 0.5f; }, 20);
  RecordProperty("braking", std::to_string(stop) + " s, " + std::to_string(distance(from, position())) + " m");
  EXPECT_LT(stop, 6);
  EXPECT_LT(distance(from, position()), 35.f);
  // The brake has been down since the bus was moving. Reverse takes a new press at rest, so
  // holding on must not start it.
  seconds(2);
  EXPECT_NEAR(VehicleSpeed(*bus), 0, 0.5f) << "holding the brake keeps it stopped, not reversing";
  EXPECT_NEAR(position().x, from.x, 0.5f) << "straight-line braking stays straight";
}

TEST_F(BusTest, MaximumSpeedCapsTheDrive) {
  bus->maxSpeed = 30;
  bus->input.throttle = 1;
  seconds(30);
  EXPECT_LT(VehicleSpeed(*bus), 31);
  EXPECT_GT(VehicleSpeed(*bus), 27);
}

TEST_F(BusTest, ReversesOnAFreshBrakePressAtRest) {
  // The bus is at rest and the brake was up until now, so this press selects reverse instead of
  // braking.
  bus->input.brake = 1;
  seconds(4);
  EXPECT_LT(VehicleSpeed(*bus), -3);
  EXPECT_EQ(CurrentGear(*bus), -1);
  bus->input.brake = 0;
  bus->input.throttle = 1;
  until([&] { return VehicleSpeed(*bus) > 2; }, 10);
  EXPECT_EQ(CurrentGear(*bus), 1);
}

TEST_F(BusTest, TurnsACircleOfBusRadius) {
  bus->input.throttle = 0.25f;
  bus->input.steer = 1;
  // Lets speed and steering settle, so that the measured circle is a steady one.
  seconds(8);
  const float startYaw = bus->object().transform().eulerAngles().y;
  EXPECT_GT(VehicleSpeed(*bus), 5);
  Vector3 lo = position(), hi = position();
  float turned = 0, lastYaw = startYaw;
  until(
      [&] {
        const Vector3 p = position();
        lo = min(lo, p), hi = max(hi, p);
        const float yaw = bus->object().transform().eulerAngles().y;
        // Adds up small signed differences, so passing from 359 to 1 degrees counts as 2 and the
        // sum can reach a full 360.
        turned += deltaAngle(lastYaw, yaw);
        lastYaw = yaw;
        return turned >= 360;
      },
      60);
  EXPECT_GE(turned, 360) << "full right lock turns clockwise seen from above";
  // The path's extent along each axis is one diameter, so both together are four radii: (22 + 22)
  // / 4 = 11.
  const float radius = ((hi.x - lo.x) + (hi.z - lo.z)) / 4;
  RecordProperty("turn_radius_m", std::to_string(radius));
  EXPECT_GT(radius, 9.f);
  EXPECT_LT(radius, 13.f);
}

TEST_F(BusTest, StopsAgainstAWall) {
  auto wall = build::object(engine, "Wall").at({0, 2, 30});
  wall.add<BoxCollider>(Vector3{20, 4, 1});
  bus->input.throttle = 1;
  seconds(15);
  // The wall is 1 thick around z = 30, so its near face is at 29.5; the bus's nose is its position
  // plus half the collider's length.
  EXPECT_LT(position().z + bus->object().getComponentInChildren<BoxCollider>()->size().z / 2, 29.6f);
  EXPECT_GT(position().z, 18.f);
  EXPECT_LT(std::fabs(VehicleSpeed(*bus)), 1.f);
  EXPECT_GE(bus->wheelsOnGround(), 3) << "it stays on its wheels";
}

TEST_F(BusTest, IgnoresTheDriverWhileInputIsOff) {
  SetDriverInput(*bus, false);
  bus->input.throttle = 1;
  bus->input.steer = 1;
  seconds(3);
  EXPECT_LT(std::fabs(VehicleSpeed(*bus)), 0.5f);
  // The throttle is not written again: the value set while input was off now takes effect.
  SetDriverInput(*bus, true);
  seconds(3);
  EXPECT_GT(VehicleSpeed(*bus), 3);
}

TEST_F(BusTest, EngineStopStartToggle) {
  EngineStop(*bus);
  EngineStop(*bus);  // harmless twice
  EXPECT_FALSE(bus->engineRunning());
  EXPECT_EQ(CurrentGear(*bus), 0);
  bus->input.throttle = 1;
  seconds(3);
  EXPECT_LT(std::fabs(VehicleSpeed(*bus)), 0.5f) << "a stopped engine gives no drive";
  EngineToggle(*bus);
  EXPECT_TRUE(bus->engineRunning());
  bus->input.throttle = 1;  // EngineStop zeroed it
  seconds(3);
  EXPECT_GT(VehicleSpeed(*bus), 3);
  // Starting a running engine changes nothing, so the toggle after it still switches off.
  EngineStart(*bus);
  EXPECT_TRUE(bus->engineRunning());
  EngineToggle(*bus);
  EXPECT_FALSE(bus->engineRunning());
  EXPECT_EQ(bus->input.throttle, 0);
}

TEST_F(BusTest, FuelFallsOnlyWhileTheEngineRuns) {
  EngineStop(*bus);
  const float full = bus->fuel;
  seconds(5);
  EXPECT_EQ(bus->fuel, full);
  EngineStart(*bus);
  seconds(5);
  const float idleUse = full - bus->fuel;
  EXPECT_GT(idleUse, 0);
  const float before = bus->fuel;
  bus->input.throttle = 1;
  seconds(5);
  // Both spans last five seconds, so the amounts compare directly.
  EXPECT_GT(before - bus->fuel, 3 * idleUse) << "working the engine burns more";
  // An empty tank stops the engine; a refill and a start bring it back.
  bus->fuel = 0.001f;
  seconds(1);
  EXPECT_FALSE(bus->engineRunning());
  EXPECT_EQ(bus->fuel, 0);
  // No step runs between the start and the refill, so the tank is full before the engine next
  // needs fuel.
  EngineStart(*bus);
  bus->fuel = bus->fuelCapacity;
  seconds(1);
  EXPECT_TRUE(bus->engineRunning());
}

TEST_F(BusTest, WheelRadiusCanBeChanged) {
  auto& wheels = VehicleWheels(*bus);
  ASSERT_EQ(wheels.size(), 4u);
  const float y = position().y;
  for (auto& w : wheels) w.setRadius(0.7f);
  seconds(2);
  // The body rises by as much as the radius grew.
  EXPECT_NEAR(position().y - y, 0.2f, 0.05f);
  ASSERT_TRUE(wheels[0].visual);
  // The ground is at y = 0, so a wheel's centre stands one radius above it.
  EXPECT_NEAR(wheels[0].visual->transform().position().y, 0.7f, 0.05f);
}

}  // namespace
}  // namespace sb::testing
