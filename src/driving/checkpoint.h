// One checkpoint of a route: a ring of particle effects in its active or inactive colours, with a trigger.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/object.h"
#include "platform/math/color.h"

namespace sb {
class ParticleSystem;
class MinimapRoute;
}  // namespace sb

class LevelHandler;

class Checkpoint : public sb::Component {
  SB_COMPONENT(Checkpoint)
  SB_OPERATIONS(Checkpoint)
 public:
  /// One particle effect and its two colours.
  struct Mat {
    sb::Ref<sb::ParticleSystem> ps;
    sb::Color actv;
    sb::Color deActv;
  };

  std::vector<Mat> mats;
  /// Shown, and pointed at on the minimap, once this checkpoint is reached.
  sb::Ref<sb::Object> nextdestination;
  /// Reaching the checkpoint also shows DropPoint.
  bool PickPoint = false;
  sb::Ref<sb::Object> DropPoint;
  /// Seconds before a reached checkpoint hides.
  float tempTime = 1;
  bool deactiveMe = false;
  sb::Ref<LevelHandler> levelHandler;
  sb::Ref<sb::Object> Destination;
  sb::Ref<sb::Object> passenger;
  sb::Ref<sb::MinimapRoute> minimap;
  static inline sb::Ref<Checkpoint> ins;

  static void declareOperations(sb::OperationBuilder<Checkpoint>& ops);

  void awake() override;
  void start() override;
  void update() override;

  void ActiveCheckpoint();
  void DeactiveCheckpoint();
  /// The bus reached this checkpoint; `controller` is the bus's trigger-zone component.
  void Triggered(sb::Component* controller);

 private:
  void colourAndCollider(bool active);
};
