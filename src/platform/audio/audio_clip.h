// Sound clips: length, optional samples, and a tone the window can synthesise when no sound file exists.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace sb {

/// What a clip sounds like when it has no samples.
enum class ToneKind { Hum, Click, Chime, Horn, Noise, Music };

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
