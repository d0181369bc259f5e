// The level list as a player sees it: one number per button, the current level whole, the mouse wheel.
#include <gtest/gtest.h>

#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "screens/screen_game.h"
#include "state/level_manger.h"

namespace {

using screens_test::GameRun;

// These tests check the LevelSelection list by what is visible and where it lies on the screen.
// The parameterised test uses two runs on one folder: the first stores how many levels are open,
// the second must show that record. The wheel test stays in one run on a fresh folder and feeds
// pointer and scroll input frame by frame. Both compare screen rectangles of buttons with that of
// the list.
constexpr int kLevels = 9;
const std::string kList = "LevelCanvas/LevelList";

std::string button(int n) { return kList + "/Content/" + std::to_string(n); }

/// A day-mode record with levels 1 to `unlocked` open, written through the store as a finished level does.
void keepUnlocked(const std::filesystem::path& folder, int unlocked) {
  // This run is local, so its engine shuts down on return, before the test starts its own run on
  // the same folder.
  GameRun setup(folder);
  setup.open("LevelSelection");
  LevelManger& store = *LevelManger::ins;
  // Indices start at 0 and button numbers at 1: with unlocked = 4, entries 0 to 3 become true and
  // buttons 1 to 4 are open.
  for (int i = 0; i < kLevels; ++i) store.Levels[static_cast<std::size_t>(i)] = i < unlocked;
  store.Save();
}

// Edges may touch: a button flush with the list's border still counts as inside.
bool whollyInside(const sb::Rect& inner, const sb::Rect& outer) {
  return inner.xMin() >= outer.xMin() && inner.xMax() <= outer.xMax() && inner.yMin() >= outer.yMin() &&
         inner.yMax() <= outer.yMax();
}

struct LevelList : ::testing::TestWithParam<int> {};

TEST_P(LevelList, ShowsEachNumberOnceAndOpensWithTheCurrentLevelWhole) {
  const int unlocked = GetParam();
  sb::test::TempFolder folder;
  keepUnlocked(folder.path(), unlocked);
  GameRun game(folder.path());
  game.open("LevelSelection");
  for (int n = 1; n <= kLevels; ++n) {
    SCOPED_TRACE(n);
    const bool open = game.play.shown(button(n) + "/LevelNo");
    const bool locked = game.play.shown(button(n) + "/Lock/LockedNo");
    EXPECT_NE(open, locked) << "exactly one number";
    EXPECT_EQ(open, n <= unlocked);
    EXPECT_EQ(game.play.text(button(n) + (open ? "/LevelNo" : "/Lock/LockedNo")), std::to_string(n));
  }
  const sb::Rect view = sb::RectTransform::of(*game.engine.find(kList)).screenRect();
  // The highest open level is the current one, so 9 needs the list near its far end and 1 needs it
  // at the start.
  EXPECT_TRUE(whollyInside(sb::RectTransform::of(*game.engine.find(button(unlocked))).screenRect(), view));
}

INSTANTIATE_TEST_SUITE_P(Unlocked, LevelList, ::testing::Values(1, 4, 9));

TEST(LevelListWheel, ScrollsWhileThePointerIsOverTheListAndStopsAtItsEnds) {
  sb::test::TempFolder folder;
  GameRun game(folder.path());
  game.open("LevelSelection");
  auto& scroll = *game.engine.find(kList)->getComponent<sb::ScrollRect>();
  const sb::Rect view = sb::RectTransform::of(scroll.object()).screenRect();
  // The pointer is placed before the scroll is added, and one frame then handles both; the result
  // is the position after that frame, from 0 at level 1 to 1 at the last level.
  auto wheel = [&](sb::Vector2 at, float notches) {
    game.engine.input().setPointerPosition(at);
    game.engine.input().addScroll({0, notches});
    game.play.runFrames(1);
    return scroll.horizontalNormalizedPosition();
  };
  const float opened = scroll.horizontalNormalizedPosition();
  ASSERT_GT(opened, 0.5f) << "a fresh install opens at its last level";

  // The point is 20 past the right edge but at the list's own height, so only its horizontal
  // position puts it outside.
  EXPECT_FLOAT_EQ(wheel({view.xMax() + 20, view.center().y}, 3), opened) << "beside the list nothing moves";
  const float up = wheel(view.center(), 3);
  EXPECT_LT(up, opened) << "wheel up goes towards level 1";
  EXPECT_GT(wheel(view.center(), -1), up);
  // A hundred notches would run far past the start, so a result of exactly 0 shows the limit at
  // work; the opposite turn below does the same for 1.
  EXPECT_FLOAT_EQ(wheel(view.center(), 100), 0) << "clamped at the start";
  EXPECT_TRUE(whollyInside(sb::RectTransform::of(*game.engine.find(button(1))).screenRect(), view));
  EXPECT_FLOAT_EQ(wheel(view.center(), -100), 1) << "clamped at the end";
  EXPECT_TRUE(whollyInside(sb::RectTransform::of(*game.engine.find(button(kLevels))).screenRect(), view));
}

}  // namespace
