// Animator clocks, play-at-time, parameters and transitions, and the inverse-kinematics pass.
#include <gtest/gtest.h>

#include <memory>

#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"

namespace sb {
namespace {

using Mode = AnimatorConditionMode;
using Type = AnimatorParameterType;

/// Two states: "Idle" (2 s, looping) and "Walk" (1 s, once), plus whatever transitions a test adds.
std::shared_ptr<AnimatorControllerDef> controller(std::vector<AnimatorTransitionDef> transitions = {},
                                                  bool ikPass = false) {
  auto def = std::make_shared<AnimatorControllerDef>();
  def->parameters = {{"Forward", Type::Float}, {"CarStatus", Type::Int}, {"DriveCar", Type::Bool},
                     {"wave", Type::Trigger}};
  AnimatorLayerDef layer;
  // The number is the clip's length in seconds and the flag says whether it loops. Normalized time
  // is seconds divided by that length, so a 0.1 s frame adds 0.05 in "Idle" and 0.1 in "Walk"; the
  // expected values below follow from this.
  layer.states = {{"Idle", 2, true}, {"Walk", 1, false}};
  layer.transitions = std::move(transitions);
  layer.ikPass = ikPass;
  def->layers.push_back(layer);
  return def;
}

// One engine with one animator on an object named "Passenger", a name that the log check further
// down relies on. The engine is declared first because the animator reference is initialised from
// it. A test calls use() to install a controller and run() to advance by frames of 0.1 s.
struct AnimatorTest : ::testing::Test {
  Engine engine;
  Animator& animator = engine.createObject("Passenger").addComponent<Animator>();
  void use(std::shared_ptr<AnimatorControllerDef> def) { animator.setController(std::move(def)); }
  void run(int frames, double dt = 0.1) {
    for (int i = 0; i < frames; ++i) engine.tick(dt);
  }
  std::string state() const { return animator.getCurrentAnimatorStateInfo(0).name; }
  float progress() const { return animator.getCurrentAnimatorStateInfo(0).normalizedTime; }
};

TEST_F(AnimatorTest, NormalizedTimeGrowsPastOneAndCountsLoops) {
  use(controller());
  run(25);  // 2.5 s of a 2 s loop
  EXPECT_TRUE(animator.getCurrentAnimatorStateInfo(0).isName("Idle"));
  EXPECT_NEAR(progress(), 1.25f, 1e-4f);
  animator.play("Walk");
  run(15);
  EXPECT_NEAR(progress(), 1.5f, 1e-4f) << "a clip that does not loop still counts on";

  // Five frames at double speed are 1 s of a 1 s clip, so progress goes from 1.5 to 2.5.
  animator.speed = 2;
  run(5);
  EXPECT_NEAR(progress(), 2.5f, 1e-4f);
  animator.speed = 1;
  // A time scale of zero stops an animator in its default mode. Once it is switched to unscaled
  // time below, the same five frames add 0.5 although the scale is still zero.
  engine.time().setTimeScale(0);
  run(5);
  EXPECT_NEAR(progress(), 2.5f, 1e-4f);
  animator.updateMode = AnimatorUpdateMode::UnscaledTime;
  run(5);
  EXPECT_NEAR(progress(), 3.0f, 1e-4f);
}

TEST_F(AnimatorTest, TheBareNormalizedTimeIsTheStateInfos) {
  // Compares exactly, not within a tolerance, because the short form must give the very same value
  // as the full state info. Layers -1 and 1 are included so that the two also agree on indices
  // other than that of the single layer.
  const auto same = [&](const char* when) {
    for (int layer : {-1, 0, 1})
      EXPECT_EQ(animator.currentNormalizedTime(layer), animator.getCurrentAnimatorStateInfo(layer).normalizedTime)
          << when << ", layer " << layer;
  };
  same("no controller");
  use(controller());
  same("just set");
  run(7);
  same("looping");
  animator.play("Walk", 0, 0.3f);
  run(3);
  same("played at a time");
  animator.speed = -1;
  run(4);
  same("running backwards");
}

TEST_F(AnimatorTest, PlayAtTimeRestartsAndPlainPlayKeepsTheCurrentState) {
  use(controller());
  // 0.7 s of a 2 s loop, which is 0.35.
  run(7);
  animator.play("Idle");
  EXPECT_NEAR(progress(), 0.35f, 1e-4f) << "plain play of the current state goes on";
  // Passing a time, even zero, restarts the state that is already current.
  animator.play("Idle", 0, 0);
  EXPECT_EQ(progress(), 0);
  animator.play("Walk", 0, 0.5f);
  EXPECT_EQ(state(), "Walk");
  // The new state and its time can be read at once, with no frame in between.
  EXPECT_NEAR(progress(), 0.5f, 1e-6f);
  run(1);
  EXPECT_NEAR(progress(), 0.6f, 1e-4f);

  // An unknown state is logged and leaves the current one playing.
  animator.play("Fly");
  EXPECT_EQ(state(), "Walk");
  EXPECT_TRUE(engine.log().contains("no state 'Fly'"));
  EXPECT_EQ(animator.getCurrentAnimatorStateInfo(3).name, "") << "a missing layer reads empty";
}

TEST_F(AnimatorTest, TriggerStaysSetUntilATransitionTakesIt) {
  // Leaving "Idle" needs the trigger and the bool together, and the way back needs only the bool
  // to be off. This lets the test hold one condition back while the other is set.
  use(controller({{"Idle", "Walk", {{Mode::If, "wave"}, {Mode::If, "DriveCar"}}},
                  {"Walk", "Idle", {{Mode::IfNot, "DriveCar"}}}}));
  animator.setTrigger("wave");
  run(20);
  EXPECT_EQ(state(), "Idle") << "the other condition does not hold yet";
  animator.setBool("DriveCar", true);
  run(1);
  EXPECT_EQ(state(), "Walk") << "the trigger waited 2 s";
  animator.setBool("DriveCar", false);
  run(1);
  ASSERT_EQ(state(), "Idle");
  // The bool holds again, so only the missing trigger can keep the animator in "Idle".
  animator.setBool("DriveCar", true);
  run(3);
  EXPECT_EQ(state(), "Idle") << "the trigger was used up";

  animator.setTrigger("wave");
  // DriveCar is still true here. Had the reset not cleared the trigger, the next frame would move
  // to "Walk".
  animator.resetTrigger("wave");
  run(3);
  EXPECT_EQ(state(), "Idle");
}

TEST_F(AnimatorTest, TransitionConditionsOnEachParameterType) {
  struct Case {
    AnimatorCondition condition;
    std::function<void(Animator&)> set;
    bool taken;
  };
  // Greater and Less are strict: 0.5 is not greater than 0.5, and 0.1 is not less than 0.1. A case
  // with an empty setter tests the starting value, zero or false. A condition on an unknown
  // parameter does not hold.
  const Case cases[] = {
      {{Mode::Greater, "Forward", 0.1f}, [](Animator& a) { a.setFloat("Forward", 0.5f); }, true},
      {{Mode::Greater, "Forward", 0.5f}, [](Animator& a) { a.setFloat("Forward", 0.5f); }, false},
      {{Mode::Less, "Forward", 0.1f}, [](Animator& a) { a.setFloat("Forward", 0.05f); }, true},
      {{Mode::Less, "Forward", 0.1f}, [](Animator& a) { a.setFloat("Forward", 0.1f); }, false},
      {{Mode::Equals, "CarStatus", 2}, [](Animator& a) { a.setInteger("CarStatus", 2); }, true},
      {{Mode::Equals, "CarStatus", 2}, [](Animator& a) { a.setInteger("CarStatus", 3); }, false},
      {{Mode::NotEqual, "CarStatus", 0}, [](Animator& a) { a.setInteger("CarStatus", 1); }, true},
      {{Mode::NotEqual, "CarStatus", 0}, [](Animator&) {}, false},
      {{Mode::If, "DriveCar"}, [](Animator& a) { a.setBool("DriveCar", true); }, true},
      {{Mode::IfNot, "DriveCar"}, [](Animator& a) { a.setBool("DriveCar", true); }, false},
      {{Mode::IfNot, "DriveCar"}, [](Animator&) {}, true},
      {{Mode::If, "NoSuchParameter"}, [](Animator&) {}, false},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case " << i++ << " on " << c.condition.parameter);
    // Setting a new controller puts the animator back in "Idle" with fresh parameters. Without
    // that, the CarStatus of 1 from one case would make the next, which expects zero, take its
    // transition.
    use(controller({{"Idle", "Walk", {c.condition}}}));
    c.set(animator);
    run(1);
    EXPECT_EQ(state() == "Walk", c.taken);
  }
}

TEST_F(AnimatorTest, ExitTimeAnyStateAndCrossFade) {
  // No conditions, only an exit time: 0.75 of the 2 s loop is reached at 1.5 s. The first 7 frames
  // stop at 0.7 s, and the next 9 end at 1.6 s.
  AnimatorTransitionDef atExit{"Idle", "Walk", {}, true, 0.75f};
  use(controller({atExit}));
  run(7);  // 0.35 of the loop
  EXPECT_EQ(state(), "Idle");
  run(9);  // crosses 0.75 of the loop at 1.5 s
  EXPECT_EQ(state(), "Walk");

  // Any-state transitions win over the current state's, and may restart the same state.
  AnimatorTransitionDef any{"", "Idle", {{Mode::If, "wave"}}};
  AnimatorTransitionDef fromIdle{"Idle", "Walk", {{Mode::If, "wave"}}};
  // The state's own transition is listed first, so the any-state one cannot win by its place in
  // the list.
  use(controller({fromIdle, any}));
  // Brings "Idle" to 0.15, so the zero below proves a restart and not merely that no transition
  // was taken.
  run(3);
  animator.setTrigger("wave");
  run(1);
  EXPECT_EQ(state(), "Idle");
  EXPECT_NEAR(progress(), 0, 1e-6f);

  // The exit-time flag is off, so the 1 after it has no effect, and the last value is a fade of
  // 0.25 s. The first frame starts the fade and three more make 0.3 s, which completes it with
  // "Walk" at 0.3.
  AnimatorTransitionDef fade{"Idle", "Walk", {{Mode::If, "DriveCar"}}, false, 1, 0.25f};
  use(controller({fade}));
  animator.setBool("DriveCar", true);
  run(1);
  EXPECT_EQ(state(), "Idle") << "the source stays current during the fade";
  EXPECT_TRUE(animator.isInTransition(0));
  EXPECT_EQ(animator.getNextAnimatorStateInfo(0).name, "Walk");
  run(3);
  EXPECT_EQ(state(), "Walk");
  EXPECT_NEAR(progress(), 0.3f, 1e-4f) << "the target ran during the fade";
}

TEST_F(AnimatorTest, ParametersAndBadNames) {
  use(controller());
  animator.setFloat("Forward", 0.5f);
  EXPECT_EQ(animator.getFloat("Forward"), 0.5f);
  // The extra arguments are the damping time and the time step. The value moves towards zero but
  // does not reach it in one call.
  animator.setFloat("Forward", 0, 0.1f, 0.1f);
  EXPECT_GT(animator.getFloat("Forward"), 0) << "damped, not jumped";
  EXPECT_LT(animator.getFloat("Forward"), 0.5f);
  animator.setFloat("Missing", 1);
  // Repeated on purpose: the same warning must be logged only once.
  animator.setFloat("Missing", 1);
  EXPECT_EQ(animator.getFloat("Missing"), 0);
  EXPECT_EQ(engine.log().count("Animator on 'Passenger': setFloat: no parameter 'Missing'"), 1u);
  // A write of the wrong type is refused and logged, and the bool keeps its value.
  animator.setFloat("DriveCar", 1);
  EXPECT_FALSE(animator.getBool("DriveCar"));
  EXPECT_TRUE(engine.log().contains("'DriveCar' is of another type"));

  // An animator without a controller accepts these calls and reads as an empty state.
  Animator& bare = engine.createObject("Bare").addComponent<Animator>();
  bare.setBool("walk", true);
  bare.play("walk");
  run(1);
  EXPECT_EQ(bare.getCurrentAnimatorStateInfo(0).name, "");
}

/// Sets goals the way a driver rig does: only the right hand, and the look-at.
struct RightHandRig : Component {
  SB_COMPONENT(RightHandRig)
 public:
  std::vector<int> layers;
  Vector3 hand{1, 2, 3};
  // Sets every goal anew in each pass, because weights do not carry over from one frame to the
  // next.
  void onAnimatorIK(int layer) override {
    layers.push_back(layer);
    Animator* a = getComponent<Animator>();
    a->setIKPositionWeight(AvatarIKGoal::RightHand, 1);
    a->setIKRotationWeight(AvatarIKGoal::RightHand, 1);
    a->setIKPosition(AvatarIKGoal::RightHand, hand);
    a->setIKRotation(AvatarIKGoal::RightHand, Quaternion::euler(0, 90, 0));
    a->setLookAtWeight(1);
    a->setLookAtPosition({0, 1, 5});
  }
};

TEST_F(AnimatorTest, IKPassCallsTheObjectsComponentsAndLeavesGoalsReadable) {
  auto def = controller({}, false);
  // A second layer, index 1, and the only one that asks for the pass. A call for layer 0 would
  // show up in the recorded list.
  AnimatorLayerDef hands;
  hands.name = "Hands";
  hands.states = {{"Hold", 1, true}};
  hands.ikPass = true;
  def->layers.push_back(hands);
  use(def);
  auto& rig = animator.object().addComponent<RightHandRig>();
  run(2);
  EXPECT_EQ(rig.layers, (std::vector<int>{1, 1})) << "only the layer that asks, once per frame";
  EXPECT_EQ(animator.getIKPositionWeight(AvatarIKGoal::RightHand), 1);
  EXPECT_EQ(animator.getIKPosition(AvatarIKGoal::RightHand), (Vector3{1, 2, 3}));
  EXPECT_TRUE(approximately(animator.getIKRotation(AvatarIKGoal::RightHand), Quaternion::euler(0, 90, 0)));
  EXPECT_EQ(animator.getIKPositionWeight(AvatarIKGoal::LeftHand), 0);
  EXPECT_EQ(animator.getIKRotationWeight(AvatarIKGoal::LeftFoot), 0);
  EXPECT_EQ(animator.lookAt().weight, 1);
  EXPECT_EQ(animator.lookAt().position, (Vector3{0, 1, 5}));

  animator.setEnabled(false);  // a switched-off animator runs no pass
  run(2);
  EXPECT_EQ(rig.layers.size(), 2u);
  animator.setEnabled(true);
  rig.setEnabled(false);  // nor does a disabled handler hear it
  // The animator is on again, so it clears the goals in this frame, but no handler sets them. The
  // weight therefore reads 0 and not the 1 left from before.
  run(1);
  EXPECT_EQ(rig.layers.size(), 2u);
  EXPECT_EQ(animator.getIKPositionWeight(AvatarIKGoal::RightHand), 0) << "goals last one frame";
}

TEST(Animation, NamedClipsPlayOnceOrLoop) {
  Engine engine;
  auto& anim = engine.createObject("Panel").addComponent<Animation>();
  // Keeps a clip from starting by itself, so that only the calls to play() count.
  anim.playAutomatically = false;
  anim.clips = {{"Open", 0.5f, false}, {"Idle", 1, true}};
  EXPECT_FALSE(anim.play("Close"));
  ASSERT_TRUE(anim.play("Open"));
  // 0.4 s of the 0.5 s clip, so it is still playing. The two frames after the check take it to 0.6
  // s, past its end.
  for (int i = 0; i < 4; ++i) engine.tick(0.1);
  EXPECT_TRUE(anim.isPlaying("Open"));
  for (int i = 0; i < 2; ++i) engine.tick(0.1);
  EXPECT_FALSE(anim.isPlaying());
  anim.play("Idle");
  for (int i = 0; i < 15; ++i) engine.tick(0.1);
  EXPECT_TRUE(anim.isPlaying("Idle"));
  // 1.5 s of a 1 s loop: the time counts on past one here, as it does for the animator.
  EXPECT_NEAR(anim.normalizedTime(), 1.5f, 1e-4f);
}

}  // namespace
}  // namespace sb
