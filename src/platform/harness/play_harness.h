// The play harness: drives an engine at a fixed 60 Hz the way a player would (pointer presses, keys,
// drags) and reads back what is shown, for tests and the headless runner.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/input.h"
#include "platform/math/vector.h"

namespace sb {

class Engine;
class Object;

class PlayHarness {
 public:
  /// Seconds per frame.
  static constexpr double kFrameSeconds = 1.0 / 60;

  explicit PlayHarness(Engine& engine);

  /// Frames in `seconds`, rounded up (small float noise does not add a frame); 0 for negative or NaN.
  static int framesIn(double seconds);

  void runFrames(int n);
  /// As many whole frames as fit (rounded up); negative or NaN runs none.
  void runSeconds(double seconds);

  /// Presses the button at `path` through the real pointer path (move, down, up at its centre, one
  /// frame each). False, with a log line, when it is not found, not shown, covered at its centre, not
  /// pressable, or the click did not reach it.
  bool press(std::string_view path);
  /// Clicks any UI object (a toggle, an input field): its centre must show the object or a child of it.
  bool click(std::string_view path);
  /// Clicks a screen point; false, with a log line, when nothing lies there.
  bool clickAt(Vector2 screen);

  /// Holds a key for the frames of `seconds`, then releases it and runs one more frame.
  void holdKey(Key key, double seconds);
  void setKey(Key key, bool held);
  void holdAxis(const std::string& name, float value);
  void releaseAxis(const std::string& name);
  /// Presses at `from`, moves in a straight line to `to` over `seconds`, releases. False, with a log
  /// line, when nothing lies at `from`.
  bool drag(Vector2 from, Vector2 to, double seconds);
  bool dragObject(std::string_view path, Vector2 toScreen, double seconds);
  /// Text for the focused input field.
  void typeText(std::string_view text);

  /// The text of a label or input field at `path`; nothing when there is no such active object.
  std::optional<std::string> text(std::string_view path) const;
  /// Active in the hierarchy and not under a zero-alpha canvas group.
  bool shown(std::string_view path) const;
  std::string sceneName() const;
  /// Runs frames until the active scene has that name; false, with a log line, after `maxSeconds`.
  bool waitForScene(std::string_view name, double maxSeconds);
  /// The centre of the object's screen rectangle, or of its world position through `worldToScreen`;
  /// (-1, -1), with a log line, when it has neither.
  Vector2 screenCentreOf(std::string_view path) const;

  /// Where a world object appears on screen; set by whoever knows the camera.
  std::function<std::optional<Vector2>(const Object&)> worldToScreen;
  /// Called after every frame the harness runs (a recording listens here).
  std::function<void()> afterFrame;

 private:
  bool fail(std::string_view action, std::string_view path, std::string_view why) const;
  std::optional<Vector2> centreOf(const Object& o) const;
  void tap(Vector2 screen);
  Engine& engine_;
};

}  // namespace sb
