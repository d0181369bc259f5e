// The vehicle package around the bus: controls layout, the input driver and its engine handling, vehicle
// creation, chase camera, extents.
#include "bus_fixture.h"
#include <functional>

#include "platform/render/renderer.h"
#include "platform/vehicle/input_driver.h"

namespace sb::testing {
namespace {

// Covers the code around the bus, starting from the fixture's settled bus with its engine running.
// Input tests change axes or keys on the engine's input and then step, because `InputDriver`
// carries them over to the bus while the engine ticks. Other tests call the vehicle functions
// directly and read the bus, the camera or the log. Whatever a test changes on the bus stays for
// its later steps, so a loop over cases has to reset it.
TEST_F(BusTest, ControlsLayoutSurvivesSceneLoadsAndRejectsUnknownOnes) {
  EXPECT_EQ(controlsLayout(engine), ControlsLayout::Arrows);
  SetControlsLayout(engine, 2);
  engine.scenes().setBuildList({{"A", [](Engine&) {}}, {"B", [](Engine&) {}}});
  // Two switches leave both the starting scene and "A" behind, so the layout cannot depend on an
  // object in a scene.
  engine.scenes().switchNow(0);
  engine.scenes().switchNow(1);
  EXPECT_EQ(controlsLayout(engine), ControlsLayout::SteeringWheel);
  // 7 names no layout: the previous choice stays and the call is logged.
  SetControlsLayout(engine, 7);
  EXPECT_EQ(controlsLayout(engine), ControlsLayout::SteeringWheel);
  EXPECT_TRUE(engine.log().contains("SetControlsLayout(7)"));
}

TEST_F(BusTest, InputDriverFillsTheInputRecordFromTheAxesAndKeys) {
  bus->object().addComponent<InputDriver>();
  engine.input().holdAxis("Vertical", 1);
  engine.input().holdAxis("Horizontal", -0.5f);
  seconds(0.1);
  EXPECT_EQ(bus->input.throttle, 1);
  EXPECT_EQ(bus->input.brake, 0);
  EXPECT_EQ(bus->input.steer, -0.5f);
  // One axis serves both pedals: above zero it is throttle, below zero it is brake, and the other
  // pedal reads 0.
  engine.input().holdAxis("Vertical", -1);
  engine.input().setKey(Key::Space, true);
  seconds(0.1);
  EXPECT_EQ(bus->input.throttle, 0);
  EXPECT_EQ(bus->input.brake, 1);
  EXPECT_EQ(bus->input.handbrake, 1);
}

TEST_F(BusTest, TheIgnitionKeySwitchesTheEngineOnlyWhileTheDriverHasControl) {
  bus->object().addComponent<InputDriver>();
  // Held for five steps and let up for five, so each call counts as exactly one new press.
  const auto pressE = [&] {
    engine.input().setKey(Key::E, true);
    seconds(0.1);
    engine.input().setKey(Key::E, false);
    seconds(0.1);
  };
  // The fixture has already started the engine, so the first press stops it.
  pressE();
  EXPECT_FALSE(bus->engineRunning());
  pressE();
  EXPECT_TRUE(bus->engineRunning());
  SetDriverInput(*bus, false);
  pressE();
  EXPECT_TRUE(bus->engineRunning()) << "a stop's sequence holds the bus: the key waits";
}

TEST_F(BusTest, AFreshPedalPressStartsAStoppedEngine) {
  struct Case {
    const char* name;
    Key pedal;
    // The pedal is already down when the engine stops, so setting it again later is no new press.
    bool heldThroughTheStop;
    // Runs after the driver is added and before the engine stops; an empty one means nothing to
    // change.
    std::function<void(BusTest&, InputDriver&)> setup;
    bool starts;
  };
  const Case cases[] = {
      {"throttle", Key::UpArrow, false, {}, true},
      {"brake (reverse from rest)", Key::DownArrow, false, {}, true},
      {"throttle held while the engine stopped", Key::UpArrow, true, {}, false},
      {"empty tank", Key::UpArrow, false, [](BusTest& t, InputDriver&) { t.bus->fuel = 0; }, false},
      {"driver input off", Key::UpArrow, false, [](BusTest& t, InputDriver&) { SetDriverInput(*t.bus, false); }, false},
      {"auto-start off", Key::UpArrow, false, [](BusTest&, InputDriver& d) { d.autoStart = false; }, false},
  };
  for (const Case& c : cases) {
    // All cases share one bus, so keys, driver input and fuel left over from the last case are
    // reset here.
    engine.input().releaseAll();
    SetDriverInput(*bus, true);
    bus->fuel = bus->fuelCapacity;
    auto& driver = bus->object().addComponent<InputDriver>();
    if (c.setup) c.setup(*this, driver);
    if (c.heldThroughTheStop) engine.input().setKey(c.pedal, true);
    seconds(0.1);
    EngineStop(*bus);
    seconds(0.1);
    // For a pedal held through the stop this changes nothing, and the engine must stay off;
    // otherwise it would restart right after being stopped.
    engine.input().setKey(c.pedal, true);
    seconds(0.5);
    EXPECT_EQ(bus->engineRunning(), c.starts) << c.name;
    if (c.heldThroughTheStop) {
      engine.input().setKey(c.pedal, false);
      seconds(0.1);
      engine.input().setKey(c.pedal, true);
      seconds(0.1);
      EXPECT_TRUE(bus->engineRunning()) << c.name << ": let up and pressed again, it starts";
    }
    engine.input().setKey(c.pedal, false);
    // The next case adds its own driver; this one would keep reacting to the pedals, perhaps with
    // `autoStart` off.
    engine.destroy(driver);
    EngineStart(*bus);
    seconds(0.1);
  }
}

TEST_F(BusTest, CreateVehicleBuildsAControllablePlayerBusWithItsEngineOn) {
  // A yaw of 90 degrees turns forward from +Z to +X, which is why the drive is measured along x
  // from 20.
  VehicleController* made = CreateVehicle(engine, *bus, {20, 0, 0}, Quaternion::euler(0, 90, 0));
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made, bus);
  EXPECT_TRUE(made->engineRunning());
  EXPECT_TRUE(made->driverInput());
  EXPECT_TRUE(engine.service<VehicleSystem>().playerVehicle == made);
  engine.input().holdAxis("Vertical", 1);  // the player's throttle
  seconds(3);
  engine.input().releaseAxis("Vertical");
  EXPECT_GT(VehicleSpeed(*made), 5);
  EXPECT_GT(made->object().transform().position().x, 22) << "it drives along its own forward (+X)";
  EXPECT_NEAR(VehicleSpeed(*bus), 0, 0.5f);

