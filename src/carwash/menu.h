// A car-wash pop-up: it fades and grows in when opened and out when closed, with input blocked meanwhile.
#pragma once

#include "platform/core/component.h"

class Menu : public sb::Component {
  SB_COMPONENT(Menu)
  SB_OPERATIONS(Menu)
 public:
  /// seconds the opening and the closing take
  float animationSeconds = 0.25f;

  static void declareOperations(sb::OperationBuilder<Menu>& ops);

  void OpenMenu();
  void CloseMenu();
  void MenuOpened();
  void MenuClosed();

  bool closing() const { return closing_; }

 private:
  sb::Co animate(bool opening);
  void setLook(float t);
  bool closing_ = false;
};
