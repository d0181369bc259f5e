// The event system: finds what lies under each pointer (UI first, then the registered raycasters) and
// delivers press, release, click, enter, exit and drag events; it also holds the input field focus.
#pragma once

#include <map>
#include <set>
#include <string_view>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/input.h"
#include "platform/core/service.h"
#include "platform/math/vector.h"
#include "platform/ui/pointer_event.h"

namespace sb {

class InputField;
class Object;

class EventSystem : public Service {
 public:
  explicit EventSystem(Engine& engine) : Service(engine) {}

  /// Pixels the pointer travels after a press before a drag begins.
  float dragThreshold = 10;
  /// Off, the mouse behaves as a finger does: it enters objects when pressed and leaves them when
  /// released. On, it enters and leaves them while hovering.
  bool mouseHover = false;
  /// Off, no pointer events are delivered.
  bool enabled = true;

  void preUpdate(float dt) override;

  /// Everything under a screen point, topmost first: UI in draw order, then the raycasters' hits.
  std::vector<RaycastHit2DResult> raycastAll(Vector2 screen);
  /// True when a UI graphic lies under the point.
  bool isPointerOverUi(Vector2 screen);
  /// The object that an event of `kind` (a PointerEventKind) at the point would reach; nullptr for none.
  Object* receiverAt(Vector2 screen, unsigned kind);
  /// From a hit object upwards, the first object whose enabled components take `kind`; the hit object
  /// itself when none does.
  static Object* receiverFor(Object* hit, unsigned kind);

  /// Raycasters are asked in order of priority (higher first), after the UI. Unregister before you go.
  void registerRaycaster(PointerRaycaster& raycaster);
  void unregisterRaycaster(const PointerRaycaster& raycaster);

  /// Text typed on the keyboard, for the focused input field.
  void typeText(std::string_view text);
  /// The focused input field; nullptr when none.
  InputField* focusedField() const;
  void focus(InputField& field);
  void releaseFocus(const InputField& field);

  /// A key press that a shortcut already turned into a click this frame (one press, one button).
  bool keyTaken(Key key) const { return takenKeys_.count(key) > 0; }
  void takeKey(Key key) { takenKeys_.insert(key); }

 private:
  struct Pointer {
    PointerEventData data;
    Ref<Object> press, click, drag, enter;
    bool down = false, eligibleForClick = false, seen = false;
  };
  void process(Pointer& p, Vector2 position, bool pressed, bool held, bool released, bool hovers);
  void updateEnter(Pointer& p, Object* hit);
  void pressAt(Pointer& p, Object* hit);
  void moveWhileDown(Pointer& p);
  void releaseAt(Pointer& p, Object* hit);
  void send(Object* target, unsigned kind, const PointerEventData& data);
  void raycastUi(Vector2 screen, std::vector<RaycastHit2DResult>& out);

  std::map<int, Pointer> pointers_;
  std::vector<PointerRaycaster*> raycasters_;
  Ref<InputField> focused_;
  std::set<Key> takenKeys_;
};

}  // namespace sb
