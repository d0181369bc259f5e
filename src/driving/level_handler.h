// A level's route: an ordered list of checkpoints, the current one, and the arrow's target.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/object.h"

class Checkpoint;

class LevelHandler : public sb::Component {
  SB_COMPONENT(LevelHandler)
  SB_OPERATIONS(LevelHandler)
 public:
  std::vector<sb::Ref<Checkpoint>> checkpoints;
  int currentCheckPoint = 0;
  /// The current checkpoint's object.
  sb::Ref<sb::Object> target;
  static inline sb::Ref<LevelHandler> ins;

  static void declareOperations(sb::OperationBuilder<LevelHandler>& ops);

  void awake() override;
  void start() override;

  void InitCheckpoints();
  void EnableCheckpoints() { InitCheckpoints(); }
  void ProcessNextCheckpoint();
  /// The checkpoint after the current one, and the one before it; null (logged) past either end.
  sb::Object* currentcheckpoint() const;
  sb::Object* backcheckpoint() const;
  /// Turns `object` to face the target about the vertical only.
  void Look(sb::Object* object);

 private:
  Checkpoint* at(int index) const;
  void showInactive(int index);
};
