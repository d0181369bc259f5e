// A tool button of the wash.
#include "carwash/button_select_tool.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/anim/animator.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/ui/image.h"

// Keeps a count of lit stars and repaints the star images when it changes and once at the start.
// The glow is separate: update reads the animator's state and writes the button's own colour each
// frame, so a colour set elsewhere is overwritten.
void ButtonSelectTool::start() { showStars(); }

void ButtonSelectTool::update() {
  // The glow state brightens and dims the button so the eye finds it.
  auto* anim = getComponent<sb::Animator>();
  auto* image = getComponent<sb::Image>();
  if (!anim || !image) return;
  const bool glowing = anim->getCurrentAnimatorStateInfo(0).isName("Glow");
  // Swings between 0.5 and 1 about every 0.7 s; unscaled time keeps it going while the game's time
  // is stopped.
  const float pulse = glowing ? 0.75f + 0.25f * std::cos(static_cast<float>(time().unscaledTime()) * 9.f) : 1.f;
  image->color = {pulse, pulse, glowing ? 0.55f : 1.f, 1};
}

void ButtonSelectTool::AddStar(int n) {
  stars_ = std::clamp(n, 0, 5);
  showStars();
}

void ButtonSelectTool::ResetAllStars() {
  stars_ = 0;
  showStars();
}

void ButtonSelectTool::showStars() {
  for (int i = 1; i <= 5; ++i)
    if (sb::Object* star = object().findChild("Stars/Star" + std::to_string(i)))
      if (auto* image = star->getComponent<sb::Image>())
        image->color = i <= stars_ ? sb::Color{1, 0.85f, 0.1f, 1} : sb::Color{0.25f, 0.25f, 0.25f, 0.6f};
}
