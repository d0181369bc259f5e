// The car wash's car selection "SelectCar": the star total, the stars just won counted into it, settings and
// back.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace sb {
class Text;
}
class MenuManager;

/// On the selection screen's main camera, where the back key sends its plain actions.
class SelectCar : public sb::Component {
  SB_COMPONENT(SelectCar)
  SB_OPERATIONS(SelectCar)
 public:
  sb::Ref<sb::Object> PopUpSettings;
  sb::Ref<sb::Object> PopUpCongrats;
  sb::Ref<sb::Text> txtCollectedStars;
  std::vector<sb::Ref<sb::Text>> txtDispalyStars;
  /// seconds before the congratulation, and from it to the count-up
  float congratsDelay = 1, countUpDelay = 1.5f;

  static void declareOperations(sb::OperationBuilder<SelectCar>& ops);

  void start() override;

  void btnBackClick();
  void btnSettingsClicked();

 private:
  void showTotal(int total);
  sb::Co congratulate(int won);
  sb::Co unblockLater(float seconds);
  sb::Ref<MenuManager> menuManager_;
};
