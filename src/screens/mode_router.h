// The mode router of "Loading_Scene": opens the driving scene of the mode stored in "Mode".
#pragma once

#include "platform/core/component.h"

class loading : public sb::Component {
  SB_COMPONENT(loading)
  SB_OPERATIONS(loading)
 public:
  /// Seconds the car-wash sequence waits before it opens its scene.
  static constexpr float kCarWashDelay = 5.f;

  static void declareOperations(sb::OperationBuilder<loading>& ops);

  void start() override;

  /// Waits, then opens the scene named by "carWash" (the car-wash mini-game's first scene when that key
  /// names no scene of the build list).
  sb::Co CarWashScene();

 private:
  void startCarWashScene();
};
