// The direction arrow: turns about the vertical only, to face the current route target.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/object.h"
#include "platform/math/quaternion.h"

class LookAT : public sb::Component {
  SB_COMPONENT(LookAT)
 public:
  /// What the arrow faces.
  sb::Ref<sb::Object> target;
  sb::Quaternion rot;
  bool _switchTarget = false;
  static inline sb::Ref<LookAT> ins;

  void awake() override;
  void update() override;

  void SetTarget(sb::Ref<sb::Object> t) { target = t; }
  /// The rotation that faces `at` from `from` about the vertical only.
  static sb::Quaternion headingTowards(const sb::Transform& from, sb::Vector3 at);
};
