// The drag shared by the hand tools: follow the finger, keep to a range, tilt, and the help pointer's pause.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/math/vector.h"
#include "platform/ui/pointer_event.h"

namespace sb {
class Object;
}

class DragTool : public sb::Component {
 public:
  bool bEnableDrag = true;
  bool bDrag = false;
  float x = 0, y = 0;
  sb::Vector3 diffPos;

  /// world metres: the tool's position is kept between these
  float minY = -2, maxY = 3.2f;
  /// world metres; no clamp when min > max
  float minX = 1, maxX = -1;

  void onBeginDrag(const sb::PointerEventData& e) override;
  void onDrag(const sb::PointerEventData& e) override;
  void onEndDrag(const sb::PointerEventData& e) override;
  // A press that never moves far enough to become a drag still ends the tool's work.
  void onPointerUp(const sb::PointerEventData& e) override;

  /// The touch converted to world coordinates in front of the camera.
  sb::Vector3 touchPoint(sb::Vector2 screen) const;
  sb::Vector3 touchPoint() const { return touchPoint({x, y}); }

 protected:
  virtual void dragStarted() {}
  virtual void dragEnded() {}
  /// z, degrees, for a tool position; the default does not turn the tool.
  virtual bool rotation(sb::Vector3 /*at*/, float& /*z*/) const { return false; }
  virtual const char* animatorFlag() const { return nullptr; }
  virtual const char* sound() const { return nullptr; }

  void place(sb::Vector3 at);
  sb::Vector3 clamped(sb::Vector3 at) const;
  void setFlag(bool on);
  void playSound() const;
  void stopSound() const;
  static void releaseHelp();
  void endCommonDrag();

  /// The first object under the touch, in draw order, whose name starts with `prefix`, among the children of
  /// `roots` (searched to any depth, active ones only). The vehicle's spots are drawn, not interface, so
  /// their drawn bounds stand for the interface hit.
  sb::Object* spotUnderTouch(std::initializer_list<sb::Object*> roots, std::string_view prefix) const;

  static void removeEntry(std::string& list, const std::string& name);
};
