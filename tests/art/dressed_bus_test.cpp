// A bus dressed by the scenes: the kit's parts are all there, and the driver sits behind the windscreen.
#include <gtest/gtest.h>

#include "art/bus_model.h"
#include "art/figure_pose.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/harness/play_harness.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/renderer.h"
#include "platform/vehicle/bus_prefab.h"
#include "platform/vehicle/vehicle_controller.h"
#include "scenes/bus_catalog.h"
#include "scenes/props.h"

namespace {

// The parameter is an index into the bus catalogue, so each case dresses one bus in an engine of
// its own and shares no state with the others.
class DressedBus : public ::testing::TestWithParam<int> {};

TEST_P(DressedBus, HasEveryPartAndSeatsItsDriverBehindTheWindscreen) {
  sb::Engine engine;
  sb::PlayHarness play(engine);
  const auto buses = game::loadBusCatalogOrDefault(SB_SOURCE_DIR "/assets", engine.log());
  // Must stop the test before the indexing below: an index past the catalogue's end would read
  // outside the vector.
  ASSERT_LT(GetParam(), static_cast<int>(buses.size()));
  const game::BusDef& bus = buses[static_cast<std::size_t>(GetParam())];
  sb::BusDef physical;
  physical.width = bus.size.x;
  physical.height = bus.size.y;
  physical.length = bus.size.z;
  sb::VehicleController& vehicle = sb::buildBus(engine, {}, {}, physical);
  // No ground is built here, so a kinematic body keeps the bus from falling while the frames run.
  vehicle.object().getComponent<sb::Rigidbody>()->setIsKinematic(true);
  game::props::dressBus(engine, vehicle, bus);
  // The driver's pose and the parts' bounds are read only after these frames, once the components
  // have been updated.
  play.runFrames(30);

  sb::Object& root = vehicle.object();
  for (const char* part :
       {"Body/Shell", "Body/Windows", "Body/Trim", "Body/Lamps", "Body/StopArm", "Body/DoorLeaf"}) {
    sb::Object* o = root.findChild(part);
    ASSERT_NE(o, nullptr) << part;
    auto* r = o->getComponent<sb::MeshRenderer>();
    ASSERT_TRUE(r && r->mesh && r->mesh->triangleCount() > 0) << part;
  }
  const sb::Bounds shell = root.findChild("Body/Shell")->getComponent<sb::MeshRenderer>()->bounds();
  sb::Object* figure = root.findChild("Driver/Figure");
  ASSERT_NE(figure, nullptr);
  EXPECT_EQ(figure->getComponent<art::FigurePose>()->clip(), art::FigureClip::Sit);
  const sb::Bounds head =
      root.findChild("Driver/Figure/Body/Head")->getComponent<sb::MeshRenderer>()->bounds();
  // The sill is a fraction of the shell's height counted from its underside: 2.5 m of shell from y
  // 0.5 with a fraction of 0.5 would put it at 1.75.
  const float sill = shell.min().y + shell.size().y * art::kWindowSill;
  // The head shows in the windscreen's height, inside the body, in its front quarter.
  EXPECT_GT(head.center.y, sill);
  EXPECT_LT(head.max().y, shell.max().y);
  // Forward is +z. On a 9 m shell centred at z 0 the head must lie beyond 2.25.
  EXPECT_GT(head.center.z, shell.center.z + shell.size().z / 4);
  // The shell's length includes the bonnet, so the space for the driver ends that much earlier.
  EXPECT_LT(head.max().z, shell.max().z - bus.bonnet);
  for (const char* shin : {"Driver/Figure/LegL/ShinL", "Driver/Figure/LegR/ShinR"}) {
    const sb::Bounds foot = root.findChild(shin)->getComponent<sb::MeshRenderer>()->bounds();
    EXPECT_GT(foot.min().y, shell.min().y) << "feet through the floor";
    EXPECT_LT(foot.max().z, shell.max().z - bus.bonnet) << "feet through the front";
  }
}

// The range excludes its end, so the indices run from 0 to kMinBuses and the catalogue must hold
// at least kMinBuses + 1 buses.
INSTANTIATE_TEST_SUITE_P(Catalogue, DressedBus, ::testing::Range(0, game::kMinBuses + 1));

}  // namespace
