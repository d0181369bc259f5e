// The level panel of the other modes: instructions, success, failure with its payout, pause and sound.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace sb {
class AudioSource;
class Image;
class Object;
class Slider;
class Text;
}  // namespace sb

class UIHandler : public sb::Component {
  SB_COMPONENT(UIHandler)
  SB_OPERATIONS(UIHandler)
 public:
  /// One level's instructions, picked by the level index.
  struct Instructions {
    std::string instructions;
    /// A sprite name; empty hides the level's picture.
    std::string instructSprites;
  };
  /// A prepared panel animation: the panel pops from a smaller size to its own.
  struct PanelTween {
    sb::Ref<sb::Object> target;
    float seconds = 0.3f;  ///< s, on unscaled time (it plays over a paused game)
    float from = 0.85f;    ///< scale it starts at
  };

  static inline sb::Ref<UIHandler> ins;
  static inline bool failed = false;
  static inline bool levelup = false;

  std::vector<Instructions> instructions;
  sb::Ref<sb::Object> successPanel, mainUIPanel, failPanel, pausePanel, instructionPanel, nativePnl;
  sb::Ref<sb::Image> levelDemoImage;
  sb::Ref<sb::Text> totalScore_txt, failScore_txt, instruction_txt, levelNumber_txt;
  PanelTween successTween, failTween, pauseTween, instructionTween;
  sb::Ref<sb::Slider> Sound_slider;
  sb::Ref<sb::AudioSource> Main_audiosource;

  /// The failure payout: at least the first, below the second.
  static constexpr int kFailPayMin = 50, kFailPayEnd = 100;

  static void declareOperations(sb::OperationBuilder<UIHandler>& ops);

  void start() override;
  void onDestroy() override;

  void Success();
  void Fail();
  void PauseResume(bool isPause);
  void SetSound();
  void OpenURL(std::string url);
  void OpenScene(std::string SceneName);

  /// The level has ended one way or the other.
  static bool ended() { return failed || levelup; }

 private:
  void play(const PanelTween& tween);
};
