// Voice hand-over under a mutex, WAV loading and conversion, tone synthesis and the mixing loop.
#include "app/window/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/tone_synth.h"
#include "platform/core/engine.h"

namespace app::window {

namespace {

/// A main-thread clock that moves back by more than this restarted its sound, seconds.
constexpr double kRestartSeconds = 0.05;

// SDL calls this on its audio thread and gives the size in bytes. A stereo frame is two floats, 8
// bytes, so 4096 bytes are 512 frames.
void callback(void* self, Uint8* stream, int bytes) {
  static_cast<AudioMixer*>(self)->mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

// Lets mix() recognise a voice from one update to the next: the same source, clip, one-shot flag
// and ordinal give the same key. It is built from addresses, so it means nothing outside this run.
std::uint64_t mixKey(const void* source, const void* clip, bool oneShot, int ordinal) {
  auto h = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(source)) * 0x9e3779b97f4a7c15ull;
  h ^= static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(clip)) + 0x7f4a7c15ull + (h << 6) + (h >> 2);
  return h ^ (static_cast<std::uint64_t>(oneShot) << 63) ^ static_cast<std::uint64_t>(ordinal) * 0x100000001b3ull;
}

}  // namespace

float toneSample(sb::ToneKind tone, float f, double t, std::uint32_t& noise) {
  return sb::synthesizeTone(tone, f, t, noise);
}

AudioMixer::AudioMixer(sb::Log& log, std::filesystem::path soundsFolder)
    : log_(log), soundsFolder_(std::move(soundsFolder)) {}

// Closing the device ends the callbacks, which must happen before the members that mix() uses are
// destroyed.
AudioMixer::~AudioMixer() {
  if (device_) SDL_CloseAudioDevice(device_);
}

// After false, device_ is 0 and no callback runs; update() can still be called, and its voices
// simply go unheard.
bool AudioMixer::open() {
  SDL_AudioSpec want{}, have{};
  want.freq = kMixRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = kMixBufferFrames;
  want.callback = callback;
  want.userdata = this;
  // With no changes allowed, SDL converts to the device's own format itself, so mix() can count on
  // stereo floats at kMixRate.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!device_) {
    log_.warning(std::string("Audio: no output device, playing silently: ") + SDL_GetError());
    return false;
  }
  // SDL opens devices paused; the callbacks start here.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

// Tries the clip's own samples, then a file already loaded under its name, then the WAV file in
// the sounds folder. Null means that mix() synthesizes the clip's tone instead.
std::shared_ptr<const Pcm> AudioMixer::pcmFor(const std::shared_ptr<sb::AudioClip>& clip) {
  auto& slot = clipPcm_[clip.get()];
  // The map is keyed by address, and a new clip may get the address of a freed one. Comparing the
  // locked pointer catches that; a remembered null result is returned as well.
  if (slot.first.lock() == clip) return slot.second;
  std::shared_ptr<Pcm> pcm;
  if (!clip->samples.empty() && clip->frequency > 0 && clip->channels > 0) {
    // Nearest-sample resampling to the output rate is enough for effects.
    pcm = std::make_shared<Pcm>();
    const std::size_t ch = static_cast<std::size_t>(clip->channels);
    const std::size_t inFrames = clip->samples.size() / ch;
    // A clip at half the output rate gets twice as many frames, each input frame being used twice.
    const auto outFrames = static_cast<std::size_t>(static_cast<double>(inFrames) * kMixRate / clip->frequency);
    pcm->frames.resize(outFrames * 2);
    for (std::size_t i = 0; i < outFrames; ++i) {
      const std::size_t src = std::min(inFrames - 1, i * static_cast<std::size_t>(clip->frequency) / kMixRate);
      pcm->frames[i * 2] = clip->samples[src * ch];
      // Mono goes to both sides; channels after the second are dropped.
      pcm->frames[i * 2 + 1] = clip->samples[src * ch + (ch > 1 ? 1 : 0)];
    }
  } else if (auto it = files_.find(clip->name); it != files_.end()) {
    slot = {clip, it->second};
    return it->second;
  } else {
    const auto file = soundsFolder_ / (clip->name + ".wav");
    std::error_code ec;
    if (!clip->name.empty() && std::filesystem::exists(file, ec)) {
      SDL_AudioSpec wav{};
      Uint8* buffer = nullptr;
      Uint32 length = 0;
      if (SDL_LoadWAV(file.c_str(), &wav, &buffer, &length)) {
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_F32SYS, 2, kMixRate) >= 0) {
          // SDL converts in place, so the buffer must have room for the largest intermediate size,
          // length times len_mult.
          std::vector<Uint8> work(static_cast<std::size_t>(length) * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
          std::copy(buffer, buffer + length, work.begin());
          cvt.buf = work.data();
          cvt.len = static_cast<int>(length);
          if (SDL_ConvertAudio(&cvt) == 0) {
            pcm = std::make_shared<Pcm>();
            pcm->frames.resize(static_cast<std::size_t>(cvt.len_cvt) / sizeof(float));
            std::copy_n(reinterpret_cast<const float*>(work.data()), pcm->frames.size(), pcm->frames.begin());
          }
        }
        SDL_FreeWAV(buffer);
      }
      if (!pcm) log_.warning("Audio: cannot read " + file.string() + "; playing its tone");
    }
    // A failure is stored too, so each name is loaded, and warned about, only once.
    files_[clip->name] = pcm;
  }
  slot = {clip, pcm};
  return pcm;
}

