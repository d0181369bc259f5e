// Captions for signalling sounds: a line of text on screen while a watched source plays, when the player
// has asked for sound captions.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace sb {

class AudioSource;
class Text;

/// On an object that stays active (it watches while nothing is shown); `box` is the caption's background,
/// shown only while a caption is, and `line` the text inside it.
class SoundCaptions : public Component {
  SB_COMPONENT(SoundCaptions)
 public:
  Ref<Object> box;
  Ref<Text> line;
  /// s: the shortest time a caption stays up, so that a short click is still read.
  float holdSeconds = 2;
  /// The most captions shown at once; the oldest goes first.
  int maxShown = 3;

  /// Captions `source` with `caption` (e.g. "[Horn]") each time it starts, or plays a one-shot; a looping
  /// source keeps its caption up while it plays.
  void watch(AudioSource& source, std::string caption);

  void start() override;
  void update() override;

 private:
  struct Watched {
    Ref<AudioSource> source;
    std::string caption;
    bool wasPlaying = false;
    std::size_t shots = 0;
  };
  struct Shown {
    std::string caption;
    double until;  ///< unscaled seconds: captions outlast a paused game's frozen clock
  };
  void show(const std::string& caption, float seconds);
  std::vector<Watched> watched_;
  std::vector<Shown> shown_;
};

}  // namespace sb
