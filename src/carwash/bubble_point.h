// A bubble point on the vehicle: hidden, ready for the sponge ("activate"), foamed ("show"), rinsed ("disable").
#pragma once

#include "platform/core/component.h"

/// Beside an Animator whose triggers "activate", "show" and "disable" name its states, an image and a
/// circle collider. A foamed point keeps its image on and its collider off, so one pass hits it once.
class BubblePoint : public sb::Component {
  SB_COMPONENT(BubblePoint)
 public:
  void lateUpdate() override;
  /// The image is enabled: the point shows foam.
  bool shown() const;
};
