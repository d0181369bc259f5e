// Ad overlay: a dark panel with a countdown, a close button and a skip-to-end button.
#include "gl/ad_overlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "gl/ui_renderer.h"
#include "platform/sdk/ad_sdk.h"

namespace gl {

namespace {
/// Button and text sizes as fractions of the screen height.
constexpr float kButtonFraction = 0.09f, kTitleFraction = 0.08f, kSmallFraction = 0.04f;
constexpr sb::Color kPanel{0.05f, 0.05f, 0.08f, 0.94f};
constexpr sb::Color kButton{0.25f, 0.25f, 0.3f, 1};
}  // namespace

// Drawing and press handling both take their rectangles from here, so a button reacts where it is
// seen, provided both pass the same screen size. On a 1600 x 1000 screen b is 90 and m is 27:
// close starts at (1483, 883), top right, and skip at (1213, 27), bottom right.
AdOverlayLayout adOverlayLayout(int width, int height) {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const float b = h * kButtonFraction, m = b * 0.3f;
  AdOverlayLayout l;
  l.panel = {0, 0, w, h};
  l.close = {w - b - m, h - b - m, b, b};
  l.skip = {w - 4 * b - m, m, 4 * b, b};
  l.title = {0, h * 0.45f, w, h * 0.15f};
  l.countdown = {m, m, w / 2, b};
  return l;
}

// `now` must come from the same clock as the ad's shownAt, since the countdown is their
// difference.
void drawAdOverlay(UiRenderer& ui, const sb::AdSdk& ads, double now, int width, int height) {
  const auto& shown = ads.overlay();
  if (!shown) return;
  const AdOverlayLayout l = adOverlayLayout(width, height);
  const float h = static_cast<float>(height);
  ui.rect(l.panel, kPanel);
  const char* kind = shown->format == sb::AdFormat::Interstitial ? "Advertisement" : "Rewarded video";
  ui.text(kind, l.title, static_cast<int>(h * kTitleFraction), sb::TextAnchor::MiddleCenter, sb::Color::white());
  const double duration = ads.settings().adDurationSeconds;
  std::string count = "Close or skip to the end";
  // Rounding up keeps "1 s" on screen until the time is over, and max stops the count at 0. With a
  // duration of 5 and 3.2 seconds gone, 1.8 are left and the text says 2. A duration of 0 or less
  // shows no countdown.
  if (duration > 0)
    count = "Ends in " + std::to_string(static_cast<int>(std::ceil(std::max(0.0, duration - (now - shown->shownAt))))) + " s";
  ui.text(count, l.countdown, static_cast<int>(h * kSmallFraction), sb::TextAnchor::MiddleLeft, sb::Color::white());
  ui.rect(l.close, kButton);
  ui.text("X", l.close, static_cast<int>(h * kSmallFraction * 1.5f), sb::TextAnchor::MiddleCenter, sb::Color::white());
  ui.rect(l.skip, kButton);
  ui.text("Skip to end", l.skip, static_cast<int>(h * kSmallFraction), sb::TextAnchor::MiddleCenter, sb::Color::white());
}

AdPress pressAdOverlay(sb::AdSdk& ads, sb::Vector2 pointer, int width, int height) {
  if (!ads.overlay()) return AdPress::None;
  const AdOverlayLayout l = adOverlayLayout(width, height);
  if (l.close.contains(pointer)) {
    ads.closeAdEarly();
    return AdPress::Close;
  }
  if (l.skip.contains(pointer)) {
    ads.finishAd();
    return AdPress::Skip;
  }
  // The panel fills the screen, so a press that misses both buttons counts as a click on the ad,
  // with no test of its own.
  ads.clickAd();
  return AdPress::Click;
}

}  // namespace gl
