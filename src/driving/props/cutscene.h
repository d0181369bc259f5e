// A level's intro: four characters walk, then the bus's engine starts and the intro hides itself.
#pragma once

#include "platform/core/component.h"

namespace sb {
class Animator;
}

class cutscene : public sb::Component {
  SB_COMPONENT(cutscene)
  SB_OPERATIONS(cutscene)
 public:
  sb::Ref<sb::Animator> p1;
  sb::Ref<sb::Animator> p2;
  sb::Ref<sb::Animator> p3;
  sb::Ref<sb::Animator> p4;

  static void declareOperations(sb::OperationBuilder<cutscene>& ops);

  void onTriggerEnter(sb::Collider& other) override;

  void startplay();
  void oncomplete();
};
