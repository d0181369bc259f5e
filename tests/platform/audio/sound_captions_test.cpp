// Sound captions: shown while a watched sound starts, held long enough to read, and only when asked for.
#include "platform/audio/sound_captions.h"

#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/store/prefs.h"
#include "platform/ui/accessibility.h"
#include "platform/ui/text.h"

namespace sb {
namespace {

// Drives two short tones through a running engine and checks which captions stand on a single text
// line. Each test gets a fresh engine with both sources silent and already watched, then changes
// the subtitles preference, starts sounds and steps frames of 1/60 s. A frame is stepped between
// starting a sound and reading the line, so the captions have had an update in which to notice it.
struct Captions : ::testing::Test {
  Engine engine;
  AudioSource* horn = nullptr;
  AudioSource* chime = nullptr;
  SoundCaptions* captions = nullptr;
  Object* box = nullptr;
  Text* line = nullptr;

  void SetUp() override {
    auto source = [&](const char* name, float seconds) {
      auto& s = engine.createObject(name).addComponent<AudioSource>();
      s.clip = AudioClip::makeTone(name, ToneKind::Horn, seconds);
      s.playOnAwake = false;
      return &s;
    };
    horn = source("horn", 0.8f);
    chime = source("chime", 0.3f);
    Object& holder = engine.createObject("Captions");
    box = &engine.createObject("Box", &holder);
    line = &engine.createObject("Line", box).addComponent<Text>();
    captions = &holder.addComponent<SoundCaptions>();
    captions->box = box;
    captions->line = line;
    captions->watch(*horn, "[Horn]");
    captions->watch(*chime, "[Pickup chime]");
    // Nothing in this setup hides the box, so the captions component has to do it by the end of
    // this frame for the first check of a test to hold.
    frames(1);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.tick(1.0 / 60);
  }
};

TEST_F(Captions, AWatchedSoundIsCaptionedForAtLeastTheHoldTimeWhenTheSettingIsOn) {
  engine.prefs().setInt(kSubtitlesKey, 1);
  EXPECT_FALSE(box->activeSelf()) << "nothing to read, nothing shown";
  horn->play();
  frames(1);
  EXPECT_TRUE(box->activeSelf());
  EXPECT_EQ(line->text, "[Horn]");
  chime->playOneShot(chime->clip);
  frames(1);
  EXPECT_EQ(line->text, "[Horn]   [Pickup chime]");
  frames(60);  // 1 s: both sounds are over, the captions stay to be read
  EXPECT_TRUE(box->activeSelf());
  // Counted from the chime's start, 61 frames (about 1 s) were not enough to end the captions, and
  // 131 frames (about 2.2 s) are.
  frames(70);
  EXPECT_FALSE(box->activeSelf());
  EXPECT_EQ(line->text, "");
}

// A loop (the indicators' relay) has no end to be captioned at: its caption stays up for as long as it plays,
// and for the hold time after it stops.
TEST_F(Captions, ALoopingSoundKeepsItsCaptionUpWhileItPlays) {
  engine.prefs().setInt(kSubtitlesKey, 1);
  horn->loop = true;
  horn->play();
  frames(60 * 5);
  EXPECT_TRUE(box->activeSelf()) << "the caption went while the loop still plays";
  EXPECT_EQ(line->text, "[Horn]");
  horn->stop();
  frames(60);
  EXPECT_TRUE(box->activeSelf()) << "the caption went before the hold time";
  frames(70);
  EXPECT_FALSE(box->activeSelf());
}

TEST_F(Captions, NothingIsCaptionedWhileTheSettingIsOffOrTheSourceIsGone) {
  // No preference has been written yet, so a missing setting has to count as off.
  horn->play();
  frames(2);
  EXPECT_FALSE(box->activeSelf());
  engine.prefs().setInt(kSubtitlesKey, 1);
  // The horn lasts 0.8 s and only two frames of it have run, so without this call it would still
  // be sounding when the setting is on.
  engine.destroy(horn->object());
  frames(1);
  chime->play();
  frames(1);
  EXPECT_EQ(line->text, "[Pickup chime]") << "a destroyed source is skipped, the rest still captioned";
}

}  // namespace
}  // namespace sb
