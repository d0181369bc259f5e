// The bus's trigger zones: time and fuel pickups, penalties, water, obstacles, passenger stops and the finish;
// and the bus's boarding fittings.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/coroutine.h"
#include "platform/core/handle.h"
#include "platform/core/object.h"

namespace sb {
class Animator;
}

class PlayerMiscController : public sb::Component {
  SB_COMPONENT(PlayerMiscController)
  SB_OPERATIONS(PlayerMiscController)
 public:
  /// The door-handle point that boarding passengers walk to and align with.
  sb::Ref<sb::Object> handleTrigger;
  sb::Ref<sb::Object> Door;
  /// The door's animator; state "1" opens it.
  sb::Ref<sb::Animator> enim_door;
  std::vector<sb::Ref<sb::Object>> SitPoint;
  /// Seat every boarding passenger takes.
  int sitindex = 0;
  sb::Ref<sb::Object> controlCanvas;
  bool pickDropInAction = false;
  sb::Ref<sb::Object> tempPassenger;
  bool isstay = false;
  bool detected = false;
  bool parking = false;
  static inline sb::Ref<PlayerMiscController> ins;

  static void declareOperations(sb::OperationBuilder<PlayerMiscController>& ops);

  void start() override;
  void onTriggerEnter(sb::Collider& other) override;
  void onTriggerExit(sb::Collider& other) override;
  void onCollisionEnter(const sb::Collision& collision) override;
  void update() override;

  void LevelCompleteee();
  void aftercarwash();
  void Move();
  sb::Co Freez(sb::Ref<sb::Object> stop);
  sb::Co LevelFail(float delay);

 private:
  void stopAt(sb::Object& stop);
};
