// The driver rig and the scene props: IK goals, parking snap, blockers, orbit, frame-rate label, blob shadow.
#include <gtest/gtest.h>

#include <cmath>

#include "driving/game_controller.h"
#include "driving/props/blocker_switch.h"
#include "driving/props/can_conrtoller.h"
#include "driving/props/fps_counter.h"
#include "driving/props/ik_controll.h"
#include "driving/props/set_player_position.h"
#include "driving/props/simple_blob_shadow.h"
#include "platform/anim/animator.h"
#include "platform/core/builder.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/shape_colliders.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {

// Tests small driving components by themselves, in engines filled with a few hand-built objects
// instead of a loaded scene. A test sets the component's fields or calls its trigger callback
// directly, ticks the engine in fixed steps, and reads back transforms, text, colours or log
// lines. Table and loop cases build a new engine each time, so nothing carries over between them.
// The parking tests share a fixture that also sets the static GameController::ins and has to clear
// it again.
constexpr double kFrame = 1.0 / 60;
using Goal = sb::AvatarIKGoal;

std::shared_ptr<sb::AnimatorControllerDef> ikController() {
  auto def = std::make_shared<sb::AnimatorControllerDef>();
  sb::AnimatorLayerDef layer;
  layer.states.push_back({"Sit", 1, true, 1});
  // Asks the animator for an IK pass on this layer. IkControll sets its weights and goals during
  // that pass, so without it the limbs would keep their defaults.
  layer.ikPass = true;
  def->layers.push_back(layer);
  return def;
}

// Only the limbs whose targets are set get weights and goals; the look-at only with its target.
TEST(IkControllTest, OnlyLimbsWithTargetsReach) {
  struct Case {
    bool active;
    bool right, left, look, rightFoot, leftFoot;
  };
  // One limb alone, everything, a mix of sides, and everything set but switched off; the last
  // shows that targets without ikActive must have no effect.
  const Case cases[] = {{true, true, false, false, false, false},
                        {true, true, true, true, true, true},
                        {true, false, true, false, false, true},
                        {false, true, true, true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.active << c.right << c.left << c.look << c.rightFoot << c.leftFoot);
    sb::Engine engine;
    auto driver = sb::build::object(engine, "Driver");
    auto& animator = driver.add<sb::Animator>();
    animator.setController(ikController());
    auto& ik = driver.add<IkControll>();
    ik.ikActive = c.active;
    // A switched-off limb gets a null target. The 30 degree turn makes the rotation check
    // meaningful, since an untouched identity rotation would not match it.
    auto target = [&](bool on, sb::Vector3 at) -> sb::Object* {
      return on ? &sb::build::object(engine, "T").at(at).rotated({0, 30, 0}).object() : nullptr;
    };
    ik.rightHandObj = target(c.right, {1, 2, 3});
    ik.leftHandObj = target(c.left, {-1, 2, 3});
    ik.lookObj = target(c.look, {0, 2, 9});
    ik.rightFoot = target(c.rightFoot, {0.2f, 0, 1});
    ik.leftFoot = target(c.leftFoot, {-0.2f, 0, 1});
    engine.tick(kFrame);
    engine.tick(kFrame);
    // Without this the inactive case could pass for the wrong reason: if no pass had run, its
    // weights would be 0 anyway.
    ASSERT_GT(animator.ikPassCount(), 0);
    // Pairs each goal with the field that must drive it, so a mix-up of left and right shows as a
    // wrong position or weight.
    const std::pair<Goal, const sb::Ref<sb::Object>*> limbs[] = {{Goal::RightHand, &ik.rightHandObj},
                                                                {Goal::LeftHand, &ik.leftHandObj},
                                                                {Goal::RightFoot, &ik.rightFoot},
                                                                {Goal::LeftFoot, &ik.leftFoot}};
    for (auto [goal, ref] : limbs) {
      // Both the switch and the target are needed. In the third case the left hand and left foot
      // get weight 1 while the right hand and right foot stay at 0.
      const bool reach = c.active && ref->get();
      EXPECT_EQ(animator.getIKPositionWeight(goal), reach ? 1.f : 0.f);
      EXPECT_EQ(animator.getIKRotationWeight(goal), reach ? 1.f : 0.f);
      if (reach) {
        EXPECT_EQ(animator.getIKPosition(goal), (*ref)->transform().position());
        EXPECT_TRUE(sb::approximately(animator.getIKRotation(goal), (*ref)->transform().rotation()));
      }
    }
    EXPECT_EQ(animator.lookAt().weight, c.active && c.look ? 1.f : 0.f);
  }
}

