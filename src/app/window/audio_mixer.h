// Plays the engine's voices: sound files or synthesised tones, mixed on SDL's audio thread.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace sb {
class Engine;
class Log;
}  // namespace sb

namespace app::window {

/// Output rate, samples per second per channel.
inline constexpr int kMixRate = 44100;
/// Output buffer, frames (about 23 ms at 44.1 kHz).
inline constexpr int kMixBufferFrames = 1024;
/// Mixer output gain before clipping, 0..1 (several loud voices would clip at 1).
inline constexpr float kMasterGain = 0.6f;

/// Stereo float samples at kMixRate.
struct Pcm {
  std::vector<float> frames;  ///< interleaved left, right
  double seconds() const { return static_cast<double>(frames.size() / 2) / kMixRate; }
};

/// One voice as the mixer plays it.
struct MixVoice {
  std::uint64_t key = 0;  ///< the same sound across frames
  std::shared_ptr<const Pcm> pcm;  ///< null: the tone below
  sb::ToneKind tone = sb::ToneKind::Click;
  float baseFrequency = 440;  ///< Hz
  double length = 1;          ///< seconds
  double time = 0;            ///< seconds into the sound
  float gain = 0, pan = 0;    ///< pan -1 left .. 1 right
  float speed = 1;            ///< |pitch|
  bool loop = false;
};

/// The tone of a clip without samples at t seconds, about -1..1.
float toneSample(sb::ToneKind tone, float baseFrequency, double t, std::uint32_t& noiseState);

class AudioMixer {
 public:
  /// Sound files are looked up as `soundsFolder`/<clip name>.wav.
  AudioMixer(sb::Log& log, std::filesystem::path soundsFolder);
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  /// Opens the output device; false (logged) without one. Needs SDL's audio subsystem.
  bool open();
  /// Main thread, once a frame: what plays now, handed to the audio thread; nothing while the
  /// application has no focus.
  void update(sb::Engine& engine);
  /// Audio thread: the next `frames` stereo frames. Public so that tests can listen.
  void mix(float* out, int frames);
  /// Hands voices over directly (what update() does after collecting them).
  void setVoices(std::vector<MixVoice> voices);

 private:
  std::shared_ptr<const Pcm> pcmFor(const std::shared_ptr<sb::AudioClip>& clip);

  sb::Log& log_;
  std::filesystem::path soundsFolder_;
  SDL_AudioDeviceID device_ = 0;
  std::map<std::string, std::shared_ptr<const Pcm>> files_;
  std::map<const sb::AudioClip*, std::pair<std::weak_ptr<const sb::AudioClip>, std::shared_ptr<const Pcm>>> clipPcm_;

  std::mutex mutex_;
  std::vector<MixVoice> incoming_;  // guarded by mutex_
  bool fresh_ = false;              // guarded by mutex_
  std::vector<MixVoice> playing_;   // audio thread only
  std::map<std::uint64_t, double> lastIncomingTime_;  // audio thread only
  std::uint32_t noise_ = 0x9e3779b9u;
};

}  // namespace app::window
