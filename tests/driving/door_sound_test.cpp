// The bus door sounds once at each start of its travel, not while it keeps moving or stands.
#include <gtest/gtest.h>

#include "driving/door_sound.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"

namespace {

TEST(DoorSound, PlaysAtEachStartOfTheDoorsTravel) {
  sb::Engine engine;
  sb::Object& door = engine.createObject("Door");
  auto& source = door.addComponent<sb::AudioSource>();
  source.clip = sb::AudioClip::makeTone("door", sb::ToneKind::Door, 0.05f, 180);
  source.playOnAwake = false;
  door.addComponent<DoorSound>().source = &source;
  auto frame = [&](float x) {
    door.transform().setLocalPosition({x, 0, 0});
    engine.tick(1.0 / 60);
  };
  frame(0);
  frame(0);
  EXPECT_FALSE(source.isPlaying()) << "a door at rest is silent";
  frame(1);
  EXPECT_TRUE(source.isPlaying()) << "opening sounds";
  for (int i = 0; i < 10; ++i) frame(0);  // the short clip ends; the door stands
  EXPECT_FALSE(source.isPlaying());
  frame(0.5f);
  EXPECT_TRUE(source.isPlaying()) << "shutting sounds again";
}

}  // namespace