// The zone stands at (5, 0, 5) turned by 90 degrees and the bus at the origin, so a snap shows in
// both position and rotation.
struct ParkingZone : ::testing::Test {
  sb::Engine engine;
  sb::Ref<sb::Image> bar;
  sb::Ref<SetPlayerPosition> zone;
  sb::Ref<sb::Object> bus;
  ParkingZone() {
    // The level controller is only the holder of the parking bar here: it never wakes.
    auto holder = sb::build::object(engine, "Controller").active(false);
    auto& gc = holder.add<GameController>();
    // Set by hand, because the inactive controller does not run the start-up that would register
    // it.
    GameController::ins = &gc;
    bar = &sb::build::object(engine, "ParkingFill").add<sb::Image>();
    gc.parkingfill = bar.get();
    zone = &sb::build::object(engine, "Zone").at({5, 0, 5}).rotated({0, 90, 0}).add<SetPlayerPosition>();
    auto b = sb::build::object(engine, "Bus").tag("Player");
    b.add<sb::BoxCollider>();
    bus = &b.object();
  }
  // The pointer is static and outlives the fixture; left set, it would point into a destroyed
  // engine during the next test.
  ~ParkingZone() override { GameController::ins = nullptr; }
  // Calls the callback directly with the bus's collider, so no physical overlap is needed and the
  // bus can stay at the origin.
  void stay() { zone->onTriggerStay(*bus->getComponent<sb::BoxCollider>()); }
  // The extra frame makes up for the cast cutting off a fraction: 0.4 seconds gives at most 25
  // frames, about 0.417 seconds, still short of the half-second delay.
  void seconds(double s) {
    for (int i = 0; i < static_cast<int>(s / kFrame) + 1; ++i) engine.tick(kFrame);
  }
};

TEST_F(ParkingZone, AlmostFullBarDoesNothing) {
  bar->fillAmount = 0.999f;
  stay();
  seconds(1);
  EXPECT_EQ(bus->transform().position(), sb::Vector3{});
  // Shows that the callback did run, so the bus stayed put because of the bar and not because of a
  // missed call.
  EXPECT_TRUE(engine.log().contains("--------------------------Set position Rotation"));
  EXPECT_FALSE(engine.log().contains("May sida ho raha hun"));
}

TEST_F(ParkingZone, FullBarSnapsTheBusHalfASecondLater) {
  bar->fillAmount = 1;
  stay();
  seconds(0.4);
  EXPECT_EQ(bus->transform().position(), sb::Vector3{});
  // Together with the first wait this passes 0.6 seconds, beyond the half second after which the
  // bus is moved.
  seconds(0.2);
  EXPECT_EQ(bus->transform().position(), (sb::Vector3{5, 0, 5}));
  EXPECT_TRUE(sb::approximately(bus->transform().rotation(), zone->transform().rotation()));
  EXPECT_TRUE(engine.log().contains("--------------------------------May sida ho raha hun"));
}

TEST(BlockerSwitchTest, SwapsOnlyWhenBothBlockersAreSet) {
  for (bool coming : {true, false}) {
    SCOPED_TRACE(coming);
    sb::Engine engine;
    auto going = sb::build::object(engine, "Going");
    auto ahead = sb::build::object(engine, "Coming").active(false);
    auto& sw = sb::build::object(engine, "Switch").add<BlockerSwitch>();
    sw.goingBlock = &going.object();
    // In the second round this stays unset although the object exists, so the going blocker must
    // stay on and the coming one off.
    if (coming) sw.comingBlocks = &ahead.object();
    auto bus = sb::build::object(engine, "Bus").tag("Player");
    // The new collider belongs to the object tagged Player and is handed straight to the callback,
    // without a physics step.
    sw.onTriggerEnter(bus.add<sb::BoxCollider>());
    EXPECT_EQ(going->activeSelf(), !coming);
    EXPECT_EQ(ahead->activeSelf(), coming);
  }
}

// The orbit is a per-frame turn: 5 × 0.02 = 0.1 degree a frame at any frame rate.
TEST(CanConrtollerTest, SettlesAtATenthOfADegreePerFrame) {
  // Both rates must give the same step per frame; a turn scaled by frame time would be twice as
  // large at 30 as at 60.
  for (double dt : {1.0 / 60, 1.0 / 30}) {
    SCOPED_TRACE(dt);
    sb::Engine engine;
    auto target = sb::build::object(engine, "Bus");
    auto cam = sb::build::object(engine, "Camera").at({0, 0, -10}).tag("MainCamera");
    cam.add<sb::Camera>().fieldOfView = 80;
    auto& orbit = cam.add<CanConrtoller>();
    orbit.target = &target.object();
    // Runs long enough for the orbit step and the field of view, which starts at 80 and ends near
    // 60, to settle before one frame is measured.
    for (int i = 0; i < 300; ++i) engine.tick(dt);
    const sb::Vector3 before = cam->transform().position();
    engine.tick(dt);
    const sb::Vector3 after = cam->transform().position();
    // The target is at the origin, so the camera's x and z give its bearing directly; the
    // difference between two frames is the turn in degrees.
    const float turned = std::abs(std::atan2(after.x, after.z) - std::atan2(before.x, before.z)) * sb::kRad2Deg;
    EXPECT_NEAR(orbit.orbitStep(), 0.1f, 1e-4f);
    EXPECT_NEAR(turned, 0.1f, 1e-3f);
    EXPECT_NEAR(cam->getComponent<sb::Camera>()->fieldOfView, 60, 0.5f);
  }
}

