// The car wash's help pointer.
#include "carwash/_2d_tutorial.h"

#include <algorithm>
#include <vector>

#include "carwash/_2d_game_data.h"
#include "carwash/_2d_gameplay.h"
#include "carwash/blower_shears.h"
#include "carwash/hose_tool.h"
#include "carwash/tire_pump.h"
#include "carwash/tool_ids.h"
#include "carwash/wax_tools.h"
#include "carwash/wheel_brush.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/ui/rect_transform.h"

namespace {

/// seconds the short hint stays up
constexpr float kShortHintSeconds = 5;
/// seconds the hand rests before pressing, and pressed before it moves
constexpr float kRestSeconds = 0.8f;
/// seconds the hand stays down at the end of a drag before it lifts
constexpr float kHoldSeconds = 1;
/// world units from a work object to where the hand's origin sits, so its fingertip lands on the object
const sb::Vector3 kFingerOffset{0.5f, -0.5f, 0};
/// world units from a tool button (or Next) to the hand's origin for a button hint
const sb::Vector3 kButtonOffset{0.5f, 1, 0}, kNextOffset{0.2f, 1, 0};
/// The bubble zig-zag's turning points, world units.
const sb::Vector3 kZigZag[] = {{-3, 1, 0}, {-1, -1, 0}, {1, 1, 0}, {3, -1, 0}};

/// The non-empty names of a comma-separated list.
std::vector<std::string> names(const std::string& list) {
  // Empty entries are dropped, so "a,,b," gives "a" and "b", and an empty list gives none. A
  // missing last comma is treated as the end of the text, which then pushes `from` past the size
  // and ends the loop.
  std::vector<std::string> out;
  std::size_t from = 0;
  while (from <= list.size()) {
    const std::size_t comma = std::min(list.find(',', from), list.size());
    if (comma > from) out.push_back(list.substr(from, comma - from));
    from = comma + 1;
  }
  return out;
}

template <class T>
T* toolOf(const sb::Ref<sb::Object>& o) {
  // Null when the reference is empty or the object has no such component, so callers need a single
  // test.
  return o ? o->getComponent<T>() : nullptr;
}

}  // namespace

// The two test methods are started by name in start(), so the names here must match those strings.
void _2DTutorial::declareOperations(sb::OperationBuilder<_2DTutorial>& ops) {
  ops.add("HidePointer", &_2DTutorial::HidePointer)
      .add("StartPointing", &_2DTutorial::StartPointing)
      .add("LiftPointer", &_2DTutorial::LiftPointer)
      .add("SwitchTutorialState", &_2DTutorial::SwitchTutorialState)
      .add("TestHelpPointerGameplay", &_2DTutorial::TestHelpPointerGameplay)
      .add("TestHelpPointerSelectCar", &_2DTutorial::TestHelpPointerSelectCar);
}

// Chooses the repeating test by scene name; in other scenes no test is scheduled. The timing and
// state fields are shared with _2DGameplay, which changes them directly.
void _2DTutorial::start() {
  bPause = false;
  const sb::Scene* scene = engine().scenes().activeScene();
  const std::string sceneName = scene ? scene->name() : "";
  animTutorial = sb::Ref<sb::Animator>(getComponent<sb::Animator>());
  if (sceneName == "SelectCar") {
    tutorialState = "select_car";
    // Once the tutorial has been shown, later hints are spaced 3 seconds apart instead of 1; the
    // first still comes after 1 second.
    PeriodToShowHelp = _2DGameData::TutorialShown != 0 ? 3.f : 1.f;
    timeWaitToShowHelp = 1;
    invokeRepeating("TestHelpPointerSelectCar", kCheckPeriod, kCheckPeriod);
  } else if (sceneName == "Gameplay") {
    // Paused with an empty state means that no tool is in hand, so the first hint will point at a
    // tool button.
    bPause = true;
    timeWaitToShowHelp = 3;
    PeriodToShowHelp = 1;
    tutorialState.clear();
    invokeRepeating("TestHelpPointerGameplay", kCheckPeriod, kCheckPeriod);
  }
}

