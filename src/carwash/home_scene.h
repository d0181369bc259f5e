// The car wash's home screen "MainScene": play, settings, and the way out of the mini-game.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

class MenuManager;

/// On the home screen's main camera, where the back key sends its plain actions.
class HomeScene : public sb::Component {
  SB_COMPONENT(HomeScene)
  SB_OPERATIONS(HomeScene)
 public:
  sb::Ref<sb::Object> PopUpSettings;
  sb::Ref<MenuManager> menuManager;
  /// seconds between Play and the car selection opening
  float playDelay = 0.3f;

  static void declareOperations(sb::OperationBuilder<HomeScene>& ops);

  void start() override;

  void btnPlayClick();
  void btnSettingsClicked();
  void ClickSound();
  void ExitGame();

 private:
  sb::Co loadSelection();
  sb::Co unblockLater(float seconds);
};
