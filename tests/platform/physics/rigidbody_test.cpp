// Rigid bodies: force modes, constraints, kinematic following, gravity, sleep, and bad shape input.
#include <cmath>

#include "physics_fixture.h"

namespace sb::testing {
namespace {

struct ForceCase {
  const char* name;
  ForceMode mode;
  float expectedSpeed;  // after one 0.02 s step with 10 units on a 2 kg body
};

class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, OneStep) {
  // With gravity and angular drag out of the way, the one push is all that acts on the body.
  physicsGravityOff();
  auto o = build::object(engine, "Body");
  o.add<SphereCollider>(0.5f);
  auto& rb = o.add<Rigidbody>(RigidbodyDef{.mass = 2, .angularDrag = 0});
  rb.addForce({10, 0, 0}, GetParam().mode);
  step();
  EXPECT_NEAR(rb.velocity().x, GetParam().expectedSpeed, 1e-4f) << GetParam().name;
  // The position already moves by the new speed in the same step: the impulse case gives 5 * 0.02
  // = 0.1.
  EXPECT_NEAR(o->transform().position().x, GetParam().expectedSpeed * 0.02f, 1e-4f) << GetParam().name;
}

// Force and Acceleration act over the step, Impulse and VelocityChange at once; Force and Impulse
// are divided by the mass. So 10 * 0.02 / 2 = 0.1, 10 * 0.02 = 0.2, 10 / 2 = 5, and 10 unchanged.
INSTANTIATE_TEST_SUITE_P(Cases, ForceModeTest,
                         ::testing::Values(ForceCase{"force", ForceMode::Force, 0.1f},
                                           ForceCase{"acceleration", ForceMode::Acceleration, 0.2f},
                                           ForceCase{"impulse", ForceMode::Impulse, 5},
                                           ForceCase{"velocity_change", ForceMode::VelocityChange, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ConstraintsHoldAxes) {
  auto o = build::object(engine, "Body").at({0, 5, 0});
  o.add<BoxCollider>();
  auto& rb = o.add<Rigidbody>(RigidbodyDef{.constraints = RigidbodyConstraints::FreezePositionY |
                                                          RigidbodyConstraints::FreezeRotation});
  // The upward 3 and the torque must have no effect, while x covers 1 unit in 50 steps, or one
  // second.
  rb.setVelocity({1, 3, 0});
  rb.addTorque({0, 50, 0}, ForceMode::Impulse);
  step(50);
  EXPECT_NEAR(o->transform().position().y, 5, 1e-4f);
  EXPECT_NEAR(o->transform().position().x, 1, 0.05f);
  EXPECT_TRUE(approximately(o->transform().rotation(), Quaternion::identity(), 0.01f));
  rb.setConstraints(RigidbodyConstraints::FreezeAll);
  // Set after FreezeAll, so the constraints must also hold back a velocity given later.
  rb.setVelocity({4, 4, 4});
  const Vector3 held = o->transform().position();
  step(20);
  EXPECT_TRUE(approximately(o->transform().position(), held, 1e-4f));
  // Letting go hands it back to gravity.
  rb.setConstraints(RigidbodyConstraints::None);
  step(20);
  EXPECT_LT(o->transform().position().y, 4.8f);
}

TEST_F(PhysicsTest, KinematicBodiesFollowTheirObjectAndReportItsSpeed) {
  auto o = build::object(engine, "Lift");
  o.add<BoxCollider>();
  auto& rb = o.add<Rigidbody>(RigidbodyDef{.isKinematic = true});
  // Puts the body into the world at its starting pose, so each later move is measured from a known
  // place.
  step();
  for (int i = 1; i <= 5; ++i) {
    // Moving 0.1 in each 0.02 s step is the 5 units per second that velocity() must report.
    o->transform().setPosition({0, 0.1f * i, 0});
    step();
  }
  EXPECT_NEAR(o->transform().position().y, 0.5f, 1e-5f) << "gravity does not move it";
  EXPECT_NEAR(rb.velocity().y, 5, 0.01f);
  rb.addForce({0, 1000, 0}, ForceMode::Impulse);
  step();
  EXPECT_NEAR(o->transform().position().y, 0.5f, 1e-5f) << "forces do not move it";
}

TEST_F(PhysicsTest, DynamicBodiesWriteTheirPoseAndFollowTeleports) {
  auto parent = build::object(engine, "Parent").at({10, 0, 0});
  // The pose is local to Parent, so the ball starts at world (10, 10, 0). The x check below fails
  // if the world pose is written back as a local one.
  auto o = parent.child("Ball").at({0, 10, 0});
  o.add<SphereCollider>(0.5f);
  auto& rb = o.add<Rigidbody>(RigidbodyDef{.useGravity = false});
  rb.setVelocity({0, 0, 2});
  step(10);
  // Ten steps of 0.02 s at speed 2 cover 0.4.
  EXPECT_NEAR(o->transform().position().z, 0.4f, 1e-3f);
  EXPECT_NEAR(o->transform().position().x, 10, 1e-4f);
  // setPosition takes a world position here, and the next step must start from it instead of
  // overwriting it with the simulated pose.
  o->transform().setPosition({0, 3, 0});
  step();
  EXPECT_NEAR(o->transform().position().y, 3, 1e-4f);
  // One step at speed 2 adds 0.04 to the new z of 0.
  EXPECT_NEAR(o->transform().position().z, 0.04f, 1e-3f) << "the teleport keeps the velocity";
  rb.setUseGravity(true);
  step(10);
  EXPECT_LT(rb.velocity().y, -1.5f);
}

TEST_F(PhysicsTest, CollidersOfARemovedBodyStayAsStaticColliders) {
  ground();
  auto o = build::object(engine, "Crate").at({0, 3, 0});
  o.add<BoxCollider>();
  auto& rb = o.add<Rigidbody>();
  step(5);
  const float y = o->transform().position().y;
  // Switched off while still falling: the body leaves the simulation and the box stays where it
  // was, now without a rigidbody.
  rb.setEnabled(false);
  step(20);
  EXPECT_NEAR(o->transform().position().y, y, 1e-5f);
  auto hit = world.raycast({0, 10, 0}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->object().name(), "Crate");
  EXPECT_TRUE(hit->rigidbody == nullptr);
  rb.setEnabled(true);
  step(100);
  // Simulated again, the crate falls to the ground at y 0 and rests on its half height of 0.5.
  EXPECT_NEAR(o->transform().position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, SleepingBodiesStayUntilWoken) {
  auto o = build::object(engine, "Ball").at({0, 3, 0});
  o.add<SphereCollider>(0.5f);
  auto& rb = o.add<Rigidbody>();
  step();
  // The ball has already begun to fall, so sleep has to stop a moving body, and gravity alone must
  // not wake it.
  rb.sleep();
  EXPECT_TRUE(rb.isSleeping());
  const float y = o->transform().position().y;
  step(10);
  EXPECT_NEAR(o->transform().position().y, y, 1e-5f);
  rb.wakeUp();
  step(10);
  EXPECT_LT(o->transform().position().y, y - 0.1f);
}

TEST_F(PhysicsTest, CentreOfMassDefaultsToTheCollidersAndCanBeSet) {
  auto o = build::object(engine, "Bus");
  auto& rb = o.add<Rigidbody>(RigidbodyDef{.useGravity = false});
  // Added to a child after the body exists, so the centre of mass has to follow colliders that
  // arrive later.
  o.child("Body").at({0, 2, 0}).add<BoxCollider>(Vector3{2, 2, 2});
  step();
  EXPECT_TRUE(approximately(rb.centerOfMass(), {0, 2, 0}, 1e-4f));
  rb.setCenterOfMass({0, 0.5f, 0});
  step();
  // The object is at the origin and unturned, so local and world centres coincide.
  EXPECT_TRUE(approximately(rb.worldCenterOfMass(), {0, 0.5f, 0}, 1e-4f));
  // Pushing at the centre of mass only moves it; pushing above it also turns it.
  rb.addForceAtPosition({0, 0, 100}, {0, 3, 0}, ForceMode::Impulse);
  step();
  // The push acts 3 - 0.5 = 2.5 above the centre of mass. Its turning effect is (0, 2.5, 0) x (0,
  // 0, 100) = (250, 0, 0), which is why only x is checked.
  EXPECT_GT(std::fabs(rb.angularVelocity().x), 0.1f);
}

TEST_F(PhysicsTest, TerrainAndMeshCarryBodiesAndBadDataIsLogged) {
  // A flat 3×3 terrain 1 unit high, and a single-triangle ramp.
  auto t = build::object(engine, "Terrain").at({-5, 0, -5});
  t.add<TerrainCollider>(3, 3, 5.f, std::vector<float>(9, 1.f));
  auto ball = build::object(engine, "Ball").at({0, 3, 0});
  ball.add<SphereCollider>(0.5f);
  ball.add<Rigidbody>();
  auto m = build::object(engine, "Mesh").at({20, 0, 0});
  // All three points have y 0, so the surface is flat. The index order 0, 2, 1 makes (v2 - v0) x
  // (v1 - v0) point up, towards the falling ball.
  m.add<MeshCollider>(std::vector<Vector3>{{-5, 0, -5}, {5, 0, -5}, {0, 0, 5}}, std::vector<std::uint32_t>{0, 2, 1});
  auto ball2 = build::object(engine, "Ball2").at({20, 3, 0});
  ball2.add<SphereCollider>(0.5f);
  ball2.add<Rigidbody>();
  // A 3 by 3 grid needs nine heights and gets four.
  build::object(engine, "BadTerrain").add<TerrainCollider>(3, 3, 1.f, std::vector<float>(4, 0.f));
  // Indices 1 and 7 point past the only vertex, and four indices do not make whole triangles.
  build::object(engine, "BadMesh").add<MeshCollider>(std::vector<Vector3>{{0, 0, 0}}, std::vector<std::uint32_t>{0, 1, 7, 0});
  step(100);
  // Each ball rests one radius above its surface: 1 + 0.5 on the terrain and 0 + 0.5 on the mesh.
  EXPECT_NEAR(ball->transform().position().y, 1.5f, 0.05f);
  EXPECT_NEAR(ball2->transform().position().y, 0.5f, 0.05f);
  EXPECT_TRUE(engine.log().contains("TerrainCollider on 'BadTerrain'"));
  EXPECT_TRUE(engine.log().contains("MeshCollider on 'BadMesh'"));
}

}  // namespace
}  // namespace sb::testing
