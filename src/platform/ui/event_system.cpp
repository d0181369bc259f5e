// Pointer processing, the UI raycast and event delivery.
#include "platform/ui/event_system.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"

namespace sb {

namespace {

// Turns mouse and touch input into pointer events once per preUpdate(). Each pointer keeps an
// entry in pointers_ that remembers what it entered, pressed and may drag. process() raycasts at
// its position, takes the front hit and passes it to the enter, press, move and release steps,
// which find a receiver up the parent chain and deliver through send(). Those steps depend on
// state left by earlier frames, so a press must be recorded before a drag or click can follow.
// Keyboard text goes separately to the one focused field.
constexpr int kMousePointer = -1;

// The kind may combine several bits, and one match is enough: pressAt() asks for kBeginDrag |
// kDrag to find either.
bool takes(const Component& c, unsigned kind) {
  const auto* h = dynamic_cast<const PointerHandler*>(&c);
  return h && (h->pointerEvents() & kind) && c.isActiveAndEnabled();
}

/// Children draw over their parent and later siblings over earlier ones: visit in reverse draw order.
void collectUi(Object& o, Vector2 p, int sortingOrder, std::vector<RaycastHit2DResult>& out) {
  if (!o.activeInHierarchy()) return;
  // A point outside the mask drops the object and its whole subtree, since children are clipped
  // too.
  if (RectMask* mask = o.getComponent<RectMask>(); mask && mask->enabled())
    if (const RectTransform* rt = o.getComponent<RectTransform>(); rt && !rt->screenRect().contains(p)) return;
  const auto& kids = o.children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) collectUi(**it, p, sortingOrder, out);
  for (Graphic* g : o.getComponents<Graphic>())
    if (g->raycastable() && g->screenRect().contains(p)) {
      // Children were added before this, so the topmost object comes first; one hit per object is
      // enough, however many graphics it has.
      out.push_back({Ref<Object>(o), {}, sortingOrder, 0});
      return;
    }
}

}  // namespace

void EventSystem::raycastUi(Vector2 screen, std::vector<RaycastHit2DResult>& out) {
  std::vector<Canvas*> roots;
  for (Canvas* c : engine().findObjectsOfType<Canvas>()) {
    bool nested = false;
    for (const Object* o = c->object().parent(); o && !nested; o = o->parent())
      if (Canvas* up = o->getComponent<Canvas>(); up && up->enabled()) nested = true;
    // A nested canvas is reached by the walk from its outer canvas; listing it here as well would
    // report its objects twice.
    if (!nested) roots.push_back(c);
  }
  // Later canvases draw over earlier ones of the same sorting order.
  std::reverse(roots.begin(), roots.end());
  // The sort must be stable to keep the reversed order among canvases with equal sortingOrder.
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder > b->sortingOrder; });
  for (Canvas* c : roots) collectUi(c->object(), screen, c->sortingOrder, out);
}

std::vector<RaycastHit2DResult> EventSystem::raycastAll(Vector2 screen) {
  std::vector<RaycastHit2DResult> out;
  // UI goes in first, so callers that take the front hit prefer it to whatever the raycasters add.
  raycastUi(screen, out);
  const auto casters = raycasters_;  // a raycaster may unregister while it is asked
  for (PointerRaycaster* r : casters)
    if (std::find(raycasters_.begin(), raycasters_.end(), r) != raycasters_.end()) r->raycast(screen, out);
  std::erase_if(out, [](const RaycastHit2DResult& h) { return !h.object; });
  return out;
}

// Registered raycasters are not asked, so objects found only by them do not count as UI.
bool EventSystem::isPointerOverUi(Vector2 screen) {
  std::vector<RaycastHit2DResult> out;
  raycastUi(screen, out);
  return !out.empty();
}

Object* EventSystem::receiverFor(Object* hit, unsigned kind) {
  for (Object* o = hit; o; o = o->parent())
    for (const auto& c : o->components())
      if (!c->destroyed() && takes(*c, kind)) return o;
  // With no taker up the chain the hit itself is returned, so a non-null result does not prove
  // that something handles the event.
  return hit;
}

Object* EventSystem::receiverAt(Vector2 screen, unsigned kind) {
  const auto hits = raycastAll(screen);
  return hits.empty() ? nullptr : receiverFor(hits.front().object.get(), kind);
}

