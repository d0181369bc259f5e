// The car wash's screen fader: a full-screen veil that closes over scene changes and the lift's trip.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace sb {
class Image;
}

/// On the veil's object, which carries an Image and an Animator with the triggers "tClose" and "tOpen" (states of
/// the same names); the veil's alpha follows the state. Input is blocked through the "BlockAll" overlay.
class LevelTransition : public sb::Component {
  SB_COMPONENT(LevelTransition)
  SB_OPERATIONS(LevelTransition)
 public:
  static inline bool bFirstStart = true;
  static inline sb::Ref<LevelTransition> instance;
  /// seconds for the veil to close or open
  float fadeTime = 0.5f;

  static void declareOperations(sb::OperationBuilder<LevelTransition>& ops);

  void awake() override;
  void update() override;
  void onDestroy() override;

  void ShowScene();
  void HideScene(const std::string& name);
  void HideAndShowScene();
  /// The block over every press, as "BlockAll" shows it.
  static void SetBlockAll(sb::Engine& engine, bool on);

  bool closed() const;
  bool loading() const { return loading_; }

 private:
  sb::Co hideThenLoad(std::string name);
  sb::Co closeThenOpen();
  sb::Co openAfter(float seconds);
  void setTrigger(const char* on, const char* off);
  float alpha_ = 0;
  bool loading_ = false;
};