void _2DTutorial::trigger(const char* name) {
  // Triggers the controller does not have are skipped.
  if (animTutorial && animTutorial->hasParameter(name)) animTutorial->setTrigger(name);
}

// The animation fires only when the pointer is showing, but the running hint is stopped and the
// wait restarted in either case.
void _2DTutorial::HidePointer() {
  if (!bHidden) {
    bHidden = true;
    log().info("HidePointer");
    trigger("Hide");
  }
  stopAllCoroutines();
  timeWaitToShowHelp = PeriodToShowHelp;
}

// Clearing bHidden also keeps the periodic tests from starting a second hint over this one. The
// movement itself is started separately.
void _2DTutorial::StartPointing() {
  bHidden = false;
  trigger("moveStart");
  log().info("StartPointing");
}

// Unlike HidePointer it leaves coroutines running, because it is called from inside the movement
// coroutines, which still have steps to finish.
void _2DTutorial::LiftPointer() {
  trigger("moveEnd");
  log().info("LiftPointer");
  bHidden = true;
  timeWaitToShowHelp = PeriodToShowHelp;
}

void _2DTutorial::TestHelpPointerSelectCar() {
  if (!menuOpen() && !bPause) {
    // The wait counts down only while the pointer is hidden, in steps of kCheckPeriod.
    if (!bHidden) return;
    timeWaitToShowHelp -= kCheckPeriod;
    if (timeWaitToShowHelp > 0) return;
    timeWaitToShowHelp = PeriodToShowHelp;
    if (tutorialState == "select_car") {
      transform().setPosition({0, -1, 0});
      startCoroutine(shortHint());
    }
  } else if (tutorialState == "select_car") {
    // An open menu or a pause restarts the full wait, so no hint appears the moment the menu
    // closes.
    timeWaitToShowHelp = PeriodToShowHelp;
    stopAllCoroutines();
    if (!bHidden) trigger("Hide");
    bHidden = true;
  }
}

void _2DTutorial::TestHelpPointerGameplay() {
  // No tool on counts as paused even when a tool let go after it was put away (the hose's and the gun's
  // release, the brush's end) cleared the pause: otherwise no hint at all would come until a tool is taken.
  if (menuOpen() || bPause || tutorialState.empty()) {
    if (tutorialState.empty()) {
      timeWaitToShowHelp -= kCheckPeriod;
      if (timeWaitToShowHelp <= 0) {
        timeWaitToShowHelp = PeriodToShowHelp;
        const _2DGameplay* flow = _2DGameplay::Instance.get();
        // The state must have been empty at the previous check too, so a tool put down just now
        // does not bring up a button hint at once.
        if (bHidden && tutorialStateOld.empty() && flow && flow->nextTool >= 1 && flow->nextTool <= 12) showButtonHint();
      }
    } else if (tutorialState != "buttons") {
      HidePointer();
    }
  } else if (bHidden) {
    // Undoes the turn that showButtonHint gives the hand.
    transform().setLocalEulerAngles({0, 0, 0});
    timeWaitToShowHelp -= kCheckPeriod;
    if (timeWaitToShowHelp <= 0) {
      stopAllCoroutines();
      timeWaitToShowHelp = PeriodToShowHelp;
      SwitchTutorialState();
    }
  }
  // Must stay last, as the test above compares against the state of the previous check.
  tutorialStateOld = tutorialState;
}

