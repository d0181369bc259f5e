// The leaf blower and the shears on the real scene: one pile per test, the lowest first; a cut and its fall.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "carwash/blower_shears.h"
#include "carwash/wash_find.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "wash_game.h"

namespace {

using wash_test::WashGame;

// A draw that keeps the leaves and the branches on the first vehicle.
std::uint64_t keepingBoth() {
  // The seed search runs once, on the first call, and later fixtures reuse its result. The
  // predicate accepts only a removal list that holds neither "01" nor "02".
  static const std::uint64_t seed = wash_test::seedWhere(0, [](const std::string& removed) {
    return removed.find("01") == std::string::npos && removed.find("02") == std::string::npos;
  });
  return seed;
}

// The game is built as a member, before SetUp runs, with the seed found for vehicle 0. A seed of 0
// counts as a failed search and stops the test before its body.
struct BlowerShearsFixture : ::testing::Test {
  WashGame game{0, keepingBoth()};
  void SetUp() override {
    ASSERT_NE(keepingBoth(), 0u);
    game.skipIntroduction();
  }
  // Projects a world point through the main camera and drops the depth, because the shears take
  // the finger as screen x and y.
  sb::Vector2 screen(sb::Vector3 world) {
    const sb::Vector3 s = sb::Camera::main(game.engine)->worldToScreenPoint(world);
    return {s.x, s.y};
  }
};

// Works out from the positions which piles are in reach, then calls the blower's test by hand, so
// each call can be checked against exactly one more pile.
TEST_F(BlowerShearsFixture, EachTestBlowsTheLowestPileInReachAndOnlyOne) {
  game.flow().CleanLeaves();
  game.play.runFrames(2);
  auto& blower = *game.flow().LeafBlower->getComponent<LeafBlower>();
  ASSERT_TRUE(blower.psLeaves[2] && blower.target);
  // The blow point on pile 3.
  const sb::Vector3 nozzle = blower.target->transform().position() - blower.transform().position();
  // `nozzle` is the offset from the blower's origin to its blow point. Taking it off the pile's
  // position puts the blow point, not the origin, on the pile: with an offset of 2 and a pile at x
  // = 5, the blower goes to x = 3.
  blower.transform().setPosition(blower.psLeaves[2]->transform().position() - nozzle);
  const sb::Vector3 blow = blower.target->transform().position();
  std::vector<std::size_t> inReach;
  for (std::size_t i = 0; i < 5; ++i) {
    const sb::Vector3 p = blower.psLeaves[i]->transform().position();
    // Reach is measured in x and y only, so a difference in depth does not count. Indices are
    // collected in rising order, which is the order the piles must go in.
    if (std::hypot(p.x - blow.x, p.y - blow.y) < blower.blowReach) inReach.push_back(i);
  }
  ASSERT_FALSE(inReach.empty());

  blower.TestClean();
  EXPECT_EQ(game.flow().starsCleanLeaves, 0) << "no finger on the blower";
  blower.bDrag = true;
  for (std::size_t n = 0; n < inReach.size(); ++n) {
    blower.TestClean();
    EXPECT_EQ(game.flow().starsCleanLeaves, static_cast<int>(n + 1));
    for (std::size_t i = 0; i < 5; ++i) {
      // The first n + 1 entries of `inReach` must be gone and the rest untouched. With {1, 2, 3}
      // and n = 1, piles 1 and 2 are gone; `bLeaves` stays true for 0, 3 and 4.
      const bool gone = std::find(inReach.begin(), inReach.begin() + static_cast<long>(n + 1), i) != inReach.begin() + static_cast<long>(n + 1);
      EXPECT_EQ(blower.bLeaves[i], !gone) << "pile " << i + 1 << " after test " << n + 1;
    }
  }
  blower.TestClean();
  EXPECT_EQ(game.flow().starsCleanLeaves, static_cast<int>(inReach.size())) << "nothing left in reach";
  // A blown pile is not removed at once, so the object is looked up after 1.6 s. Object names
  // count from 1, the indices from 0.
  game.runSeconds(1.6);
  EXPECT_FALSE(wash::car(game.engine)->findChild("Leaves/Leaves" + std::to_string(inReach[0] + 1)));
}

TEST_F(BlowerShearsFixture, TheShearsCutABranchAndFollowTheFingerAgainAfterwards) {
  game.flow().CutBranches();
  game.play.runFrames(2);
  auto& shears = *game.flow().Shears->getComponent<Shears>();
  sb::Object& branch = *wash::car(game.engine)->findChild("Branches/branch1");
  // The finger is placed at the branch plus `offPos`, added in world space before the projection.
  // The fields are written directly, so no pointer input is involved.
  const sb::Vector2 finger = screen(branch.transform().position() + shears.offPos);
  shears.x = finger.x;
  shears.y = finger.y;
  shears.bDrag = true;
  // The start of a cut shows as dragging being switched off.
  ASSERT_TRUE(game.runUntil([&] { return !shears.bEnableDrag; }, 3));
  EXPECT_FALSE(shears.bEnableCut);
  // The finger lifts: the cut goes on, and nothing more is cut.
  shears.bDrag = false;
  game.runSeconds(0.9);
  EXPECT_EQ(game.flow().starsCleanBranches, 1);
  int cut = 0;
  for (sb::Object* b : wash::car(game.engine)->findChild("Branches")->children())
    if (b->getComponent<Branch>()->bCut) {
      ++cut;
      // The comma belongs to the searched text, so a name matches a whole entry. The four commas
      // counted below are the four branches still to cut.
      EXPECT_EQ(shears.BranchesToCut.find(b->name() + ","), std::string::npos);
    }
  EXPECT_EQ(cut, 1);
  EXPECT_EQ(std::count(shears.BranchesToCut.begin(), shears.BranchesToCut.end(), ','), 4);
  EXPECT_TRUE(shears.bEnableDrag && shears.bEnableCut);
}

TEST_F(BlowerShearsFixture, ACutBranchFallsByItsSidewaysSpeedAndIsGoneBelowTheStage) {
  game.flow().CutBranches();
  game.play.runFrames(2);
  for (float speedx : {0.f, -2.f, 1.f}) {
    sb::Object* o = nullptr;
    // Keeps the last child that is not cut yet, so each speed gets a branch of its own.
    for (sb::Object* b : wash::car(game.engine)->findChild("Branches")->children())
      if (!b->getComponent<Branch>()->bCut) o = b;
    ASSERT_TRUE(o);
    // The reference turns empty once the branch is destroyed, while the plain pointer would
    // dangle; after the fall only the reference is used.
    sb::Ref<sb::Object> ref(*o);
    auto& branch = *o->getComponent<Branch>();
    const sb::Vector3 from = o->transform().localPosition();
    branch.speedx = speedx;
    branch.bCut = true;
    game.runSeconds(0.5);
    ASSERT_TRUE(ref);
    const sb::Vector3 at = ref->transform().localPosition();
    // The two comparisons cover three cases: speed 0 leaves x exactly as it was, -2 makes it
    // smaller, and 1 fails both equal and smaller, so x has grown.
    EXPECT_EQ(at.x == from.x, speedx == 0) << speedx;
    EXPECT_EQ(at.x < from.x, speedx < 0) << speedx;
    game.runSeconds(4);
    EXPECT_FALSE(ref) << speedx;
  }
}

}  // namespace
