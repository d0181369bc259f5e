// Pointer events for UI elements and 2D colliders, and the raycaster interface that finds their targets.
#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

#include "platform/core/handle.h"
#include "platform/math/vector.h"

namespace sb {

class Object;
class Component;

struct PointerEventData {
  int pointerId = 0;      ///< -1 the mouse's left button, 0.. touch finger ids
  Vector2 position;       ///< pixels from the bottom-left corner
  Vector2 delta;          ///< pixels since the last event
  Vector2 pressPosition;  ///< pixels where the press began
  Vector3 worldPosition;  ///< where the ray met a 2D collider (0 for UI)
  Ref<Object> pointerPress;
  Ref<Object> pointerDrag;
  Ref<Object> pointerEnter;
  bool dragging = false;
  int clickCount = 0;
};

/// One object under the pointer; lists of hits are ordered topmost first.
struct RaycastHit2DResult {
  Ref<Object> object;
  Vector3 worldPosition;
  int sortingOrder = 0;  ///< higher draws on top
  float distance = 0;    ///< metres from the camera, nearer on top among equal sorting orders
};

/// Something the event system asks for the objects under a screen point (UI canvases, 2D physics).
class PointerRaycaster {
 public:
  virtual ~PointerRaycaster() = default;
  /// Appends hits at `screen`, topmost first.
  virtual void raycast(Vector2 screen, std::vector<RaycastHit2DResult>& out) = 0;
  /// Raycasters with a higher priority are asked first and their hits lie above (UI over the world).
  virtual int priority() const { return 0; }
};

/// The kinds of pointer event, as bits of a mask.
enum PointerEventKind : std::uint8_t {
  kPointerDown = 1 << 0,
  kPointerUp = 1 << 1,
  kPointerClick = 1 << 2,
  kPointerEnter = 1 << 3,
  kPointerExit = 1 << 4,
  kBeginDrag = 1 << 5,
  kDrag = 1 << 6,
  kEndDrag = 1 << 7,
  kAllPointerEvents = 0xff,
};

/// Components that say which pointer events they take. An event goes to the nearest object, from the hit
/// upwards, whose enabled components take it, so that a drag on a button inside a scroll view reaches the
/// scroll view. When no object on the way declares the event, the hit object itself gets it (components that
/// override the handlers without declaring them still hear events on their own object).
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual unsigned pointerEvents() const = 0;
};

/// The mask of handlers that T overrides, found at compile time.
template <class T>
constexpr unsigned pointerEventsOf() {
  using Handler = void (Component::*)(const PointerEventData&);
  unsigned mask = 0;
  if constexpr (!std::is_same_v<decltype(&T::onPointerDown), Handler>) mask |= kPointerDown;
  if constexpr (!std::is_same_v<decltype(&T::onPointerUp), Handler>) mask |= kPointerUp;
  if constexpr (!std::is_same_v<decltype(&T::onPointerClick), Handler>) mask |= kPointerClick;
  if constexpr (!std::is_same_v<decltype(&T::onPointerEnter), Handler>) mask |= kPointerEnter;
  if constexpr (!std::is_same_v<decltype(&T::onPointerExit), Handler>) mask |= kPointerExit;
  if constexpr (!std::is_same_v<decltype(&T::onBeginDrag), Handler>) mask |= kBeginDrag;
  if constexpr (!std::is_same_v<decltype(&T::onDrag), Handler>) mask |= kDrag;
  if constexpr (!std::is_same_v<decltype(&T::onEndDrag), Handler>) mask |= kEndDrag;
  return mask;
}

}  // namespace sb

/// Inside a component class that also derives from sb::PointerHandler: declares the handlers it overrides.
#define SB_POINTER_EVENTS(T) \
 public:                     \
  unsigned pointerEvents() const override { return sb::pointerEventsOf<T>(); }