TEST(FpsCounterTest, ColoursByFrameRate) {
  struct Case {
    double fps;
    const char* shown;
    sb::Color colour;
  };
  // Just either side of each boundary: a frame time of exactly 1/15 s reads back a hair under 15.
  const Case cases[] = {{14.5, "14.50 FPS", sb::Color::red()},    {15.5, "15.50 FPS", sb::Color::yellow()},
                        {24.5, "24.50 FPS", sb::Color::yellow()}, {25.5, "25.50 FPS", sb::Color::green()},
                        {60, "60.00 FPS", sb::Color::green()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fps);
    sb::Engine engine;
    auto label = sb::build::object(engine, "FPS");
    auto& text = label.add<sb::Text>();
    label.add<FPS_Counter>();
    // Two frames more than the whole rate covers slightly over a second in each case, such as 16
    // frames or 1.10 seconds at 14.5, so the label has time to refresh.
    for (int i = 0; i < static_cast<int>(c.fps) + 2; ++i) engine.tick(1.0 / c.fps);
    EXPECT_EQ(text.text, c.shown);
    EXPECT_EQ(text.color, c.colour);
  }
}

TEST(FpsCounterTest, PausedFramesDoNotSpoilTheAverage) {
  sb::Engine engine;
  auto label = sb::build::object(engine, "FPS");
  auto& text = label.add<sb::Text>();
  label.add<FPS_Counter>();
  engine.tick(kFrame);
  // Scaled time stands still for the next ten frames. If they entered the average, the label could
  // not read exactly 60.00 afterwards.
  engine.time().setTimeScale(0);
  for (int i = 0; i < 10; ++i) engine.tick(kFrame);
  engine.time().setTimeScale(1);
  // Forty frames are about 0.67 seconds of running time, enough for the label to be written after
  // the pause.
  for (int i = 0; i < 40; ++i) engine.tick(kFrame);
  EXPECT_EQ(text.text, "60.00 FPS");
}

// On flat ground at y 0, a bone h above it gives a shadow BlobShadowSize + h / DistanceScale across.
TEST(SimpleBlobShadowTest, ScaleGrowsWithTheBonesHeight) {
  for (float height : {0.5f, 4.f}) {
    SCOPED_TRACE(height);
    sb::Engine engine;
    // A box one unit high centred at -0.5 has its top face at y 0, so the bone's y is its height
    // above the ground.
    sb::build::object(engine, "Ground").at({0, -0.5f, 0}).add<sb::BoxCollider>(sb::Vector3{50, 1, 50});
    auto bone = sb::build::object(engine, "Bone").at({2, height, 3});
    auto& shadow = sb::build::object(engine, "Shadow").layer(sb::kIgnoreRaycastLayer).add<SimpleBlobShadow>();
    shadow.FollowBone = &bone.object();
    shadow.Yoffset = 0.05f;
    engine.tick(kFrame);
    engine.tick(kFrame);
    // With the component's default size and scale, a bone at 0.5 gives 1.25 and one at 4 gives 3.
    const float expected = 1 + height / 2;
    EXPECT_NEAR(shadow.transform().localScale().x, expected, 1e-3f);
    EXPECT_NEAR(shadow.transform().localScale().z, expected, 1e-3f);
    const sb::Vector3 p = shadow.transform().position();
    EXPECT_NEAR(p.x, 2, 1e-3f);
    // The shadow lies under the bone in x and z, raised from the ground by Yoffset alone.
    EXPECT_NEAR(p.y, 0.05f, 1e-3f);
  }
}

TEST(SimpleBlobShadowTest, NothingBelowLeavesTheShadowWhereItIs) {
  sb::Engine engine;
  auto bone = sb::build::object(engine, "Bone").at({0, 30, 0});
  // There is no ground to hit. The start at (1, 1, 1) is neither the origin nor below the bone, so
  // a stray move to either would show.
  auto& shadow = sb::build::object(engine, "Shadow").at({1, 1, 1}).add<SimpleBlobShadow>();
  shadow.FollowBone = &bone.object();
  engine.tick(kFrame);
  EXPECT_EQ(shadow.transform().position(), (sb::Vector3{1, 1, 1}));
}

}  // namespace
