// The car wash's back key: a stack of actions, newest on top, that Escape takes from.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace sb {
class Scene;
}

class EscapeButtonManager : public sb::Component {
  SB_COMPONENT(EscapeButtonManager)
 public:
  static inline sb::Ref<EscapeButtonManager> Instance;
  static inline std::vector<std::string> EscapeButonFunctionStack;
  /// seconds the back key stays locked after a press
  float lockSeconds = 2;

  void awake() override;
  void update() override;
  void onDestroy() override;

  static void AddEscapeButonFunction(const std::string& function, const std::string& argument = {});
  static void RemoveTop();
  /// An empty stack for a fresh run (tests start many engines in one process).
  static void ResetStatics() { EscapeButonFunctionStack.clear(), sceneHandle_ = -1; }
  /// The stack as a fresh scene starts it: empty, and "ExitGame" on the home screen. The scene's pop-up
  /// manager calls it as it wakes, before anything of the scene can push; otherwise it runs on the first
  /// frame.
  static void SceneLoaded(const sb::Scene& scene);

 private:
  void press();
  static inline int sceneHandle_ = -1;
  sb::Co unlockLater();
  bool locked_ = false;
  bool duplicate_ = false;
};
