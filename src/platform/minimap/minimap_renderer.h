// The minimap view: which minimap camera is shown, and the route drawn over it; the window draws it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace sb {

class Camera;
class MinimapRoute;
class Object;

class MinimapRenderer : public Component {
  SB_COMPONENT(MinimapRenderer)
 public:
  /// The route line to draw over the view; may be empty.
  Ref<MinimapRoute> route;
  /// Screen fraction of the map's square, from the top-right corner.
  float screenSize = 0.22f;  ///< fraction of the screen height

  /// The object whose Camera is shown (a bus's minimap camera).
  void setCamera(Ref<Object> cameraObject) { cameraObject_ = cameraObject; }
  Object* cameraObject() const { return cameraObject_.get(); }
  /// The camera on that object or its children; null when there is none.
  Camera* camera() const;

 private:
  Ref<Object> cameraObject_;
};

}  // namespace sb
