// The car wash's splash screen "Splash": counts the entry into the mini-game and fills a short bar.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace sb {
class Image;
}

/// On the splash's main camera, where the back key sends its plain actions.
class Splash : public sb::Component {
  SB_COMPONENT(Splash)
  SB_OPERATIONS(Splash)
 public:
  /// fill added each step, and seconds between steps
  float progressStep = 0.05f, stepSeconds = 0.05f;

  static void declareOperations(sb::OperationBuilder<Splash>& ops);

  void start() override;
  /// Escape on the splash leaves the mini-game, as Back does on the home screen.
  void btnBackClick();

  int appStartedNumber = 0;
  float progress = 0;

 private:
  sb::Co fill();
  std::string sceneToLoad_;
  sb::Image* bar_ = nullptr;
};

/// The way into "Splash" an intro scene may take.
class IntroLoading : public sb::Component {
  SB_COMPONENT(IntroLoading)
  SB_OPERATIONS(IntroLoading)
 public:
  static void declareOperations(sb::OperationBuilder<IntroLoading>& ops);
  void LoadSpashScreen();
};
