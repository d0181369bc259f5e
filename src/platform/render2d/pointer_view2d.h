// Lets pointer presses, drags and releases reach 2D colliders seen through the camera it sits on.
#pragma once

#include <memory>

#include "platform/core/component.h"

namespace sb {

class PointerView2DRaycaster;

/// On a camera's object: while enabled, the event system also asks the 2D world for hits under the pointer,
/// mapped through this camera, after the UI (so buttons over the stage take their presses first); among 2D
/// hits, what is drawn on top (the higher sorting order) is hit first.
class PointerView2D : public Component {
  SB_COMPONENT(PointerView2D)
 public:
  PointerView2D();
  ~PointerView2D() override;
  /// Only objects on these layers are hit.
  std::uint32_t eventMask = ~0u;

  void onEnable() override;
  void onDisable() override;

 private:
  std::unique_ptr<PointerView2DRaycaster> raycaster_;
};

}  // namespace sb
