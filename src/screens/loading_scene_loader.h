// A loading screen for one named scene: fills its bar while the scene loads, then lets it appear.
#pragma once

#include <memory>
#include <string>

#include "platform/core/component.h"

namespace sb {
class AsyncOperation;
class Image;
}  // namespace sb

class Loading : public sb::Component {
  SB_COMPONENT(Loading)
 public:
  std::string sceneName = "MainScene_RampCar";
  sb::Ref<sb::Image> imgLoadingFill;
  /// Fill per second.
  float fillSpeed = 0.1f;
  std::shared_ptr<sb::AsyncOperation> async;

  void start() override;
  void update() override;

 private:
  sb::Co loadAfterFirstFrame();
};
