// Tweens: exact arrival at the duration, replacement, easing, delays, time scale and vanished targets.
#include <gtest/gtest.h>

#include "platform/anim/tween.h"
#include "platform/core/engine.h"

namespace sb {
namespace {

// The tween service is driven by engine ticks, and the object named "Camera" is a plain target
// without a camera component. The engine comes first because the other two members are taken from
// it.
struct TweenTest : ::testing::Test {
  Engine engine;
  Tween& tween = engine.service<Tween>();
  Object& camera = engine.createObject("Camera");
  // At 60 frames a second a tween of one second takes 60 calls, and the tests count their frames
  // on that basis.
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.tick(1.0 / 60);
  }
};

TEST_F(TweenTest, ReachesTheTargetExactlyAtItsDurationAndCompletesOnce) {
  const Vector3 target{3.3f, -1.7f, 12.9f};
  int completed = 0;
  tween.moveTo(camera, target, 1.5f).onComplete([&] { ++completed; });
  // 1.5 s are 90 frames. After 89 the tween must still be running, and the next frame must end it.
  frames(89);
  EXPECT_NE(camera.transform().position(), target);
  EXPECT_TRUE(tween.isTweening(camera));
  frames(1);
  // The comparison is exact, with no tolerance, so the last step has to land on the target itself
  // and not on a sum of rounded steps.
  EXPECT_EQ(camera.transform().position(), target);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(tween.isTweening(camera));
  frames(10);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, EveryEaseStartsAtZeroEndsAtOneAndOutBackOvershoots) {
  for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::OutBack}) {
    EXPECT_EQ(evaluateEase(e, 0), 0);
    EXPECT_EQ(evaluateEase(e, 1), 1);
  }
  // 0.7 lies before the end of the ease, yet the value is already above 1: the motion runs past
  // its target and comes back.
  EXPECT_GT(evaluateEase(Ease::OutBack, 0.7f), 1);
  EXPECT_LT(evaluateEase(Ease::InQuad, 0.5f), 0.5f);
  EXPECT_GT(evaluateEase(Ease::OutQuad, 0.5f), 0.5f);
}

TEST_F(TweenTest, ANewTweenOfTheSameKindReplacesTheOld) {
  int firstDone = 0, secondDone = 0;
  tween.moveTo(camera, {10, 0, 0}, 1).onComplete([&] { ++firstDone; });
  tween.rotateTo(camera, Quaternion::euler(0, 90, 0), 1);
  frames(30);
  const Vector3 halfway = camera.transform().position();
  // The second move starts at about x 5, halfway through the first. The replaced tween's
  // completion callback must not run, then or later.
  tween.moveTo(camera, {0, 10, 0}, 1).onComplete([&] { ++secondDone; });
  frames(60);
  EXPECT_EQ(camera.transform().position(), (Vector3{0, 10, 0}));
  EXPECT_EQ(firstDone, 0);
  EXPECT_EQ(secondDone, 1);
  EXPECT_NEAR(halfway.x, 5, 0.01f);
  // The rotation ran on its own channel, undisturbed.
  EXPECT_TRUE(approximately(camera.transform().rotation(), Quaternion::euler(0, 90, 0)));
}

TEST_F(TweenTest, DelayAndTimeScale) {
  camera.transform().setPosition({1, 0, 0});
  tween.moveTo(camera, {2, 0, 0}, 0.5f).setDelay(0.5f);
  frames(15);
  camera.transform().setPosition({0, 0, 0});  // moved before the tween begins: it starts from here
  // The 0.5 s delay is 30 frames, so 45 frames in all put the tween 15 frames into its 30. Halfway
  // from 0 to 2 is 1. A start taken when the tween was created, at x 1, would give 1.5.
  frames(30);
  EXPECT_NEAR(camera.transform().position().x, 1, 0.05f);
  frames(15);
  EXPECT_EQ(camera.transform().position().x, 2);

  engine.time().setTimeScale(0);
  // With the time scale at zero only the tween marked as unscaled may move, and it finishes in its
  // usual 30 frames.
  tween.scaleTo(camera, {2, 2, 2}, 0.5f);
  tween.moveLocalTo(camera, {5, 0, 0}, 0.5f).setUnscaledTime();
  frames(30);
  EXPECT_EQ(camera.transform().localScale(), Vector3::one()) << "scaled tweens wait out the pause";
  EXPECT_EQ(camera.transform().localPosition(), (Vector3{5, 0, 0}));
}

TEST_F(TweenTest, EulerTargetsTurnTheShorterWay) {
  camera.transform().setEulerAngles({0, 350, 0});
  // From 350 to 10 degrees the short way is 20 degrees through zero. Halfway the yaw is near 0 or
  // 360, so both sides are accepted. The long way would be near 180 at that point.
  tween.rotateTo(camera, Vector3{0, 10, 0}, 1);
  frames(30);
  const float yaw = camera.transform().eulerAngles().y;
  EXPECT_TRUE(yaw > 355 || yaw < 5) << yaw;
  frames(30);
  EXPECT_TRUE(approximately(camera.transform().rotation(), Quaternion::euler(0, 10, 0)));
}

TEST_F(TweenTest, DestroyedOrKilledTargetsEndSilently) {
  Object& doomed = engine.createObject("Doomed");
  int completed = 0;
  tween.moveTo(doomed, {1, 1, 1}, 0.5f).onComplete([&] { ++completed; });
  // The target goes while its tween is running: the tween must leave the active list without
  // calling its completion.
  engine.destroy(doomed);
  frames(60);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(tween.activeCount(), 0);

  TweenHandle h = tween.moveTo(camera, {1, 0, 0}, 1).onComplete([&] { ++completed; });
  frames(10);
  // Killing stops the object where it is, about a sixth of the way after 10 of 60 frames, and
  // doesn't jump to the target or report completion.
  tween.kill(camera);
  EXPECT_FALSE(h.isActive());
  frames(60);
  EXPECT_EQ(completed, 0);
  EXPECT_LT(camera.transform().position().x, 1);
}

TEST_F(TweenTest, CompletionMayChainTheNextTween) {
  // Each move lasts 15 frames, so 30 frames are just enough for both. The callback starts a move
  // on the same target while the first is finishing, and the new one must survive that.
  tween.moveTo(camera, {1, 0, 0}, 0.25f).onComplete([&] { tween.moveTo(camera, {1, 1, 0}, 0.25f); });
  frames(30);
  EXPECT_EQ(camera.transform().position(), (Vector3{1, 1, 0}));
}

}  // namespace
}  // namespace sb