// Expects a live _2DGameplay and a nextTool from 1 to 12; the caller checks both.
void _2DTutorial::showButtonHint() {
  const int next = _2DGameplay::Instance->nextTool;
  transform().setLocalEulerAngles({0, 0, kButtonTurn});
  sb::Object* button = next <= 11 ? engine().find(wash::kToolButtonNames[static_cast<std::size_t>(next - 1)]) : nullptr;
  sb::Vector3 offset = kButtonOffset;
  // Once a half is done the next tool's button sits in the hidden row: the way on is Next.
  if (next == 12 || (!button && next >= 8)) {
    button = engine().find("btnNext");
    offset = kNextOffset;
  }
  sb::Camera* cam = sb::Camera::main(engine());
  if (!button || !cam) {
    // Without a button or a camera there is nothing to point at, so the wait simply starts again.
    HidePointer();
    return;
  }
  sb::Vector3 at = button->transform().position();
  if (auto* rt = button->getComponent<sb::RectTransform>()) {
    const sb::Vector2 c = rt->screenRect().center();
    // The depth passed is the camera's distance to the plane z = 0. With the camera at z = -10 it
    // is 10, which brings the button's screen centre back onto the plane where the hand moves.
    at = cam->screenToWorldPoint({c.x, c.y, -cam->object().transform().position().z});
    at.z = 0;
  }
  transform().setPosition(at + offset);
  startPos = endPos = transform().position();
  startCoroutine(shortHint());
  // Marks the hint as running; shortHint clears it when its time is up.
  tutorialState = "buttons";
}

sb::Co _2DTutorial::shortHint() {
  bHidden = false;
  // A Hide trigger not yet consumed would put the hand away as soon as it appeared.
  if (animTutorial) animTutorial->resetTrigger("Hide");
  trigger("moveStart");
  co_await sb::WaitForSeconds(kShortHintSeconds);
  if (animTutorial) animTutorial->resetTrigger("moveStart");
  trigger("Hide");
  timeWaitToShowHelp = PeriodToShowHelp;
  bHidden = true;
  // The button hint would otherwise show once and never again while the player hesitates.
  if (tutorialState == "buttons") tutorialState.clear();
}

// Finds where the drag should end for the tool in use, taking it from what that tool still has to
// do. No value means that no hint can be shown now.
std::optional<sb::Vector3> _2DTutorial::dragTarget() {
  const _2DGameplay* flow = _2DGameplay::Instance.get();
  if (!flow) return std::nullopt;
  sb::Engine& e = engine();
  // One entry of a list, drawn uniformly; its object's position (or a child's) plus `offset`.
  auto drawn = [&](const std::string* list, const std::string& child, sb::Vector3 offset) -> std::optional<sb::Vector3> {
    if (!list) return std::nullopt;
    const auto entries = names(*list);
    if (entries.empty()) return std::nullopt;
    // Relies on the integer range leaving out its upper end: three entries give index 0, 1 or 2.
    const std::string& name = entries[static_cast<std::size_t>(random().range(0, static_cast<int>(entries.size())))];
    sb::Object* o = e.find(child.empty() ? name : name + "/" + child);
    if (!o) return std::nullopt;
    return o->transform().position() + offset;
  };
  auto listOf = [](auto* tool) -> const std::string* { return tool ? &tool->LeftToBeCleaned : nullptr; };
  const std::string& s = tutorialState;
  if (s == "clean_leaves") {
    // Takes the first leaf group still marked in the blower, not a random one; with none left, the
    // previous end point is used again.
    if (auto* blower = toolOf<LeafBlower>(flow->LeafBlower))
      for (std::size_t i = 0; i < 5; ++i)
        if (blower->bLeaves[i] && blower->psLeaves[i]) return blower->psLeaves[i]->transform().position();
    return endPos;
  }
  if (s == "cut_branches") {
    auto* shears = toolOf<Shears>(flow->Shears);
    return drawn(shears ? &shears->BranchesToCut : nullptr, "", {});
  }
  if (s == "clean_dirt") return drawn(listOf(toolOf<HoseTool>(flow->WaterHose)), "", {});
  if (s == "clean_stains") return drawn(listOf(toolOf<HoseTool>(flow->WaterGun)), "", kFingerOffset);
  if (s == "wheel_brush") return drawn(listOf(toolOf<WheelBrush>(flow->WheelBrushTool)), "", kFingerOffset);
  if (s == "wax_car") return drawn(listOf(toolOf<CleaningCloth>(flow->CleaningCloth)), "", kFingerOffset);
  if (s == "polisher") return drawn(listOf(toolOf<Polisher>(flow->Polisher)), "", kFingerOffset);
  // Points at the wheel's "Valwe" child, not at the wheel itself.
  if (s == "inflate_tires") return drawn(listOf(toolOf<TirePump>(flow->TirePump)), "Valwe", kFingerOffset);
  if (s == "fuel") {
    // The tank the flow shows and the gas pump fills.
    sb::Object* tank = flow->FuelTank ? flow->FuelTank.get() : e.find("FuelTank");
    if (!tank) return std::nullopt;
    return tank->transform().position() + kFingerOffset;
  }
  if (s == "bubbles") return kZigZag[0];
  return std::nullopt;
}

