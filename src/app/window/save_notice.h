// The small notice a player gets when a save could not be written: shown a while, never in the way.
#pragma once

#include <optional>
#include <string>

namespace sb {
class SaveHealth;
}

namespace gl {
class UiRenderer;
}

namespace app::window {

/// Seconds (real time) the notice stays on screen.
inline constexpr double kSaveNoticeSeconds = 6.0;
/// Seconds at the end over which it fades out.
inline constexpr double kSaveNoticeFadeSeconds = 1.0;

/// Takes the run's one notice from the save health and says what to show when; it takes no input, so
/// the game under it plays on.
class SaveNotice {
 public:
  /// Picks up a new notice at real time `now` (seconds).
  void update(sb::SaveHealth& health, double now);
  /// The text on screen at `now`, if any.
  std::optional<std::string> shown(double now) const;
  /// 1 while fully shown, falling to 0 over the fade.
  float opacity(double now) const;

  /// Draws the notice as a dark strip near the bottom of a width x height screen.
  void draw(gl::UiRenderer& ui, double now, int width, int height) const;

 private:
  std::string text_;
  double since_ = -1;
};

}  // namespace app::window