void EventSystem::registerRaycaster(PointerRaycaster& raycaster) {
  if (std::find(raycasters_.begin(), raycasters_.end(), &raycaster) != raycasters_.end()) return;
  raycasters_.push_back(&raycaster);
  // Equal priorities keep their registration order. Priorities are read here only, so a later
  // change has no effect until another raycaster registers.
  std::stable_sort(raycasters_.begin(), raycasters_.end(),
                   [](const PointerRaycaster* a, const PointerRaycaster* b) { return a->priority() > b->priority(); });
}

void EventSystem::unregisterRaycaster(const PointerRaycaster& raycaster) {
  std::erase(raycasters_, &raycaster);
}

void EventSystem::typeText(std::string_view text) {
  if (InputField* f = focused_.get()) f->typeText(text);
}

InputField* EventSystem::focusedField() const { return focused_.get(); }

void EventSystem::focus(InputField& field) {
  InputField* old = focused_.get();
  // Set before the old field is deactivated, so a releaseFocus() for the old field during that
  // call finds the new one and leaves it focused.
  focused_ = Ref<InputField>(field);
  if (old && old != &field) old->deactivateInputField();
}

void EventSystem::releaseFocus(const InputField& field) {
  if (focused_.get() == &field) focused_.reset();
}

// ---- pointers ------------------------------------------------------------------------------

void EventSystem::preUpdate(float) {
  takenKeys_.clear();
  if (!enabled) return;
  Input& in = engine().input();
  {
    Pointer& mouse = pointers_[kMousePointer];
    mouse.data.pointerId = kMousePointer;
    process(mouse, in.mousePosition(), in.getMouseButtonDown(0), in.getMouseButton(0), in.getMouseButtonUp(0),
            mouseHover);
  }
  std::vector<int> present;
  for (const Touch& t : in.touches()) {
    if (t.fingerId == kMousePointer) continue;  // that id is the mouse's
    present.push_back(t.fingerId);
    Pointer& p = pointers_[t.fingerId];
    p.data.pointerId = t.fingerId;
    const bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    // A finger first seen mid-touch, without a Began phase, still counts as a press; one first
    // seen as it ends does not.
    const bool began = t.phase == TouchPhase::Began || (!p.down && !ended);
    process(p, t.position, began, !ended, ended && p.down, false);
  }
  // A finger that vanished without an end is released where it was last seen.
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    const int id = it->first;
    if (id == kMousePointer || std::find(present.begin(), present.end(), id) != present.end()) {
      ++it;
      continue;
    }
    // Sends the pending up and exit events before the entry, and the press state in it, is erased.
    if (it->second.down) process(it->second, it->second.data.position, false, false, true, false);
    it = pointers_.erase(it);
  }
}

void EventSystem::process(Pointer& p, Vector2 position, bool pressed, bool held, bool released, bool hovers) {
  // A pointer seen for the first time has no earlier position, so its delta is zero rather than a
  // jump from the origin.
  p.data.delta = p.seen ? position - p.data.position : Vector2{};
  p.data.position = position;
  p.seen = true;
  if (!pressed && !p.down && !released && !hovers) return;  // nothing to raycast for

  const auto hits = raycastAll(position);
  Object* hit = hits.empty() ? nullptr : hits.front().object.get();
  p.data.worldPosition = hits.empty() ? Vector3{} : hits.front().worldPosition;

  if (pressed && !p.down) {
    updateEnter(p, hit);
    pressAt(p, hit);
  } else if (p.down || hovers) {
    updateEnter(p, hit);
  }
  if (p.down && held && !released) moveWhileDown(p);
  if (released && p.down) {
    releaseAt(p, hit);
    // A lifted finger is over nothing, so it leaves its target; a hovering mouse stays where it
    // is.
    if (!hovers) updateEnter(p, nullptr);
  }
}

void EventSystem::updateEnter(Pointer& p, Object* hit) {
  Object* target = hit ? receiverFor(hit, kPointerEnter) : nullptr;
  if (target == p.enter.get()) return;
  if (Object* old = p.enter.get()) {
    // Cleared before the exit is sent, so the event data no longer names the object being left.
    p.enter.reset();
    p.data.pointerEnter.reset();
    send(old, kPointerExit, p.data);
  }
  p.enter = Ref<Object>(target);
  p.data.pointerEnter = p.enter;
  if (target) send(target, kPointerEnter, p.data);
}

