// Timed sequences, time scale and delayed calls by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/builder.h"
#include "platform/core/engine.h"

namespace sb {
namespace {

// Checks coroutines, delayed calls by name, messages and the engine's clock by stepping frames of
// a fixed length and looking at counters. A Sequencer offers small coroutines, each showing one
// kind of wait, and operations that can be called by name; the fixture owns one and advances time
// with run. Scaled waits and delayed calls follow the time scale, while real time waits and
// updates go on without it. The last tests use an engine of their own to check frame time and
// fixed steps.
constexpr double kFrame = 1.0 / 60;

class Sequencer : public Component {
  SB_COMPONENT(Sequencer)
  SB_OPERATIONS(Sequencer)
 public:
  // Calls by name find only what is declared here; a method left out counts as unknown, however
  // public it is.
  static void declareOperations(OperationBuilder<Sequencer>& ops) {
    ops.add("Ping", &Sequencer::Ping).add("Count", &Sequencer::Count);
  }
  void Ping() { ++pings; }
  void Count(int n) { counted += n; }
  void update() override { ++updates; }

  Co waitScaled(float seconds) {
    co_await WaitForSeconds(seconds);
    scaledDone = true;
  }
  Co waitReal(float seconds) {
    co_await WaitForSecondsRealtime(seconds);
    realDone = true;
  }
  // Never finishes by itself, so it suits tests of stopping. It waits before it counts, so ticks
  // stays 0 if it is stopped before the next frame.
  Co ticker() {
    for (;;) {
      co_await NextFrame();
      ++ticks;
    }
  }
  Co child() {
    co_await WaitForSeconds(0.5f);
    trail.push_back("child");
  }
  Co parent() {
    trail.push_back("before");
    co_await child();
    trail.push_back("after");
  }
  Co thrower() {
    co_await NextFrame();
    throw std::runtime_error("bad step");
  }
  Co endOfFrame() {
    co_await WaitForEndOfFrame();
    trail.push_back("end of frame " + std::to_string(time().frameCount()));
  }

