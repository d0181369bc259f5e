// A modal panel's backdrop: a full-screen graphic below the panel that keeps the pointer (and the key
// shortcuts, which ask the pointer) from everything behind it, shown exactly while the panel is.
#pragma once

#include "platform/core/component.h"

/// On the panel; `backdrop` is a sibling drawn just before it.
class ModalBackdrop : public sb::Component {
  SB_COMPONENT(ModalBackdrop)
 public:
  sb::Ref<sb::Object> backdrop;

  void onEnable() override;
  void onDisable() override;
};
