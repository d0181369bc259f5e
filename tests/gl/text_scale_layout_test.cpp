// At a 200 % text scale and 1280 x 720, the screens this setting was built with keep every element apart
// and every text inside its own box, never smaller than at 100 %.
#include <gtest/gtest.h>

#include <cmath>

#include "gl/text_cache.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/harness/play_harness.h"
#include "platform/store/prefs.h"
#include "platform/ui/accessibility.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/controls_scene.h"

namespace {

// Lays out a scene at double text size and checks it by geometry, without drawing a frame. The
// graphics' screen rects are collected, boxes and texts separately, and compared in pairs; a pair
// where one object is an ancestor of the other is exempt, because a child normally lies on its
// parent. Each text is then measured with the real font cache to find the size it gets in its box.
// This walk up the parents does not count an object as its own ancestor.
bool isAncestor(const sb::Object& a, const sb::Object& b) {
  for (const sb::Object* p = b.parent(); p; p = p->parent())
    if (p == &a) return true;
  return false;
}

std::string pathOf(const sb::Object& o) { return o.path(); }

struct Shown {
  const sb::Object* object;
  sb::Rect rect;
};

/// Active graphics of the screen, leaving out full-screen backdrops (everything lies on them).
std::vector<Shown> shownGraphics(sb::Engine& e, bool texts) {
  std::vector<Shown> out;
  const sb::Rect screen{0, 0, e.screenWidth(), e.screenHeight()};
  auto add = [&](const sb::Graphic& g) {
    const sb::Rect r = g.screenRect();
    // One pixel of slack allows for rounding. Both dimensions must fill the screen, so a
    // full-width bar is still checked.
    if (r.width >= screen.width - 1 && r.height >= screen.height - 1) return;
    out.push_back({&g.object(), r});
  };
  if (texts) {
    // An empty text draws nothing, so its rect may lie over others.
    for (sb::Text* t : e.findObjectsOfType<sb::Text>())
      if (!t->text.empty()) add(*t);
  } else {
    for (sb::Image* i : e.findObjectsOfType<sb::Image>()) add(*i);
  }
  return out;
}

void expectApart(const std::vector<Shown>& shown, const char* what) {
  // Starting j at i + 1 compares each pair once and no element with itself.
  for (std::size_t i = 0; i < shown.size(); ++i)
    for (std::size_t j = i + 1; j < shown.size(); ++j) {
      const Shown &a = shown[i], &b = shown[j];
      if (isAncestor(*a.object, *b.object) || isAncestor(*b.object, *a.object)) continue;
      EXPECT_FALSE(a.rect.overlaps(b.rect))
          << what << " " << pathOf(*a.object) << " overlaps " << pathOf(*b.object);
    }
}

struct Screen {
  const char* scene;
  const char* press;  ///< a button that opens the page to check, or null
};

TEST(TextScale, TwoHundredPercentLeavesEveryElementApartAndEveryTextInItsBox) {
  // The font cache gets its own log, apart from the engines made below. One cache serves both
  // pages.
  sb::Log probeLog;
  gl::TextCache texts(probeLog);
  if (!texts.ok()) GTEST_SKIP() << "no font: " << probeLog.lines().size() << " log lines";
  const Screen screens[] = {{"Controls", nullptr}, {"Controls", "ControlsCanvas/OptionsTab"}};
  double grown = 0;
  int count = 0;
  for (const Screen& s : screens) {
    SCOPED_TRACE(std::string(s.scene) + (s.press ? std::string(" after ") + s.press : ""));
    sb::Engine e;
    // Set before the scene is opened, so the page is built with the large text already in force.
    e.prefs().setFloat(sb::kTextScaleKey, 2);
    e.scenes().setBuildList({{"Controls", game::buildControlsScene}});
    sb::PlayHarness play(e);
    e.scenes().switchNow(0);
    play.runFrames(1);
    if (s.press) {
      ASSERT_TRUE(play.click(s.press));
    }
    ASSERT_FLOAT_EQ(e.screenWidth(), 1280);
    expectApart(shownGraphics(e, false), "box");
    const auto shownTexts = shownGraphics(e, true);
    expectApart(shownTexts, "text");
    for (const Shown& t : shownTexts) {
      // Not checked for null: these entries were collected from Text components, so the object has
      // one.
      const sb::Text& text = *t.object->getComponent<sb::Text>();
      // Turns font units into screen pixels, the unit of the rect. The cast is needed because of()
      // takes a non-const object.
      const float unit = sb::RectTransform::of(const_cast<sb::Object&>(*t.object)).scaleFactor();
      const int base = static_cast<int>(std::lround(static_cast<float>(text.fontSize) * unit));
      const int asked =
          static_cast<int>(std::lround(static_cast<float>(text.fontSize) * unit * sb::textScale(text)));
      EXPECT_TRUE(text.bestFit) << pathOf(*t.object) << " would spill out of its box when scaled";
      // The size that fits the box when `asked` is wanted. With font size 20, unit 1 and scale 2,
      // base is 20 and asked 40; if the box allows 28, the text passes and adds 1.4 to the sum.
      const int drawn =
          texts.bestFit(text.text, asked, static_cast<int>(t.rect.width), static_cast<int>(t.rect.height));
      EXPECT_GE(drawn, base) << pathOf(*t.object) << " is drawn smaller than at 100 %";
      grown += static_cast<double>(drawn) / base;
      ++count;
    }
  }
  // A page without texts would pass every check above, and the mean below would divide by zero.
  ASSERT_GT(count, 0);
  std::cout << "texts checked: " << count << ", mean size at 200 %: " << std::lround(100 * grown / count)
            << " % of the 100 % size\n";
}

}  // namespace
