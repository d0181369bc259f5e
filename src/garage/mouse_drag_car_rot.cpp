// Turns the bus while the pointer drags it, moves the camera to the close view, and eases zoom steps.
#include "garage/mouse_drag_car_rot.h"

#include "driving/props/can_conrtoller.h"
#include "platform/anim/tween.h"
#include "platform/core/engine.h"
#include "platform/math/mathf.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/ui/event_system.h"

namespace {
// Starts a position tween and a rotation tween of equal length, so the camera arrives and finishes
// turning together. Nothing moves if either object is missing.
void moveCamera(sb::Engine& engine, sb::Object* cameraObject, sb::Object* marker) {
  if (!cameraObject || !marker) return;
  auto& tween = engine.service<sb::Tween>();
  tween.moveTo(*cameraObject, marker->transform().position(), MouseDragCarRot::kMoveSeconds);
  tween.rotateTo(*cameraObject, marker->transform().eulerAngles(), MouseDragCarRot::kMoveSeconds);
}
}  // namespace

void MouseDragCarRot::declareOperations(sb::OperationBuilder<MouseDragCarRot>& ops) {
  ops.add("back", &MouseDragCarRot::back).add("zoomin", &MouseDragCarRot::zoomin).add("zoomout", &MouseDragCarRot::zoomout);
}

void MouseDragCarRot::start() {
  // Without a camera component Cam stays null: the zoom operations then do nothing, while
  // pointerOnBus falls back to the main camera.
  sb::Object* c = camera.get();
  Cam = c ? c->getComponent<sb::Camera>() : nullptr;
}

bool MouseDragCarRot::pointerOnBus() {
  // A press on any UI element (a button over the bus, a panel's backdrop) belongs to the UI.
  if (engine().service<sb::EventSystem>().isPointerOverUi(input().mousePosition())) return false;
  sb::Camera* view = Cam.get() ? Cam.get() : sb::Camera::main(engine());
  if (!view) return false;
  const sb::Ray ray = view->screenPointToRay(input().mousePosition());
  auto hit = engine().service<sb::PhysicsWorld>().raycast(ray.origin, ray.direction, view->farClipPlane);
  if (!hit || !hit->collider) return false;
  const sb::Object& struck = hit->collider->object();
  // Colliders may sit on child parts of the bus, so a hit on a descendant counts as a hit on the
  // bus.
  return &struck == &object() || struck.isChildOf(object());
}

void MouseDragCarRot::update() {
  // A drag belongs to the bus when it began on the bus, as long as the button stays down.
  if (input().getMouseButtonDown(0)) dragging_ = pointerOnBus();
  // Checked before OnMouseDrag, so the frame in which the button is up no longer turns the bus.
  if (!input().getMouseButton(0)) dragging_ = false;
  if (dragging_) OnMouseDrag();

  if (sb::Camera* cam = Cam.get(); cam && ZoomInOut) {
    // The frame time serves as the fraction of the remaining gap to close. Easing from 60 to 65
    // with 0.1 s frames gives 60.5, then 60.95, in ever smaller steps, until the snap below sets
    // the exact target and clears ZoomInOut.
    cam->fieldOfView = sb::lerp(cam->fieldOfView, Fov, time().deltaTime());
    if (std::abs(cam->fieldOfView - Fov) < kFovSnap) {
      cam->fieldOfView = Fov;
      ZoomInOut = false;
    }
  }
}

void MouseDragCarRot::OnMouseDrag() {
  // A pointer movement of 0.2 at the default speed of 15 gives -3 degrees about the vertical axis
  // through the bus's own position, so it turns in place.
  const float turn = -(input().getAxis("Mouse X") * rotspeer);
  transform().rotateAround(transform().position(), sb::Vector3::up(), turn);
  // This and the lines below run on every frame of the drag, not just on the press. back() enables
  // the component again.
  if (CanConrtoller* orbit = cancontrol.get()) orbit->setEnabled(false);
  if (sb::Object* canvas = shopcanvas.get()) canvas->setActive(false);
  if (sb::Object* b = btnback.get()) b->setActive(true);
  moveCamera(engine(), camera.get(), campos.get());
}

// Undoes the disabling done by OnMouseDrag and sends the camera to the other marker. The canvas
// and the back button are left as they are.
void MouseDragCarRot::back() {
  if (CanConrtoller* orbit = cancontrol.get()) orbit->setEnabled(true);
  moveCamera(engine(), camera.get(), camerapostion.get());
}

void MouseDragCarRot::zoomin() {
  sb::Camera* cam = Cam.get();
  // Adds to the field of view, so the picture widens. The limit applies to the starting value:
  // exactly 80 is still accepted and eases to 85. A call during easing steps from the current
  // value, so 62 on its way to 65 gets the new target 67.
  if (!cam || cam->fieldOfView > kZoomInUpTo) return;
  Fov = cam->fieldOfView + kZoomStep;
  ZoomInOut = true;
}

void MouseDragCarRot::zoomout() {
  sb::Camera* cam = Cam.get();
  // Narrows the field of view, again testing only the starting value. From 60 the settled steps
  // are 55 and 50; a further call at 50 is below the bound and is ignored.
  if (!cam || cam->fieldOfView < kZoomOutDownTo) return;
  Fov = cam->fieldOfView - kZoomStep;
  ZoomInOut = true;
}
