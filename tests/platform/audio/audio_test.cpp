// Audio sources: volume rules, playback clocks, the listener's volume and pause, and temporary sources.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"

namespace sb {
namespace {

// The tests tick the engine and read the clocks and voices that the audio service reports, so
// nothing has to be heard.
struct AudioTest : ::testing::Test {
  Engine engine;
  Audio& audio = engine.service<Audio>();
  // Every source gets an object of its own, all named "Speaker", with a generated tone of the
  // given length, so no sound files are needed.
  AudioSource& source(float clipSeconds, bool loop = false) {
    auto& s = engine.createObject("Speaker").addComponent<AudioSource>();
    s.clip = AudioClip::makeTone("beep", ToneKind::Chime, clipSeconds);
    s.loop = loop;
    return s;
  }
  void run(double seconds) {
    // The small margin guards the number of ticks: ten additions of 0.1 come out just below 1, and
    // without it `run(1)` would tick an eleventh time.
    for (double t = 0; t < seconds - 1e-9; t += 0.1) engine.tick(0.1);
  }
};

TEST_F(AudioTest, VolumesAreClampedToTheUnitRange) {
  AudioSource& s = source(1);
  const struct {
    // Values outside 0 to 1 go to the nearer end, and a value that isn't a number becomes 0. The
    // same rule is checked for a source and for the listener.
    float in, out;
  } cases[] = {{-0.5f, 0}, {0, 0}, {0.3f, 0.3f}, {1, 1}, {7, 1}, {NAN, 0}};
  for (auto c : cases) {
    s.setVolume(c.in);
    EXPECT_EQ(s.volume(), c.out) << c.in;
    audio.setVolume(c.in);
    EXPECT_EQ(audio.volume(), c.out) << c.in;
  }
}

TEST_F(AudioTest, NonLoopingClipStopsAtItsEndAndLoopingOneWraps) {
  AudioSource& once = source(0.5f);
  AudioSource& looped = source(0.5f, true);
  once.play();
  looped.play();
  run(0.3);
  EXPECT_TRUE(once.isPlaying());
  EXPECT_NEAR(once.time(), 0.3f, 1e-4f);
  // After 0.6 s the single clip has passed its 0.5 s, so it stops and its clock returns to 0. The
  // looping one wraps to 0.1.
  run(0.3);
  EXPECT_FALSE(once.isPlaying());
  EXPECT_EQ(once.time(), 0);
  EXPECT_TRUE(looped.isPlaying());
  EXPECT_NEAR(looped.time(), 0.1f, 1e-4f);
}

TEST_F(AudioTest, ClockFollowsRealTimeAndPitchUnlessScaled) {
  AudioSource& real = source(10);
  AudioSource& scaled = source(10);
  scaled.useScaledTime = true;
  real.setPitch(2);
  real.play();
  scaled.play();
  // With the time scale at zero the ordinary source still advances, by 2 s in one real second
  // because of its pitch. Only the one that asked for scaled time stands still.
  engine.time().setTimeScale(0);  // the pause menu
  run(1);
  EXPECT_NEAR(real.time(), 2, 1e-4f);
  EXPECT_EQ(scaled.time(), 0);
}

TEST_F(AudioTest, EffectiveVolumeUnderListenerVolumeMuteAndPause) {
  AudioSource& s = source(10);
  s.setVolume(0.8f);
  s.play();
  audio.setVolume(0.5f);
  // The source's volume is multiplied by the listener's: 0.8 times 0.5 gives 0.4.
  EXPECT_FLOAT_EQ(audio.effectiveVolume(s), 0.4f);
  ASSERT_EQ(audio.playingVoices().size(), 1u);
  EXPECT_FLOAT_EQ(audio.playingVoices()[0].effectiveVolume, 0.4f);

  s.mute = true;
  EXPECT_EQ(audio.effectiveVolume(s), 0);
  EXPECT_TRUE(s.isPlaying()) << "a muted source goes on playing";
  s.mute = false;

  // A listener pause silences the source and holds its clock. A source that ignores the pause gets
  // its full 0.4 back while the pause still lasts.
  audio.setPaused(true);
  EXPECT_EQ(audio.effectiveVolume(s), 0);
  const float before = s.time();
  run(0.5);
  EXPECT_EQ(s.time(), before) << "listener pause holds the clock";
  s.ignoreListenerPause = true;
  EXPECT_FLOAT_EQ(audio.effectiveVolume(s), 0.4f);
  audio.setPaused(false);
  s.ignoreListenerPause = false;

  // Pausing the source itself is different from muting it: it no longer counts as playing and
  // drops out of the voices until `unPause`.
  s.pause();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(audio.effectiveVolume(s), 0);
  EXPECT_TRUE(audio.playingVoices().empty());
  s.unPause();
  EXPECT_TRUE(s.isPlaying());

  s.object().setActive(false);
  EXPECT_FALSE(s.isPlaying()) << "a source on a deactivated object stops";
}

TEST_F(AudioTest, OneShotsDelaysAndMissingClips) {
  AudioSource& s = source(10);
  // A delayed source counts as playing from the start, but its clock waits: 0.6 s of running minus
  // the 0.5 s delay leaves 0.1.
  s.playDelayed(0.5f);
  EXPECT_TRUE(s.isPlaying());
  run(0.3);
  EXPECT_EQ(s.time(), 0);
  EXPECT_TRUE(audio.playingVoices().empty()) << "nothing sounds during the delay";
  run(0.3);
  EXPECT_NEAR(s.time(), 0.1f, 1e-4f);

  // The main clip is stopped first, so the single voice found below can only be the one-shot. Its
  // 0.2 s are over within the next run.
  s.stop();
  s.playOneShot(AudioClip::makeTone("click", ToneKind::Click, 0.2f), 0.5f);
  ASSERT_EQ(audio.playingVoices().size(), 1u);
  EXPECT_TRUE(audio.playingVoices()[0].oneShot);
  EXPECT_FLOAT_EQ(audio.playingVoices()[0].effectiveVolume, 0.5f);
  run(0.3);
  EXPECT_FALSE(s.isPlaying());

  // Playing without a clip leaves the source stopped, and the two calls log a single message.
  s.clip = nullptr;
  s.play();
  s.play();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(engine.log().count("AudioSource on 'Speaker': play() without a clip; nothing plays"), 1u);
}

TEST_F(AudioTest, ClipAtPointRemovesItselfWhenDoneEvenWhilePaused) {
  engine.time().setTimeScale(0);
  // The clip lasts 0.45 s, so the temporary object is there after 0.4 s and gone after 0.5 s, even
  // at a time scale of zero. The reference then reads as empty.
  Ref<Object> temp = playClipAtPoint(engine, AudioClip::makeTone("horn", ToneKind::Horn, 0.45f), {1, 2, 3}, 0.7f);
  ASSERT_TRUE(temp);
  EXPECT_EQ(temp->transform().position(), (Vector3{1, 2, 3}));
  ASSERT_EQ(audio.playingVoices().size(), 1u);
  EXPECT_FLOAT_EQ(audio.playingVoices()[0].effectiveVolume, 0.7f);
  run(0.4);
  EXPECT_TRUE(temp);
  run(0.1);
  EXPECT_FALSE(temp);
  // Without a clip no object is handed back.
  EXPECT_EQ(playClipAtPoint(engine, nullptr, {}, 1), nullptr);
}

}  // namespace
}  // namespace sb