void _2DTutorial::SwitchTutorialState() {
  if (tutorialState.empty() || tutorialState == "buttons" || tutorialState == "select_car") return;
  // The start point is a scene object named after the state, such as "TutPosStart_clean_dirt". A
  // state without one gets no hint.
  sb::Object* mark = engine().find("TutPosStart_" + tutorialState);
  if (!mark) return;
  const sb::Vector3 from = mark->transform().position();
  if (tutorialState == "bubbles") {
    // Bubbles have no single target, so the hand follows fixed corners instead.
    startCoroutine(bubbleZigZag(from));
    return;
  }
  const auto target = dragTarget();
  if (!target) return;
  // Stored as well as passed on, since dragTarget may fall back to it for the leaves.
  endPos = *target;
  startPos = from;
  transform().setPosition(from);
  StartPointing();
  startCoroutine(movePointer(from, *target));
}

// Rests, presses, drags, holds and lifts. The drag takes about half a second whatever the
// distance, so the whole hint lasts about 3.1 seconds: 0.8 + 0.8 + 0.5 + 1.
sb::Co _2DTutorial::movePointer(sb::Vector3 from, sb::Vector3 to) {
  bHidden = false;
  float t = 0;
  transform().setPosition(from);
  co_await sb::WaitForSeconds(kRestSeconds);
  trigger("move");
  co_await sb::WaitForSeconds(kRestSeconds);
  while (t < 1) {
    // Capping at 1 makes the last step land exactly on the target, even after a long frame.
    t = std::min(1.f, t + 2 * time().deltaTime());
    transform().setPosition(from + (to - from) * t);
    co_await sb::NextFrame();
  }
  co_await sb::WaitForSeconds(kHoldSeconds);
  LiftPointer();
  log().info("MovePoinnter");
}

sb::Co _2DTutorial::leg(sb::Vector3 to) {
  // Starts from wherever the hand is now, so consecutive legs join without a jump.
  const sb::Vector3 from = transform().position();
  for (float t = 0; t < 1;) {
    t = std::min(1.f, t + 2 * time().deltaTime());
    transform().setPosition(from + (to - from) * t);
    co_await sb::NextFrame();
  }
}

// Four legs of about half a second follow the two rests, then the hold, so the hand lifts after
// about 4.6 seconds.
sb::Co _2DTutorial::bubbleZigZag(sb::Vector3 from) {
  StartPointing();
  startPos = from;
  endPos = kZigZag[3];
  transform().setPosition(from);
  co_await sb::WaitForSeconds(kRestSeconds);
  trigger("move");
  co_await sb::WaitForSeconds(kRestSeconds);
  // Each leg is awaited before the next begins; started together, they would all move the same
  // hand.
  for (const sb::Vector3& corner : kZigZag) co_await leg(corner);
  co_await sb::WaitForSeconds(kHoldSeconds);
  LiftPointer();
  log().info("MovePoinnter");
  timeWaitToShowHelp = PeriodToShowHelp;
  co_await sb::WaitForSeconds(0.3f);
  bHidden = true;
}
