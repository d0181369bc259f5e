// The kit bus in a real level: every wheel shows a tyre below and beside the body, and the wheels spin and
// steer.
#include <gtest/gtest.h>

#include <cmath>

#include "driving_world/level_run.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_operations.h"

namespace {

using world_test::LevelRun;

constexpr float kTyreHalfWidth = 0.16f;  ///< m, as the bus dresser fits them

/// Opens level 1 of `scene` with the instruction confirmed.
sb::Object* openLevel(LevelRun& run, const char* scene) {
  sb::Prefs& prefs = run.engine.prefs();
  prefs.setString("Mode", world_test::modeOf(scene));
  prefs.setInt("CurrentLevel", 1);
  prefs.setInt("Tutorial_end", 1);
  run.switchTo(scene);
  run.play.runFrames(2);
  if (!run.play.press("Canvas/instructionpnl/BTNOk")) return nullptr;
  run.play.runSeconds(1);
  return run.gc() ? run.gc()->currentBus() : nullptr;
}

float angleBetween(sb::Quaternion a, sb::Quaternion b) {
  const float d = std::fabs(sb::dot(a.normalized(), b.normalized()));
  return 2 * std::acos(std::min(d, 1.f)) * 57.29578f;
}

class LevelBus : public ::testing::TestWithParam<const char*> {};

TEST_P(LevelBus, WheelsShowBesideAndBelowTheBodyAndSpinAndSteer) {
  LevelRun run;
  sb::Object* bus = openLevel(run, GetParam());
  ASSERT_NE(bus, nullptr);
  auto* vehicle = bus->getComponent<sb::VehicleController>();
  sb::Object* shellObject = bus->findChild("Body/Shell");
  ASSERT_TRUE(vehicle && shellObject);
  std::vector<sb::VehicleWheel>& wheels = sb::VehicleWheels(*vehicle);
  ASSERT_EQ(wheels.size(), 4u);
  for (sb::VehicleWheel& w : wheels) {
    ASSERT_TRUE(w.visual);
    SCOPED_TRACE(w.visual->name());
    sb::Object* tyre = w.visual->findChild("Tyre");
    ASSERT_NE(tyre, nullptr);
    auto* r = tyre->getComponent<sb::MeshRenderer>();
    ASSERT_TRUE(r && r->enabled() && r->mesh && r->mesh->triangleCount() > 0);
    const sb::Camera* camera = sb::Camera::main(run.engine);
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->canSee(r->bounds())) << "the camera does not see the tyre";
    // In the bus's own space: below the body, and out to the body's side, so it shows from beside the bus.
    const sb::Vector3 centre = bus->transform().inverseTransformPoint(r->bounds().center);
    const sb::Vector3 body = bus->transform().inverseTransformPoint(shellObject->transform().position());
    const sb::Bounds own = shellObject->getComponent<sb::MeshRenderer>()->mesh->bounds();
    EXPECT_LT(centre.y - w.radius(), body.y + own.min().y - 0.2f);
    EXPECT_GT(std::fabs(centre.x) + kTyreHalfWidth, own.max().x - 0.15f);
  }
  // The autopilot drives the route: the rear wheels must roll, and the front ones turn at some corner.
  auto local = [&](int i) { return wheels[static_cast<std::size_t>(i)].visual->transform().localRotation(); };
  ASSERT_TRUE(app::gameHooks().autopilot(run.engine, true));
  const sb::Vector3 from = bus->transform().position();
  sb::Quaternion last = local(2);
  float rolled = 0, steered = 0;
  for (int frame = 0; frame < 60 * 40 && steered < 5; ++frame) {
    run.play.runFrames(1);
    rolled += angleBetween(last, local(2));
    last = local(2);
    steered = std::max(steered, angleBetween(local(0), local(2)));
  }
  const float driven = sb::distance(from, bus->transform().position());
  ASSERT_GT(driven, 5) << "the bus did not drive";
  // A 0.5 m wheel turns about 115 degrees a metre; allow for slip and for the catch-up of the last frame.
  EXPECT_GT(rolled, driven * 60) << "the rear wheel does not roll with the bus";
  EXPECT_GT(steered, 5) << "the front wheels never steer";
}

INSTANTIATE_TEST_SUITE_P(Scenes, LevelBus, ::testing::Values("Baked School Bus", "Hill Road"),
                         [](const auto& info) { return std::string(info.param).substr(0, 4); });

}  // namespace
