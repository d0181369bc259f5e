// The car wash's pop-up manager on each screen's "Canvas": opens and closes pop-ups, runs the home screen's
// first visit, loads scenes, and leaves the mini-game.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

class DailyRewards;

class MenuManager : public sb::Component {
  SB_COMPONENT(MenuManager)
  SB_OPERATIONS(MenuManager)
 public:
  static inline std::string activeMenu;
  static inline bool bFirstLoadMainScene = true;
  static inline bool bPopUpVisible = false;

  std::vector<sb::Ref<sb::Object>> disabledObjects;
  sb::Ref<sb::Object> ratePopUp;
  sb::Ref<DailyRewards> dailyaReward;
  /// seconds the first visit waits before its pop-up, and after it before input is let through
  float firstVisitDelay = 0.5f, firstVisitUnblock = 1.1f;

  static void declareOperations(sb::OperationBuilder<MenuManager>& ops);

  void awake() override;
  void start() override;

  void ShowPopUpMenu(sb::Object& menu);
  void ClosePopUpMenu(sb::Object& menu);
  /// By name, as buttons and the back key call them.
  void ShowPopUpMenuNamed(std::string name);
  void ClosePopUpMenuNamed(std::string name);
  void ClosePopUpMenuEsc(std::string name);
  void BtnBack();
  void LoadScene(std::string name);
  void LoadSceneAsync(std::string name);

  /// The manager on this screen's "Canvas", if there is one.
  static MenuManager* onCanvas(sb::Engine& engine);
  /// The statics of a fresh run (tests).
  static void ResetStatics() { activeMenu.clear(), bFirstLoadMainScene = true, bPopUpVisible = false; }

 private:
  sb::Object* popUp(const std::string& name) const;
  bool inRoom() const;
  bool canLoad(const std::string& name);
  sb::Co firstVisit();
};
