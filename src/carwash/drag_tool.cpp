// The hand tools' common drag.
#include "carwash/drag_tool.h"

#include <algorithm>
#include <vector>

#include "carwash/_2d_tutorial.h"
#include "carwash/sound_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"

namespace {
/// metres in front of the camera at which the touch becomes a world point
constexpr float kTouchDepth = 10;
}  // namespace

// Without a main camera the screen position is passed through unchanged, in pixels.
sb::Vector3 DragTool::touchPoint(sb::Vector2 screen) const {
  if (sb::Camera* cam = sb::Camera::main(engine())) return cam->screenToWorldPoint({screen.x, screen.y, kTouchDepth});
  return {screen.x, screen.y, 0};
}

sb::Vector3 DragTool::clamped(sb::Vector3 at) const {
  at.y = std::clamp(at.y, minY, maxY);
  if (minX <= maxX) at.x = std::clamp(at.x, minX, maxX);
  return at;
}

// The limits come first, so rotation sees the place the tool really takes. Depth is kept, since
// the touch point's z belongs to the camera and not to the tool.
void DragTool::place(sb::Vector3 at) {
  at = clamped(at);
  at.z = transform().position().z;
  transform().setPosition(at);
  float z = 0;
  if (rotation(at, z)) transform().setEulerAngles({0, 0, z});
}

void DragTool::setFlag(bool on) {
  if (const char* flag = animatorFlag())
    if (auto* anim = getComponent<sb::Animator>()) anim->setBool(flag, on);
}

void DragTool::playSound() const {
  if (const char* s = sound(); s && SoundManager::Instance) SoundManager::Instance->Play_Sound(s);
}

void DragTool::stopSound() const {
  if (const char* s = sound(); s && SoundManager::Instance) SoundManager::Instance->Stop_Sound(s);
}

void DragTool::releaseHelp() {
  _2DTutorial::timeWaitToShowHelp = _2DTutorial::PeriodToShowHelp;
  _2DTutorial::bPause = false;
}

void DragTool::onBeginDrag(const sb::PointerEventData& e) {
  if (!bEnableDrag) return;
  x = e.position.x;
  y = e.position.y;
  bDrag = true;
  // The grip's offset keeps the tool from jumping to the finger: gripped at 1.5 with the tool at
  // 2, a drag to 3 puts it at 3.5.
  diffPos = transform().position() - touchPoint();
  diffPos.z = 0;
  _2DTutorial::bPause = true;
  setFlag(true);
  playSound();
  dragStarted();
}

void DragTool::onDrag(const sb::PointerEventData& e) {
  if (!bEnableDrag || !bDrag) return;
  x = e.position.x;
  y = e.position.y;
  place(touchPoint() + diffPos);
}

// The last move needs bDrag still set, so it comes before the flag is cleared; dragEnded runs
// last, when the common state is already at rest.
void DragTool::endCommonDrag() {
  if (bEnableDrag && bDrag) place(touchPoint() + diffPos);
  bDrag = false;
  setFlag(false);
  stopSound();
  releaseHelp();
  dragEnded();
}

void DragTool::onEndDrag(const sb::PointerEventData& e) {
  // A release may arrive both as pointer up and as end of drag; the first clears bDrag and the
  // second stops here.
  if (!bDrag) return;
  x = e.position.x;
  y = e.position.y;
  endCommonDrag();
}

void DragTool::onPointerUp(const sb::PointerEventData& e) { onEndDrag(e); }

// Walks the trees with a stack instead of recursion and keeps the hit with the highest
// sortingOrder. The roots are tested too.
sb::Object* DragTool::spotUnderTouch(std::initializer_list<sb::Object*> roots, std::string_view prefix) const {
  const sb::Vector3 p = touchPoint();
  sb::Object* best = nullptr;
  int bestOrder = 0;
  std::vector<sb::Object*> open(roots.begin(), roots.end());
  while (!open.empty()) {
    sb::Object* o = open.back();
    open.pop_back();
    // Dropping an inactive object here drops its whole subtree.
    if (!o || !o->activeInHierarchy()) continue;
    for (sb::Object* c : o->children()) open.push_back(c);
    if (o->name().substr(0, prefix.size()) != prefix) continue;
    auto* r = o->getComponent<sb::Renderer>();
    if (!r) continue;
    const sb::Bounds b = r->bounds();
    if (std::abs(p.x - b.center.x) > b.extents.x || std::abs(p.y - b.center.y) > b.extents.y) continue;
    // On equal order the first one found stays, which is the later sibling, as the stack gives
    // back the last child first.
    if (!best || r->sortingOrder > bestOrder) {
      best = o;
      bestOrder = r->sortingOrder;
    }
  }
  return best;
}

void DragTool::removeEntry(std::string& list, const std::string& name) {
  // The comma ends the name, so "branch1" does not match "branch10,". Taking "branch1" from
  // "branch1,branch2," leaves "branch2,".
  if (auto at = list.find(name + ","); at != std::string::npos) list.erase(at, name.size() + 1);
}