// Takes a snapshot of what should be heard now and passes it to the audio thread. Without an audio
// service or focus the list is empty, which silences the mixer.
void AudioMixer::update(sb::Engine& engine) {
  auto* audio = engine.findService<sb::Audio>();
  std::vector<MixVoice> voices;
  // Out of focus the game is silent: another window has the player's attention.
  if (audio && engine.application().focused()) {
    const sb::AudioListener* listener = audio->listener();
    const sb::Vector3 ear = listener ? listener->object().transform().position() : sb::Vector3{};
    const sb::Vector3 right = listener ? listener->object().transform().right() : sb::Vector3::right();
    std::map<std::uint64_t, int> seen;
    for (const sb::PlayingVoice& v : audio->playingVoices()) {
      if (!v.clip || v.effectiveVolume <= 0) continue;
      const sb::AudioSource* src = v.source.get();
      MixVoice m;
      const std::uint64_t base = mixKey(src, v.clip.get(), v.oneShot, 0);
      // The base key counts equal voices, so two copies of one sound get ordinals 0 and 1 and keep
      // separate clocks in mix().
      m.key = mixKey(src, v.clip.get(), v.oneShot, seen[base]++);
      m.pcm = pcmFor(v.clip);
      m.tone = v.clip->tone;
      m.baseFrequency = v.clip->baseFrequency;
      m.length = m.pcm ? m.pcm->seconds() : v.clip->length;
      m.time = v.time;
      // A negative pitch plays forwards at the same rate, as the clock in mix() only moves ahead.
      m.speed = std::abs(v.pitch);
      m.loop = v.loop;
      m.gain = v.effectiveVolume;
      if (v.spatialBlend > 0 && src && listener) {
        const sb::Vector3 d = v.position - ear;
        const float dist = d.magnitude();
        const float minD = std::max(src->minDistance, 0.01f);
        // Full volume up to minDistance, then falling with distance: with a minimum of 1, a sound
        // at 4 has 0.25. At a spatialBlend of 0.5 the gain factor becomes 0.625.
        const float atten = dist > src->maxDistance ? 0.f : minD / std::max(dist, minD);
        m.gain *= sb::lerp(1.f, atten, v.spatialBlend);
        // Runs from -1 at the far left to 1 at the far right. Skipped at almost no distance, where
        // the direction is undefined and d / dist could divide by zero.
        if (dist > 1e-3f) m.pan = sb::dot(d / dist, right) * v.spatialBlend;
      }
      voices.push_back(std::move(m));
    }
  }
  setVoices(std::move(voices));
}

// A list that mix() has not yet taken is replaced, as only the newest matters.
void AudioMixer::setVoices(std::vector<MixVoice> voices) {
  std::lock_guard lock(mutex_);
  incoming_ = std::move(voices);
  fresh_ = true;
}

// The lock covers only the hand-over; the mixing itself works on playing_ without holding up
// setVoices.
void AudioMixer::mix(float* out, int frames) {
  {
    std::lock_guard lock(mutex_);
    if (fresh_) {
      std::vector<MixVoice> next = std::move(incoming_);
      incoming_.clear();
      fresh_ = false;
      std::map<std::uint64_t, double> times;
      for (MixVoice& v : next) {
        auto old = std::find_if(playing_.begin(), playing_.end(), [&](const MixVoice& p) { return p.key == v.key; });
        auto last = lastIncomingTime_.find(v.key);
        // Compares the engine's time with the engine's previous time, not with the mixer's clock,
        // which runs on its own. Going from 2.0 to 0.1 is a restart.
        const bool restarted = last != lastIncomingTime_.end() && v.time < last->second - kRestartSeconds;
        times[v.key] = v.time;
        // Keep our own smooth clock for a continuing sound; take the engine's on a (re)start.
        if (old != playing_.end() && !restarted) v.time = old->time;
      }
      // Replaced as a whole, so a voice that has gone is forgotten and starts afresh if it comes
      // back.
      lastIncomingTime_ = std::move(times);
      playing_ = std::move(next);
    }
  }
  std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * 2, 0.f);
  const double dt = 1.0 / kMixRate;
  for (MixVoice& v : playing_) {
    // Panning only lowers the far side: a pan of 0.5 gives left 0.5 and right 1.
    const float left = v.gain * std::min(1.f, 1 - v.pan) * kMasterGain;
    const float right = v.gain * std::min(1.f, 1 + v.pan) * kMasterGain;
    for (int i = 0; i < frames; ++i) {
      double t = v.time;
      if (v.length > 0 && t >= v.length) {
        // A finished voice adds nothing more, but stays in playing_ until a new list replaces it.
        if (!v.loop) break;
        t = std::fmod(t, v.length);
        v.time = t;
      }
      float l, r;
      if (v.pcm) {
        const auto idx = static_cast<std::size_t>(t * kMixRate) * 2;
        if (idx + 1 >= v.pcm->frames.size()) {
          // Rounding can put the index just past the last frame; moving the clock to the end lets
          // the next step loop or stop the voice.
          v.time = v.length;
          continue;
        }
        l = v.pcm->frames[idx], r = v.pcm->frames[idx + 1];
      } else {
        l = r = toneSample(v.tone, v.baseFrequency, t, noise_);
      }
      out[i * 2] += l * left;
      out[i * 2 + 1] += r * right;
      v.time += dt * v.speed;
    }
  }
  // Several voices added together can go beyond the -1 to 1 range.
  for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
}

}  // namespace app::window
