// Sound clips: length, optional samples, and a tone the window can synthesise when no sound file exists.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace sb {

/// Hz: ticks (each followed by a tock) per second of the Indicator tone; a clip of one period loops cleanly.
inline constexpr float kIndicatorHz = 1.5f;

/// What a clip sounds like when it has no samples (synthesised by tone_synth).
enum class ToneKind {
  Hum, Click, Chime, Horn, Noise, Music,
  /// A diesel's firing note: its pitch follows the source's pitch, which the engine sound sets from rpm.
  Engine,
  /// A door's pneumatic push and thump.
  Door,
  /// The indicator relay's tick-tock.
  Indicator,
  /// Air brakes letting go.
  BrakeHiss,
  /// A rising three-note jingle (pickup, win) and a falling one (fail).
  Jingle, FailJingle,
  /// Street ambience: distant traffic rumble with the odd far horn.
  Ambient,
  /// A calmer loop for the garage and menus, in the key of the base frequency.
  MenuMusic,
};

/// Shared between sources through std::shared_ptr.
class AudioClip {
 public:
  std::string name;
  float length = 1;         ///< seconds
  int channels = 1;
  int frequency = 44100;    ///< samples per second per channel
  /// Interleaved samples in [-1, 1]; empty when the clip is only a tone.
  std::vector<float> samples;
  ToneKind tone = ToneKind::Click;
  float baseFrequency = 440;  ///< Hz of the tone's fundamental

  /// A tone-only clip; lengths of 0 or less become 0.05 s.
  static std::shared_ptr<AudioClip> makeTone(std::string name, ToneKind tone, float lengthSeconds,
                                             float baseFrequencyHz = 440);
  /// A clip from samples; its length follows from their count.
  static std::shared_ptr<AudioClip> fromSamples(std::string name, std::vector<float> samples, int channels,
                                                int frequency);
};

}  // namespace sb
