// The start-up screen: asks for consent once, then fills a loading bar and opens the next scene.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace sb {
class Image;
}

class LoadingStart : public sb::Component {
  SB_COMPONENT(LoadingStart)
  SB_OPERATIONS(LoadingStart)
 public:
  sb::Ref<sb::Object> acceptBtn;
  sb::Ref<sb::Object> loadingBar;
  sb::Ref<sb::Image> fillBar;
  /// Fill per second (0..1 is the whole bar).
  float fillSpeed = 0.5f;
  /// True while the bar runs: the consent is given and the next scene is not yet asked for.
  bool isComplete = false;

  static void declareOperations(sb::OperationBuilder<LoadingStart>& ops);

  void awake() override;
  void start() override;
  void update() override;

  void isAccpeted();
  void OpenURL(std::string url);
};
