// Records what a player did as a play script: the input of every frame, written back so that a replay
// runs the very same frames.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/input.h"
#include "platform/math/vector.h"

namespace sb {

class Engine;

/// The words a script uses for a touch's phase ("began", "moved", "stationary", "ended", "canceled").
std::string_view touchPhaseName(TouchPhase phase);
std::optional<TouchPhase> touchPhaseFromName(std::string_view name);

/// Watches the engine's input after every frame. The script it writes uses the readable commands
/// (`key NAME SECONDS`, `click PATH`, `drag PATH X1 Y1 X2 Y2 SECONDS`, `wait SECONDS`) wherever they
/// give exactly the recorded frames, and the precise ones that run no frame (`press NAME`,
/// `release NAME`, `pointer X Y down|up`, `axis NAME VALUE|off`, `scroll X Y`, `touches ...`) with
/// `frames N` otherwise:
/// keys held together, a person's uneven drags, the pointer at the frame before a press.
class Recorder {
 public:
  explicit Recorder(Engine& engine);

  /// Call after every tick of the engine, whoever runs it.
  void afterFrame();
  /// A command that is not input (`set-key`, `focus lost`, `load NAME`, `type TEXT`, an expectation), issued
  /// before the next frame; `frames` is how many frames the command runs by itself when replayed.
  void note(std::string command, int frames = 0);
  /// Lines put at the top of the script, as comments (the seed to replay with).
  void addHeader(std::string comment) { header_.push_back(std::move(comment)); }

  int frameCount() const { return static_cast<int>(frames_.size()); }
  /// The whole recording as a play script.
  std::string script() const;

 private:
  struct Frame {
    std::array<bool, static_cast<std::size_t>(Key::Count)> keys{};
    std::vector<std::pair<std::string, float>> axes;  // held axes, sorted by name
    Vector2 pointer;
    Vector2 scroll;
    std::vector<Touch> touches;
    bool down = false;
    // While the pointer is up, for the press that may follow, and on the frame it goes down:
    std::string button;  // (up only) a button centred on the pointer that a press there would reach
    std::string uiPath;  // what a drag from here would move, else the topmost UI object; empty: no UI
  };
  struct Note {
    std::string command;
    int frames = 0;
  };
  class Writer;

  const Frame& at(int f) const;
  /// Keys, held axes or the wheel differ from the frame before.
  bool otherInputChanged(int f) const;
  bool hasNotes(int f) const { return notes_.count(f) > 0; }

  Engine& engine_;
  std::vector<std::string> header_;
  std::vector<Frame> frames_;
  std::map<int, std::vector<Note>> notes_;  // by the frame they come before
  Frame initial_;
};

}  // namespace sb
