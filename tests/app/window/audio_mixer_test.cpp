// The mixer: what the engine plays is heard at its volume, from samples or a synthesised tone.
#include <gtest/gtest.h>

#include <cmath>

#include "app/window/audio_mixer.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"

namespace app::window {
namespace {

// The tests measure the sound AudioMixer renders as an RMS level per channel. Voices reach the
// mixer in two ways: setVoices hands them over directly, and update gathers them from an engine's
// playing sources. With an engine the order is change, tick, update, listen, since the mixer
// learns of a change only through update. Volume checks compare two measured levels, so they do
// not depend on the waveform of a tone.
struct Levels {
  float left = 0, right = 0;  ///< RMS per channel
};

// The buffer holds left and right samples in turn, hence two floats per frame. Each call moves the
// mixer on, so two calls in a row hear successive stretches of a voice.
Levels listen(AudioMixer& mixer, int frames = 2048) {
  std::vector<float> out(static_cast<std::size_t>(frames) * 2);
  mixer.mix(out.data(), frames);
  double l = 0, r = 0;
  for (int i = 0; i < frames; ++i) l += out[i * 2] * out[i * 2], r += out[i * 2 + 1] * out[i * 2 + 1];
  return {static_cast<float>(std::sqrt(l / frames)), static_cast<float>(std::sqrt(r / frames))};
}

MixVoice tone(sb::ToneKind kind, float gain) {
  MixVoice v;
  v.key = 1;
  v.tone = kind;
  v.gain = gain;
  // A length far beyond what is listened to here, so a voice ends only in the test that shortens
  // it.
  v.length = 10;
  return v;
}

TEST(Mixer, EveryToneKindIsAudibleAndScalesWithItsGain) {
  sb::Log log;
  for (auto kind : {sb::ToneKind::Hum, sb::ToneKind::Chime, sb::ToneKind::Horn, sb::ToneKind::Noise,
                    sb::ToneKind::Music, sb::ToneKind::Click}) {
    SCOPED_TRACE(static_cast<int>(kind));
    // Two mixers, not one used twice: both start at the beginning of the tone and render the same
    // stretch, so the gain is the only difference between them.
    AudioMixer loud(log, {}), quiet(log, {});
    loud.setVoices({tone(kind, 1)});
    quiet.setVoices({tone(kind, 0.25f)});
    const Levels a = listen(loud, 512), b = listen(quiet, 512);
    EXPECT_GT(a.left, 0.005f);
    EXPECT_NEAR(b.left / a.left, 0.25f, 0.02f);
  }
}

TEST(Mixer, PanningAndTheEndOfAClip) {
  sb::Log log;
  AudioMixer mixer(log, {});
  MixVoice left = tone(sb::ToneKind::Horn, 1);
  left.pan = -1;
  mixer.setVoices({left});
  const Levels l = listen(mixer);
  EXPECT_GT(l.left, 0.05f);
  // Full left leaves nothing at all on the right, so the check is for exactly 0.
  EXPECT_EQ(l.right, 0);

  MixVoice shortClip = tone(sb::ToneKind::Horn, 1);
  shortClip.length = 0.01;
  mixer.setVoices({shortClip});
  // This block is rendered only to get past the end. At 48 kHz 0.01 seconds is 480 frames, well
  // inside 2048, so the next block must be silent.
  listen(mixer, 2048);
  EXPECT_EQ(listen(mixer).left, 0) << "a clip that is not looping stops at its end";
  shortClip.loop = true;
  mixer.setVoices({shortClip});
  listen(mixer, 2048);
  EXPECT_GT(listen(mixer).left, 0.05f) << "a looping one goes round";
}

TEST(Mixer, HearsTheEnginesPlayingSourcesAtTheirEffectiveVolume) {
  sb::Engine engine;
  auto& o = engine.createObject("Engine sound");
  auto& src = o.addComponent<sb::AudioSource>();
  src.clip = sb::AudioClip::makeTone("engine", sb::ToneKind::Hum, 2, 110);
  src.loop = true;
  src.play();
  engine.tick(1.0 / 60);
  sb::Log log;
  AudioMixer mixer(log, {});
  mixer.update(engine);
  const float full = listen(mixer).left;
  EXPECT_GT(full, 0.05f);

  engine.service<sb::Audio>().setVolume(0.5f);
  engine.tick(1.0 / 60);
  mixer.update(engine);
  // The same source goes on playing, so halving the engine's volume should halve the level
  // measured before.
  EXPECT_NEAR(listen(mixer).left / full, 0.5f, 0.05f);

  engine.setApplicationFocus(false);
  engine.tick(1.0 / 60);
  mixer.update(engine);
  EXPECT_EQ(listen(mixer).left, 0) << "silent while another window has the focus";
  engine.setApplicationFocus(true);
  engine.tick(1.0 / 60);
  mixer.update(engine);
  // The engine's volume is still 0.5 from above, so the bound is lower than the first one.
  EXPECT_GT(listen(mixer).left, 0.02f) << "heard again once the focus is back";

  // The source loops and was not stopped, so the silence comes from muting and not from the clip's
  // end.
  src.mute = true;
  engine.tick(1.0 / 60);
  mixer.update(engine);
  EXPECT_EQ(listen(mixer).left, 0);
}

TEST(Mixer, ClipSamplesArePlayedInsteadOfTheTone) {
  sb::Engine engine;
  auto& o = engine.createObject("Beep");
  auto& src = o.addComponent<sb::AudioSource>();
  std::vector<float> samples(22050, 0.5f);  // half a second of a constant level at 44.1 kHz
  src.clip = sb::AudioClip::fromSamples("dc", samples, 1, 44100);
  src.play();
  engine.tick(1.0 / 60);
  sb::Log log;
  AudioMixer mixer(log, {});
  mixer.update(engine);
  // The RMS of a constant signal is the signal itself, so 0.5 comes out as 0.5 times the master
  // gain. 256 frames stay well inside the half-second clip.
  EXPECT_NEAR(listen(mixer, 256).left, 0.5f * kMasterGain, 0.01f);
}

}  // namespace
}  // namespace app::window