void EventSystem::pressAt(Pointer& p, Object* hit) {
  p.down = true;
  p.eligibleForClick = true;
  p.data.dragging = false;
  p.data.pressPosition = p.data.position;
  p.data.delta = {};
  Object* down = hit ? receiverFor(hit, kPointerDown) : nullptr;
  Object* click = hit ? receiverFor(hit, kPointerClick) : nullptr;
  Object* drag = hit ? receiverFor(hit, kBeginDrag | kDrag) : nullptr;
  // Pressing anywhere but on the focused field ends its editing, and this happens before the new
  // target hears of the press.
  if (InputField* f = focused_.get(); f && &f->object() != click) f->deactivateInputField();
  p.press = Ref<Object>(down ? down : click);
  p.click = Ref<Object>(click);
  p.drag = Ref<Object>(drag);
  p.data.pointerPress = p.press;
  p.data.pointerDrag = p.drag;
  p.data.clickCount = 0;
  if (down) send(down, kPointerDown, p.data);
}

void EventSystem::moveWhileDown(Pointer& p) {
  if (p.data.delta == Vector2{}) return;
  Object* drag = p.drag.get();
  if (!drag) return;
  // Measured from the press position, not per frame: with a threshold of 10, three moves of 4 in
  // one direction start the drag on the third.
  if (!p.data.dragging && distance(p.data.position, p.data.pressPosition) >= dragThreshold) {
    p.data.dragging = true;
    send(drag, kBeginDrag, p.data);
    // A drag taken by another object (a scroll view around a button) cancels the press.
    if (Object* press = p.press.get(); press && press != drag) {
      p.press.reset();
      p.data.pointerPress.reset();
      p.eligibleForClick = false;
      send(press, kPointerUp, p.data);
    }
  }
  if (p.data.dragging) send(drag, kDrag, p.data);
}

void EventSystem::releaseAt(Pointer& p, Object* hit) {
  Object* clickNow = hit ? receiverFor(hit, kPointerClick) : nullptr;
  if (Object* press = p.press.get()) send(press, kPointerUp, p.data);
  // Compares receivers, not raw hits, so pressing a button's label and releasing on its icon still
  // clicks. A drag kept by the pressed object itself does not cancel the click.
  if (Object* click = p.click.get(); click && p.eligibleForClick && click == clickNow) {
    p.data.clickCount = 1;
    send(click, kPointerClick, p.data);
  }
  if (Object* drag = p.drag.get(); drag && p.data.dragging) send(drag, kEndDrag, p.data);
  // Reset only after the events above, so their handlers can still read dragging as it was.
  p.down = p.eligibleForClick = p.data.dragging = false;
  p.press.reset();
  p.click.reset();
  p.drag.reset();
  p.data.pointerPress.reset();
  p.data.pointerDrag.reset();
}

void EventSystem::send(Object* target, unsigned kind, const PointerEventData& data) {
  if (!target || target->destroyPending()) return;
  // Handlers may add or destroy components: hold them by reference while calling.
  std::vector<Ref<Component>> receivers;
  for (const auto& c : target->components()) receivers.emplace_back(c.get());
  for (const Ref<Component>& r : receivers) {
    Component* c = r.get();
    // Checked again for each receiver, because an earlier handler may have destroyed or disabled
    // it.
    if (!c || c->destroyed() || !c->isActiveAndEnabled()) continue;
    switch (kind) {
      case kPointerDown: guarded(*c, "onPointerDown", [&] { c->onPointerDown(data); }); break;
      case kPointerUp: guarded(*c, "onPointerUp", [&] { c->onPointerUp(data); }); break;
      case kPointerClick: guarded(*c, "onPointerClick", [&] { c->onPointerClick(data); }); break;
      case kPointerEnter: guarded(*c, "onPointerEnter", [&] { c->onPointerEnter(data); }); break;
      case kPointerExit: guarded(*c, "onPointerExit", [&] { c->onPointerExit(data); }); break;
      case kBeginDrag: guarded(*c, "onBeginDrag", [&] { c->onBeginDrag(data); }); break;
      case kDrag: guarded(*c, "onDrag", [&] { c->onDrag(data); }); break;
      case kEndDrag: guarded(*c, "onEndDrag", [&] { c->onEndDrag(data); }); break;
      default: break;
    }
  }
}

}  // namespace sb
