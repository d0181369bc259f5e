// Turning the displayed bus by dragging it, and the camera's moves between the showroom and close views.
#pragma once

#include "platform/core/component.h"

namespace sb {
class Camera;
}

class CanConrtoller;

class MouseDragCarRot : public sb::Component {
  SB_COMPONENT(MouseDragCarRot)
  SB_OPERATIONS(MouseDragCarRot)
 public:
  /// Degrees of turn per unit of horizontal pointer movement.
  float rotspeer = 15;
  sb::Ref<CanConrtoller> cancontrol;
  sb::Ref<sb::Object> shopcanvas;
  sb::Ref<sb::Object> btnback;
  sb::Ref<sb::Object> camera;
  sb::Ref<sb::Object> campos;
  sb::Ref<sb::Object> camerapostion;
  sb::Ref<sb::Camera> Cam;
  /// Degrees; the field of view being eased to.
  float Fov = 60;
  bool ZoomInOut = false;

  /// Seconds the camera takes between the views.
  static constexpr float kMoveSeconds = 3;
  /// Degrees each zoom step changes the field of view by, and the bounds it may start from.
  static constexpr float kZoomStep = 5;
  static constexpr float kZoomInUpTo = 80;
  static constexpr float kZoomOutDownTo = 50.96863f;
  /// Degrees; closer than this the easing ends on its target (an eased value never quite arrives).
  static constexpr float kFovSnap = 0.01f;

  static void declareOperations(sb::OperationBuilder<MouseDragCarRot>& ops);

  void start() override;
  void update() override;

  void back();
  void zoomin();
  void zoomout();

  /// One frame of dragging the bus.
  void OnMouseDrag();

 private:
  /// True when a press here starts a drag of this bus: the ray reaches it and no UI lies on the way.
  bool pointerOnBus();
  bool dragging_ = false;
};
