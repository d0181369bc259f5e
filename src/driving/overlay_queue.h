// Shows two overlays one after the other: the second waits hidden while the first is up.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/object.h"

/// On an object that stays active (the level's canvas). The first-play tutorial and the level's instruction
/// both come up when a level starts; the player reads one, then the other.
class OverlayQueue : public sb::Component {
  SB_COMPONENT(OverlayQueue)
 public:
  sb::Ref<sb::Object> first;
  /// Shown again once `first` is gone, if it was up meanwhile.
  sb::Ref<sb::Object> next;

  void update() override;

 private:
  bool waiting_ = false;
};
