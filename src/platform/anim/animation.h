// Legacy clip player: named clips on an object, one playing at a time.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"

namespace sb {

struct AnimationClipDef {
  std::string name;
  float length = 1;  ///< seconds
  bool loop = false;
};

/// Plays one named clip at a time on scaled time; a clip that does not loop stops at its end.
class Animation : public Component {
  SB_COMPONENT(Animation)
 public:
  std::vector<AnimationClipDef> clips;
  /// Played by play() without a name, and on enable when playAutomatically.
  std::string defaultClip;
  bool playAutomatically = true;
  float speed = 1;  ///< multiplier of playback

  /// Restarts the clip; false (logged once per name) when there is no such clip.
  bool play(std::string_view name);
  bool play() { return play(defaultClip.empty() && !clips.empty() ? clips.front().name : defaultClip); }
  void stop();
  bool isPlaying() const { return playing_; }
  bool isPlaying(std::string_view name) const { return playing_ && current_ == name; }
  const std::string& currentClip() const { return current_; }
  /// Seconds into the current clip.
  float time() const { return time_; }
  /// Time over the clip's length; grows past 1 on a looping clip.
  float normalizedTime() const;

  void advance(float dt);
  void awake() override;
  void onEnable() override;

 private:
  const AnimationClipDef* find(std::string_view name) const;
  std::string current_;
  float time_ = 0;
  bool playing_ = false;
  std::vector<std::string> warned_;
};

}  // namespace sb
