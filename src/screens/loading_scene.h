// A loading screen: fills its bar while the next scene in build order loads, and shows it once full.
#pragma once

#include <memory>

#include "platform/core/component.h"

namespace sb {
class AsyncOperation;
class Image;
}  // namespace sb

class LoadingScene : public sb::Component {
  SB_COMPONENT(LoadingScene)
 public:
  /// Without it the next scene opens at once.
  sb::Ref<sb::Image> imgLoadingFill;
  /// Fill per second; at 0.1 the bar takes about 9.9 s, however fast the scene loads.
  float fillSpeed = 0.1f;
  std::shared_ptr<sb::AsyncOperation> async;
  bool loadingComplete = false;

  void start() override;
  void update() override;

 private:
  sb::Co loadAfterFirstFrame();
  int nextBuildIndex() const;
};
