// A canvas group: fades, disables and lets raycasts through a whole subtree of UI.
#pragma once

#include "platform/core/component.h"

namespace sb {

class Object;

class CanvasGroup : public Component {
  SB_COMPONENT(CanvasGroup)
 public:
  /// 0 transparent .. 1 opaque; multiplies with the groups above.
  float alpha = 1;
  bool interactable = true;
  /// Off lets the pointer through every graphic below.
  bool blocksRaycasts = true;
  /// Stops the groups above from counting here.
  bool ignoreParentGroups = false;
};

/// What the enabled groups on an object and its parents add up to.
struct GroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};
GroupState groupStateOf(const Object& object);

}  // namespace sb
