// Figures: their parts are objects an animator can pose, each clip looks like itself, people differ; the stop
// arm.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string_view>
#include <vector>

#include "art/figure_model.h"
#include "art/figure_pose.h"
#include "art/stop_arm_swing.h"
#include "platform/anim/animator.h"
#include "platform/core/builder.h"
#include "platform/core/engine.h"
#include "platform/harness/play_harness.h"
#include "platform/render/renderer.h"

namespace {

using art::FigureClip;

// Follows a figure from names to motion: animator state names become clips, clips sampled at a
// time become limb directions, and a built figure stepped by the play harness shows those poses on
// its parts' transforms. The figure and stop arm tests change something, run frames and only then
// read the result, because the components do their work during a frame. The variety test needs no
// engine and only compares definitions made from consecutive numbers.
struct StateCase {
  const char* state;
  FigureClip fallback, clip;
};

class ClipForState : public ::testing::TestWithParam<StateCase> {};

TEST_P(ClipForState, NamesTheClip) {
  EXPECT_EQ(art::clipForState(GetParam().state, GetParam().fallback), GetParam().clip);
}

// Rows whose fallback equals the expected clip show when it is used: "Closed" names no clip, so
// Sit stays Sit. "Idle" also yields to the fallback, which is why Idle with Wave gives Wave, while
// "Walk" overrides it.
INSTANTIATE_TEST_SUITE_P(States, ClipForState,
                         ::testing::Values(StateCase{"Walk", FigureClip::Idle, FigureClip::Walk},
                                           StateCase{"Idle", FigureClip::Idle, FigureClip::Idle},
                                           StateCase{"Idle", FigureClip::Wave, FigureClip::Wave},
                                           StateCase{"Sit", FigureClip::Idle, FigureClip::Sit},
                                           StateCase{"Wave", FigureClip::Idle, FigureClip::Wave},
                                           StateCase{"Drive Car", FigureClip::Idle, FigureClip::Climb},
                                           StateCase{"Climb", FigureClip::Idle, FigureClip::Climb},
                                           StateCase{"Closed", FigureClip::Sit, FigureClip::Sit}));

TEST(Clips, EachPoseLooksLikeItsName) {
  const auto idle = art::poseAt(FigureClip::Idle, 0.3f);
  // Limbs are read as directions with y up, so a y near -1 means straight down.
  for (int s = 0; s < 2; ++s) EXPECT_LT(idle.thigh[s].y, -0.99f) << "standing legs hang straight";

  const auto walk = art::poseAt(FigureClip::Walk, 0.25f);
  // The product is negative only when the thighs point to opposite sides in z, whichever leg
  // leads; 0.4 and -0.4 give -0.16, which passes.
  EXPECT_LT(walk.thigh[0].z * walk.thigh[1].z, -0.1f) << "one leg forward, the other back";
  EXPECT_LT(walk.arm[0].z * walk.thigh[0].z, 0) << "each arm swings against its leg";

  const auto sit = art::poseAt(FigureClip::Sit, 0);
  for (int s = 0; s < 2; ++s) {
    EXPECT_GT(sit.thigh[s].z, 0.9f) << "thighs forward on the seat";
    EXPECT_LT(sit.shin[s].y, -0.9f) << "shins down to the floor";
  }
  EXPECT_NEAR(sit.drop, 0.45f, 0.05f);

  const auto wave = art::poseAt(FigureClip::Wave, 0.4f);
  EXPECT_GT(wave.arm[1].y, 0.5f) << "the right hand is up";
  EXPECT_LT(wave.arm[0].y, -0.9f);

  float highKnee = 0;
  // Both legs are sampled across the clip and the highest value kept, so the check does not depend
  // on which leg steps first or when.
  for (float t = 0; t < 1; t += 0.05f)
    for (int s = 0; s < 2; ++s) highKnee = std::max(highKnee, art::poseAt(FigureClip::Climb, t).thigh[s].z);
  EXPECT_GT(highKnee, 0.8f) << "a knee comes up for the step";
}

TEST(Figure, PartsAreChildObjectsThatTheAnimatorPoses) {
  sb::Engine engine;
  sb::PlayHarness play(engine);
  auto person = sb::build::object(engine, "Person");
  auto def = std::make_shared<sb::AnimatorControllerDef>();
  sb::AnimatorLayerDef layer;
  layer.states = {{"Idle", 1, true, 1}, {"Walk", 1, true, 1}, {"Drive Car", 1.2f, false, 1}};
  def->layers = {layer};
  auto& animator = person.add<sb::Animator>();
  animator.setController(def);
  art::createFigure(engine, person, art::variedFigure(3), nullptr);
  for (const char* path :
       {"Figure/Body", "Figure/Body/Head", "Figure/Body/Head/Hair", "Figure/Body/ArmL", "Figure/Body/ArmR",
        "Figure/LegL", "Figure/LegR", "Figure/LegL/ShinL", "Figure/LegR/ShinR"}) {
    sb::Object* part = person->findChild(path);
    ASSERT_NE(part, nullptr) << path;
    EXPECT_NE(part->getComponent<sb::MeshRenderer>(), nullptr) << path;
  }
  play.runFrames(30);
  // The pose component sits on the Figure child, while the animator that drives it sits on the
  // person above.
  auto* pose = person->findChild("Figure")->getComponent<art::FigurePose>();
  ASSERT_NE(pose, nullptr);
  EXPECT_EQ(pose->clip(), FigureClip::Idle);
  // Standing, the shoes rest on the ground.
  float lowest = 1e9f;
  // The shoes are measured through the shins' renderers, and the lower of the two must be within 8
  // cm of the ground.
  for (const char* shin : {"Figure/LegL/ShinL", "Figure/LegR/ShinR"})
    lowest = std::min(lowest, person->findChild(shin)->getComponent<sb::MeshRenderer>()->bounds().min().y);
  EXPECT_NEAR(lowest, 0, 0.08f);

  animator.play("Walk");
  play.runFrames(15);
  EXPECT_EQ(pose->clip(), FigureClip::Walk);
  const sb::Quaternion left = person->findChild("Figure/LegL")->transform().localRotation();
  const sb::Quaternion right = person->findChild("Figure/LegR")->transform().localRotation();
  // The dot of two unit quaternions is the cosine of half the angle between them, so below 0.995
  // means more than about 11 degrees apart. The absolute value is needed because q and -q are the
  // same rotation.
  EXPECT_LT(std::fabs(sb::dot(left, right)), 0.995f) << "walking legs move apart";

  // Boarding: the climb plays once, then the passenger sits.
  animator.play("Drive Car");
  // The two frame counts must lie on either side of the climb's length: after 30 the clip is still
  // running, after 60 more it is over.
  play.runFrames(30);
  EXPECT_EQ(pose->clip(), FigureClip::Climb);
  play.runFrames(60);
  EXPECT_EQ(pose->clip(), FigureClip::Sit);
}

// A seated figure eases onto its pose and then stops rewriting it; anything that moves a part, or a clip that
// moves, must bring the easing back at once.
TEST(Figure, ASettledSeatFollowsEveryChangeOfItsParts) {
  struct Case {
    const char* what;
    std::function<void(sb::Object& figure, art::FigurePose& pose)> disturb;
  };
  const sb::Quaternion tipped = sb::Quaternion::euler(30, 10, 0);
  const std::vector<Case> cases = {
      {"head turned by hand", [&](sb::Object& f, art::FigurePose&) { f.findChild("Body/Head")->transform().setLocalRotation(tipped); }},
      {"body moved by hand", [&](sb::Object& f, art::FigurePose&) { f.findChild("Body")->transform().setLocalPosition({0, 3, 0}); }},
      {"shin bent by hand", [&](sb::Object& f, art::FigurePose&) { f.findChild("LegL/ShinL")->transform().setLocalRotation(tipped); }},
      {"clip changed to one that moves", [&](sb::Object&, art::FigurePose& p) { p.fallback = FigureClip::Idle; }},
  };
  for (const Case& c : cases) {
    sb::Engine engine;
    sb::PlayHarness play(engine);
    auto person = sb::build::object(engine, "Person");
    art::FigureDef look = art::variedFigure(5);
    // This person has no animator, so the idle clip is what seats the figure; the last case
    // unseats it through the pose's fallback.
    look.idleClip = FigureClip::Sit;
    art::createFigure(engine, person, look, nullptr);
    sb::Object& figure = *person->findChild("Figure");
    auto* pose = figure.getComponent<art::FigurePose>();
    ASSERT_NE(pose, nullptr);
    play.runFrames(600);  // long enough to have settled bit for bit
    // A transform's version shows whether it was written to. If it still changed here, the figure
    // would not be at rest, and the disturbances below would not test waking it up.
    const std::uint64_t quietSince = figure.findChild("Body/Head")->transform().version();
    play.runFrames(1);
    ASSERT_EQ(figure.findChild("Body/Head")->transform().version(), quietSince) << "the seat never settled";
    const std::vector<const char*> parts = {"Body", "Body/Head", "Body/ArmL", "Body/ArmR", "LegL", "LegR", "LegL/ShinL", "LegR/ShinR"};
    auto snapshot = [&] {
      std::vector<std::pair<sb::Quaternion, sb::Vector3>> out;
      for (const char* p : parts)
        out.push_back({figure.findChild(p)->transform().localRotation(), figure.findChild(p)->transform().localPosition()});
      return out;
    };
    const auto settled = snapshot();
    c.disturb(figure, *pose);
    // Taken before the next frame runs, so it holds what the hand left and not what the pose has
    // already made of it.
    const auto disturbed = snapshot();
    play.runFrames(1);
    const auto next = snapshot();
    // Changing the clip touches no part by itself, so `disturbed` equals `settled` and the loop
    // below would skip every part. This case therefore only asks that something moved within one
    // frame.
    if (std::string_view(c.what) == "clip changed to one that moves") {
      EXPECT_NE(next, settled) << c.what;
      continue;
    }
    // Moved parts ease back from where the hand left them; the body's rest position returns outright.
    for (std::size_t i = 0; i < parts.size(); ++i) {
      // Only parts the hand changed are judged. The values are local, so moving the body leaves
      // those of its head and arms equal.
      if (disturbed[i] == settled[i]) continue;
      if (disturbed[i].second != settled[i].second) {
        EXPECT_EQ(next[i].second, settled[i].second) << c.what << ": " << parts[i];
        continue;
      }
      EXPECT_NE(next[i].first, disturbed[i].first) << c.what << ": " << parts[i] << " was left as the hand set it";
      // A larger absolute dot means a smaller angle, so one frame must bring the part nearer to
      // its seat without having to reach it.
      EXPECT_GT(std::fabs(sb::dot(next[i].first, settled[i].first)), std::fabs(sb::dot(disturbed[i].first, settled[i].first)))
          << c.what << ": " << parts[i] << " eases back towards its seat";
    }
  }
}

TEST(Figure, PeopleDifferInSkinClothesHairAndHeight) {
  std::set<std::string> skins, shirts, hair;
  std::set<int> styles;
  // The starting values lie outside the range of human heights, so the first figure replaces both.
  float shortest = 9, tallest = 0;
  for (std::uint32_t n = 0; n < 24; ++n) {
    const art::FigureDef d = art::variedFigure(n);
    skins.insert(d.skin.toHex());
    shirts.insert(d.shirt.toHex());
    hair.insert(d.hair.toHex());
    styles.insert(static_cast<int>(d.hairStyle));
    shortest = std::min(shortest, d.height);
    tallest = std::max(tallest, d.height);
    EXPECT_EQ(art::variedFigure(n).shirt, d.shirt) << "the same number gives the same person";
  }
  EXPECT_GE(skins.size(), 4u);
  EXPECT_GE(shirts.size(), 5u);
  EXPECT_GE(hair.size(), 3u);
  EXPECT_GE(styles.size(), 3u);
  EXPECT_GT(tallest - shortest, 0.1f);
}

TEST(StopArm, SwingsOutAsTheDoorOpensAndFoldsAsItShuts) {
  sb::Engine engine;
  sb::PlayHarness play(engine);
  auto door = sb::build::object(engine, "Door");
  auto arm = sb::build::object(engine, "StopArm");
  auto& swing = arm.add<art::StopArmSwing>();
  swing.door = &door.object();
  // The expected value is the door's x divided by 45 and capped at 1: 20 gives 0.444, which is 40
  // degrees of the full 90, and 90 gives the same as 45. The list comes back down to show that the
  // arm follows the door both ways.
  const struct {
    float doorX, out;
  } steps[] = {{0, 0}, {20, 20.f / 45}, {45, 1}, {90, 1}, {10, 10.f / 45}, {0, 0}};
  for (const auto& s : steps) {
    door->transform().setLocalPosition({s.doorX, 0, 0});
    play.runFrames(1);
    EXPECT_NEAR(swing.out(), s.out, 1e-4f) << "door at " << s.doorX;
    EXPECT_NEAR(arm->transform().localEulerAngles().y, 90 * s.out, 0.05f);
  }
}

}  // namespace