  int pings = 0, counted = 0, updates = 0, ticks = 0;
  bool scaledDone = false, realDone = false;
  std::vector<std::string> trail;
};

struct SequenceTest : ::testing::Test {
  Engine engine;
  Sequencer* s = nullptr;
  SequenceTest() {
    s = &build::object(engine, "S").add<Sequencer>();
    // Gets the component's first frame over with, so tests count from an object that has already
    // started.
    engine.tick(kFrame);
  }
  void run(double seconds) {
    // The half added before the cast rounds to the nearest frame. 0.1 s is meant to be 6 frames,
    // and a quotient slightly below 6 would otherwise be cut to 5.
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) engine.tick(kFrame);
  }
};

TEST_F(SequenceTest, AWaitResumesOnTheFirstFrameAfterItsTime) {
  s->startCoroutine(s->waitScaled(0.1f));
  // Five frames make about 0.083 s, which is still short of the 0.1 s wait.
  for (int frame = 1; frame <= 5; ++frame) {
    engine.tick(kFrame);
    EXPECT_FALSE(s->scaledDone) << frame;
  }
  engine.tick(kFrame);  // 6 frames = 0.1 s
  EXPECT_TRUE(s->scaledDone);
}

TEST_F(SequenceTest, TimeScaleZeroStallsScaledWaitsButNotRealTimeWaitsOrUpdates) {
  s->startCoroutine(s->waitScaled(0.2f));
  s->startCoroutine(s->waitReal(0.2f));
  s->invoke("Ping", 0.2f);
  // Set after the waits began, so a change of scale also has to reach waits already under way.
  engine.time().setTimeScale(0);
  const int updatesBefore = s->updates;
  run(1.0);
  EXPECT_FALSE(s->scaledDone);
  EXPECT_EQ(s->pings, 0);
  EXPECT_TRUE(s->realDone);
  EXPECT_EQ(s->updates - updatesBefore, 60);
  engine.time().setTimeScale(1);
  // 15 frames of scaled time pass the 0.2 s mark; the second spent at scale 0 counted for nothing.
  run(0.25);
  EXPECT_TRUE(s->scaledDone);
  EXPECT_EQ(s->pings, 1);
}

TEST_F(SequenceTest, DeactivationStopsSequencesForGoodWhileDisablingDoesNot) {
  s->startCoroutine(s->ticker());
  run(0.1);
  const int ticks = s->ticks;
  EXPECT_GT(ticks, 0);
  s->setEnabled(false);
  run(0.1);
  EXPECT_GT(s->ticks, ticks) << "disabling must not stop a sequence";
  s->setEnabled(true);
  s->object().setActive(false);
  // Taken after the deactivation, so any tick beyond this number would mean that the sequence had
  // gone on or come back.
  const int atDeactivation = s->ticks;
  run(0.1);
  s->object().setActive(true);
  run(0.1);
  EXPECT_EQ(s->ticks, atDeactivation) << "sequences do not resume on reactivation";
}

TEST_F(SequenceTest, StartingOnAnInactiveObjectIsRefusedAndLogged) {
  s->object().setActive(false);
  EXPECT_FALSE(s->startCoroutine(s->ticker()));
  EXPECT_TRUE(engine.log().contains("Coroutine couldn't be started"));
}

TEST_F(SequenceTest, NestedSequencesRunInsideTheirParent) {
  s->startCoroutine(s->parent());
  // Starting runs the body at once up to its first wait, so "before" is there without a tick.
  EXPECT_EQ(s->trail, (std::vector<std::string>{"before"}));
  run(0.6);
  EXPECT_EQ(s->trail, (std::vector<std::string>{"before", "child", "after"}));
}

TEST_F(SequenceTest, StopOneAndStopAll) {
  auto one = s->startCoroutine(s->ticker());
  s->startCoroutine(s->waitScaled(0.05f));
  s->stopCoroutine(one);
  run(0.1);
  // Stopped before any frame, the ticker never counted, while the other sequence on the same
  // component ran to its end.
  EXPECT_EQ(s->ticks, 0);
  EXPECT_TRUE(s->scaledDone);
  s->startCoroutine(s->ticker());
  s->stopAllCoroutines();
  run(0.1);
  EXPECT_EQ(s->ticks, 0);
  EXPECT_EQ(engine.coroutines().running(), 0u);
}

TEST_F(SequenceTest, AnExceptionInASequenceIsLoggedAndEndsOnlyThatSequence) {
  s->startCoroutine(s->thrower());
  s->startCoroutine(s->ticker());
  run(0.1);
  EXPECT_TRUE(engine.log().has("Exception in Sequencer.coroutine on 'S': bad step"));
  // Six frames were run, so more than three ticks show that the ticker went on after the other
  // sequence failed in the first of them.
  EXPECT_GT(s->ticks, 3);
}

TEST_F(SequenceTest, EndOfFrameWaitsResumeInTheSameFrame) {
  s->startCoroutine(s->endOfFrame());
  const auto frame = engine.time().frameCount();
  engine.tick(kFrame);
  // The count was read before the tick, so the frame under test is that number plus one; resuming
  // a frame late would give plus two.
  EXPECT_EQ(s->trail, (std::vector<std::string>{"end of frame " + std::to_string(frame + 1)}));
}

TEST_F(SequenceTest, DestroyedOwnersTakeTheirSequencesAndCallsWithThem) {
  s->startCoroutine(s->ticker());
  s->invokeRepeating("Ping", 0, 0.1f);
  engine.destroy(s->object());
  // The destruction takes effect in this frame. Both schedulers must be empty afterwards, or they
  // would hold work for an owner that no longer exists.
  engine.tick(kFrame);
  EXPECT_EQ(engine.coroutines().running(), 0u);
  EXPECT_EQ(engine.invokes().size(), 0u);
}

TEST_F(SequenceTest, DelayedAndRepeatingCallsFireRepeatAndCancel) {
  s->invoke("Ping", 0.5f);
  EXPECT_TRUE(s->isInvoking("Ping"));
  run(0.45);
  EXPECT_EQ(s->pings, 0);
  // Together with the 27 frames before, this makes 33 frames or 0.55 s, just past the 0.5 s delay.
  run(0.1);
  EXPECT_EQ(s->pings, 1);
  EXPECT_FALSE(s->isInvoking("Ping"));

  s->invokeRepeating("Ping", 0.1f, 0.25f);
  run(1.0);  // at 0.1, 0.35, 0.6, 0.85
  // One call is left from the single invoke above and four come from the repeats; the next repeat
  // would be due at 1.1 s.
  EXPECT_EQ(s->pings, 5);
  s->cancelInvoke("Ping");
  run(1.0);
  EXPECT_EQ(s->pings, 5);
  EXPECT_FALSE(s->isInvoking());
}

TEST_F(SequenceTest, DelayedCallsGoOnWhileTheObjectIsInactive) {
  s->invoke("Ping", 0.1f);
  // Unlike coroutines, which end when their object is deactivated, a delayed call stays scheduled
  // and still fires.
  s->object().setActive(false);
  run(0.2);
  EXPECT_EQ(s->pings, 1);
}

TEST_F(SequenceTest, CallingAnUndeclaredOperationIsLogged) {
  s->invoke("Nope", 0);
  run(0.05);
  EXPECT_TRUE(engine.log().has("Trying to Invoke method: Sequencer.Nope couldn't be called."));
}

TEST_F(SequenceTest, MessagesReachDeclaringComponentsOfActiveObjects) {
  s->object().sendMessage("Count", Arg{3});
  EXPECT_EQ(s->counted, 3);
  // The quiet call has to come first: the log keeps its lines, so after the loud one below the
  // check for no message would fail.
  s->object().sendMessage("Missing", SendMessageOptions::DontRequireReceiver);
  EXPECT_FALSE(engine.log().contains("has no receiver"));
  s->object().sendMessage("Missing");
  EXPECT_TRUE(engine.log().has("SendMessage Missing has no receiver!"));
  s->object().setActive(false);
  s->object().sendMessage("Count", Arg{3});
  // Still 3 and not 6: an inactive object does not receive the message.
  EXPECT_EQ(s->counted, 3);
}

TEST(Time, FrameTimeIsCappedAndScaledWhileUnscaledTimeIgnoresTheScale) {
  Engine engine;
  engine.time().setTimeScale(0.5f);
  engine.tick(1.0);
  // The frame of 1 s is cut to 1/3 s and then halved by the scale, giving about 0.167 s. The cap
  // comes before the scale, as the unscaled value is capped too.
  EXPECT_NEAR(engine.time().deltaTime(), 1.0 / 3 * 0.5, 1e-6);
  EXPECT_NEAR(engine.time().unscaledDeltaTime(), 1.0 / 3, 1e-6);
  // Time since startup is not capped and counts the full second.
  EXPECT_NEAR(engine.time().realtimeSinceStartup(), 1.0, 1e-9);
}

class Stepper : public Component {
 public:
  void fixedUpdate() override { ++steps; }
  int steps = 0;
};

TEST(Time, FixedStepsFollowScaledTime) {
  Engine engine;
  auto& st = engine.createObject("F").addComponent<Stepper>();
  for (int i = 0; i < 60; ++i) engine.tick(kFrame);
  // 60 frames make one second and give 50 steps, so a step stands for 0.02 s and some frames have
  // none.
  EXPECT_EQ(st.steps, 50);
  engine.time().setTimeScale(0);
  for (int i = 0; i < 60; ++i) engine.tick(kFrame);
  // At scale 0 no scaled time builds up, so a further second of frames adds no step.
  EXPECT_EQ(st.steps, 50);
}

}  // namespace
}  // namespace sb
