// Construction of tone and sample clips.
#include "platform/audio/audio_clip.h"

#include <algorithm>

namespace sb {

/// The shortest tone, seconds: a click.
constexpr float kMinToneLength = 0.05f;

std::shared_ptr<AudioClip> AudioClip::makeTone(std::string name, ToneKind tone, float lengthSeconds,
                                               float baseFrequencyHz) {
  auto c = std::make_shared<AudioClip>();
  c->name = std::move(name);
  c->tone = tone;
  // NaN fails the comparison as well and gets the minimum length.
  c->length = lengthSeconds > 0 ? lengthSeconds : kMinToneLength;
  c->baseFrequency = baseFrequencyHz;
  return c;
}

std::shared_ptr<AudioClip> AudioClip::fromSamples(std::string name, std::vector<float> samples, int channels,
                                                  int frequency) {
  auto c = std::make_shared<AudioClip>();
  c->name = std::move(name);
  // At least one channel and 1 Hz, so that the length division below cannot divide by zero.
  c->channels = std::max(channels, 1);
  c->frequency = std::max(frequency, 1);
  c->samples = std::move(samples);
  // Integer division counts whole frames only: 88201 samples in 2 channels make 44100 frames,
  // which is 1 s at 44100 Hz. Without samples the length is 0.
  c->length = static_cast<float>(c->samples.size() / static_cast<std::size_t>(c->channels)) /
              static_cast<float>(c->frequency);
  return c;
}

}  // namespace sb
