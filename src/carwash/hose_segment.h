// The hose segments' limiters: the first links held near their rest angle, and the picture stretched over gaps.
#pragma once

#include "platform/core/component.h"

/// Keeps a segment's angle within 160..200 degrees and its place near the body it hangs on.
class LimitRotation : public sb::Component {
  SB_COMPONENT(LimitRotation)
 public:
  void start() override;
  void fixedUpdate() override;
};

/// Widens the segment's picture as it pulls away from the body it hangs on, so a stretched hose shows no gaps.
class SegmentDistanceScale : public sb::Component {
  SB_COMPONENT(SegmentDistanceScale)
 public:
  void start() override;
  void update() override;
};
