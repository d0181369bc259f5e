// The stop walker: strolls to the halted bus, vanishes into it and hands the controls back.
#pragma once

#include "platform/core/component.h"
#include "platform/core/coroutine.h"
#include "platform/core/handle.h"
#include "platform/core/object.h"

namespace sb {
class Animator;
}

class Passenger_Move : public sb::Component {
  SB_COMPONENT(Passenger_Move)
 public:
  /// Where the walker goes (the bus's first child, set by the stop).
  sb::Ref<sb::Object> dest;
  bool walk = false;
  /// Units per second.
  float speed = 2;
  sb::Ref<sb::Animator> anim;
  static inline sb::Ref<Passenger_Move> ins;

  void start() override;
  void onTriggerEnter(sb::Collider& other) override;
  void update() override;

 private:
  sb::Co boardBus();
};
