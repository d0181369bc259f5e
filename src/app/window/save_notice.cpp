// The save-failure notice: a strip of text near the bottom of the screen that fades after a few seconds.
#include "app/window/save_notice.h"

#include <algorithm>

#include "gl/ui_renderer.h"
#include "platform/store/save_health.h"

namespace app::window {

namespace {
/// Strip height and text size as fractions of the screen height.
constexpr float kStripFraction = 0.07f, kTextFraction = 0.032f;
/// Strip width as a fraction of the screen width.
constexpr float kWidthFraction = 0.8f;
}  // namespace

void SaveNotice::update(sb::SaveHealth& health, double now) {
  if (auto notice = health.takeNotice()) {
    text_ = std::move(*notice);
    since_ = now;
  }
}

std::optional<std::string> SaveNotice::shown(double now) const {
  if (since_ < 0 || now < since_ || now >= since_ + kSaveNoticeSeconds) return std::nullopt;
  return text_;
}

float SaveNotice::opacity(double now) const {
  if (!shown(now)) return 0;
  const double left = since_ + kSaveNoticeSeconds - now;
  return static_cast<float>(std::clamp(left / kSaveNoticeFadeSeconds, 0.0, 1.0));
}

void SaveNotice::draw(gl::UiRenderer& ui, double now, int width, int height) const {
  const auto text = shown(now);
  if (!text) return;
  const float w = static_cast<float>(width), h = static_cast<float>(height), a = opacity(now);
  const sb::Rect strip{w * (1 - kWidthFraction) / 2, h * 0.06f, w * kWidthFraction, h * kStripFraction};
  ui.rect(strip, sb::Color{0.45f, 0.08f, 0.05f, 0.9f * a});
  ui.text(*text, strip, static_cast<int>(h * kTextFraction), sb::TextAnchor::MiddleCenter, sb::Color{1, 1, 1, a});
}

}  // namespace app::window