  // With the three flags off, the bus has no running engine or driver input, and the player's
  // vehicle stays the earlier one.
  VehicleController* quiet = CreateVehicle(engine, *bus, {-20, 0, 0}, {}, false, false, false);
  ASSERT_NE(quiet, nullptr);
  EXPECT_FALSE(quiet->engineRunning());
  EXPECT_FALSE(quiet->driverInput());
  EXPECT_TRUE(engine.service<VehicleSystem>().playerVehicle == made);

  bus->prefab = nullptr;
  // Without a prefab there is nothing to copy: the result is null and the reason is logged.
  EXPECT_EQ(CreateVehicle(engine, *bus, {}, {}), nullptr);
  EXPECT_TRUE(engine.log().contains("has no prefab"));
}

TEST_F(BusTest, ChaseCameraSitsBehindAndAboveAndFollows) {
  auto& rig = build::object(engine, "Rig").add<ChaseCamera>();
  SetCameraTarget(rig, *bus);
  SetChaseOffset(rig, 10, 4);
  rig.snap();
  const Vector3 cam = rig.transform().position();
  // The bus faces +Z, so behind it means a smaller z.
  EXPECT_NEAR(cam.z, position().z - 10, 0.05f);
  EXPECT_NEAR(cam.y, position().y + 4, 0.05f);
  EXPECT_GT(dot(rig.transform().forward(), Vector3::forward()), 0.8f) << "looking at the bus";
  bus->input.throttle = 1;
  seconds(8);
  const float gap = position().z - rig.transform().position().z;
  EXPECT_GT(gap, 9.f) << "smoothing lags a little behind a speeding bus";
  EXPECT_LT(gap, 16.f);
  rig.view = CameraView::Cockpit;
  seconds(0.1);
  // The cockpit view sits ahead of the bus's own origin, so the sign of the z difference flips.
  EXPECT_GT(rig.transform().position().z, position().z);
  UseChaseView(rig);
  EXPECT_EQ(rig.view, CameraView::Chase);
}

TEST_F(BusTest, LargestHalfExtentOfTheRenderBounds) {
  EXPECT_EQ(LargestHalfExtent(bus->object()), 0) << "nothing drawn yet";
  auto mesh = Mesh::primitive(PrimitiveType::Box);
  auto body = build::object(engine, "Shell", &bus->object()).scaled({2.5f, 3, 11.5f});
  body.add<MeshRenderer>().mesh = mesh;
  // Half of the longest side: 11.5 / 2 = 5.75.
  EXPECT_NEAR(LargestHalfExtent(bus->object()), 5.75f, 0.01f);
}

}  // namespace
}  // namespace sb::testing
