// The water hose.
#include "carwash/water_hose.h"

#include <cmath>

#include "carwash/_2d_gameplay.h"
#include "carwash/_2d_tutorial.h"
#include "carwash/hose_segment.h"
#include "carwash/sound_manager.h"
#include "carwash/wash_find.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/physics/2d/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/ui/event_system.h"

namespace {
// Washes the vehicle while the finger holds the hose, with two timers running side by side.
// WaterTick enlarges the water sheet, and DirtTest looks for a dirt spot under testPos and starts
// DirtPass, which fades the spot and, on its fourth pass, removes and reports it. A release stops
// both timers and lets HideWater fade the sheet out. The sheet's growth in washedPercent and the
// spots' pass counts carry over from press to press, and fade_ holds the sheet's current fade. The
// tests and the sheet depend on start having found testPos and Water.
constexpr sb::Vector3 kRest{3, -0.5f, 0};  // metres: where the nozzle waits
}

WaterHose::WaterHose() {
  offset = {0.08f, 0, 0};
  maxSpeed = 9;
  minSpeed = 5;
  LeftToBeCleaned = "Dirt1,Dirt2,Dirt3,Dirt4,Dirt5,";
}

void WaterHose::declareOperations(sb::OperationBuilder<WaterHose>& ops) {
  ops.add("WaterTick", &WaterHose::WaterTick)
      .add("DirtTest", &WaterHose::DirtTest)
      .add("SwitchOffHolder", &WaterHose::SwitchOffHolder)
      .add("Activate", &WaterHose::Activate)
      .add("Deactivate", &WaterHose::Deactivate);
}

// The mass falls from 100 at segment 0 to 12.5 at segment 7, then stays at 10. With 20 segments,
// 18 and 19 repeat the previous mass.
float WaterHose::segmentMass(int i, float previousMass) const {
  if (i <= 7) return static_cast<float>(8 - i) * 12.5f;
  if (static_cast<float>(i) < 0.9f * static_cast<float>(segmentCount)) return 10;
  return previousMass;
}

void WaterHose::start() {
  buildHose();
  for (const char* name : {"Seg4", "Seg5"})
    for (const auto& seg : segments_)
      if (seg && seg->name() == name)
        if (auto* limit = seg->getComponent<LimitRotation>()) limit->setEnabled(true);
  if (StartSegment) {
    // At least a hundred times heavier than what segmentMass gives the first segments, so the
    // hose's pull hardly moves it.
    if (auto* rb = StartSegment->getComponent<sb::Rigidbody2D>()) rb->setMass(10000);
    if (auto* limit = StartSegment->getComponent<LimitRotation>()) limit->setEnabled(true);
    if (auto* scale = StartSegment->getComponent<SegmentDistanceScale>()) scale->setEnabled(false);
  }
  collectCompressorSprites("T2");
  SetVisible(false);
  if (sb::Object* car = wash::car(engine())) {
    if (sb::Object* w = car->findChild("MaskWater/Water")) Water = sb::Ref<sb::Object>(*w);
  }
  if (!Water) log().warning("Car wash: the vehicle has no \"MaskWater/Water\"; the hose sprays no sheet");
  transform().setPosition(kRest);
  destinationPos = kRest;
  if (sb::Object* t = object().findChild("splash/testPos")) testPos = sb::Ref<sb::Object>(*t);
}

// Cancels the pending switch-off on hiding as well as on showing, so a caller that wants one must
// schedule it after this call.
void WaterHose::SetVisible(bool shown) {
  HoseTool::SetVisible(shown);
  cancelInvoke("SwitchOffHolder");
}

void WaterHose::Activate() {
  cancelInvoke("SwitchOffHolder");
  bEnableDrag = true;
  if (holder()) holder()->setActive(true);
  SetVisible(true);
  if (auto* c = getComponent<sb::CircleCollider2D>()) c->setEnabled(true);
}

void WaterHose::Deactivate() {
  if (!holder() || !holder()->activeSelf()) return;
  if (auto* c = getComponent<sb::CircleCollider2D>()) c->setEnabled(false);
  if (anim) anim->setBool("clean", false);
  bEnableDrag = false;
  _2DTutorial::bPause = true;
  cancelInvoke("DirtTest");
  SetVisible(false);
  transform().setPosition(kRest);
  destinationPos = kRest;
  // Has to follow SetVisible, which would cancel it.
  invoke("SwitchOffHolder", 5.1f);
}

void WaterHose::SwitchOffHolder() {
  if (holder()) holder()->setActive(false);
}

void WaterHose::onPointerDown(const sb::PointerEventData& e) {
  if (!bEnableDrag) return;
  // A fade left from the last release would keep lowering the alpha that WaterTick sets back to 1.
  if (fade_) stopCoroutine(fade_);
  fade_ = {};
  invokeRepeating("WaterTick", 0.02f, 0.02f);
  bDrag = true;
  _2DTutorial::bPause = true;
  sb::Vector3 d = transform().position() - touchPoint(e.position);
  diffPos = {d.x, d.y, 0};
  x = e.position.x;
  y = e.position.y;
  if (anim) anim->setBool("clean", true);
  if (SoundManager::Instance) SoundManager::Instance->Play_Sound("WaterHose");
  invokeRepeating("DirtTest", 0.3f, 0.3f);
}

void WaterHose::onDrag(const sb::PointerEventData& e) {
  if (!bEnableDrag || !bDrag) return;
  clampedDestination(e.position, -2.5f, 8, -1, 2);
  // The tilt follows the nozzle's present height, not the new destination: 102 degrees at y -1, 90
  // at 0 and 66 at 2.
  transform().setLocalEulerAngles({0, 0, 90 - 12 * transform().position().y});
}

void WaterHose::onPointerUp(const sb::PointerEventData& e) {
  // A press refused while dragging was off never set bDrag, so its release moves nothing and
  // leaves the tutorial's timer alone.
  if (bEnableDrag && bDrag) {
    clampedDestination(e.position, -2.5f, 8, -1, 2);
    _2DTutorial::bPause = false;
    _2DTutorial::timeWaitToShowHelp = _2DTutorial::PeriodToShowHelp;
  }
  bDrag = false;
  cancelInvoke("WaterTick");
  cancelInvoke("DirtTest");
  if (washedPercent <= 100) restartFade();
  if (anim) anim->setBool("clean", false);
  if (SoundManager::Instance) SoundManager::Instance->Stop_Sound("WaterHose");
}

float WaterHose::waterAlpha() const {
  if (!Water) return 0;
  auto* s = Water->getComponent<sb::SpriteRenderer>();
  return s ? s->color.a : 0;
}

// The clamp matters to HideWater, whose last step asks for -0.05.
void WaterHose::setWaterAlpha(float a) {
  if (!Water) return;
  if (auto* s = Water->getComponent<sb::SpriteRenderer>()) s->color = {1, 1, 1, sb::clamp01(a)};
}

// Stops the running fade first, so two never work on the sheet together; the new one picks up at
// the alpha reached.
void WaterHose::restartFade() {
  if (fade_) stopCoroutine(fade_);
  fade_ = startCoroutine(HideWater());
}

void WaterHose::WaterTick() {
  // From 0, 72 ticks bring the value to 100.8, about 1.4 seconds, and the next tick starts the
  // fade and sets it back to 100. A later press therefore shows the sheet for one tick, at 101.4,
  // before it fades again.
  if (washedPercent > 100) {
    restartFade();
    cancelInvoke("WaterTick");
    washedPercent = 100;
    return;
  }
  washedPercent += 1.4f;
  setWaterAlpha(1);
  if (!Water) return;
  // The sheet is drawn in the vehicle's layout units; a unit-sized picture scaled to the sheet's size.
  Water->transform().setLocalPosition({0, 350 - 0.8f * washedPercent, Water->transform().localPosition().z});
  // From 0 to 100 percent the sheet's y goes from 350 to 270 and its height from 180 to 500.
  // Change both formulas together, or the edges drift.
  Water->transform().setLocalScale({600, 180 + 3.2f * washedPercent, 1});
}

sb::Co WaterHose::HideWater() {
  // Starts at the step that matches the present alpha, so the sheet does not jump: alpha 1 gives
  // step 0 and alpha 0.5 gives step 10.
  for (int i = static_cast<int>(std::floor((1 - waterAlpha()) * 20)); i <= 21; ++i) {
    setWaterAlpha(1 - static_cast<float>(i) / 20);
    co_await sb::WaitForSeconds(0.05f);
  }
}

void WaterHose::DirtTest() {
  if (!bDrag || !testPos) return;
  sb::Camera* cam = sb::Camera::main(engine());
  if (!cam) return;
  const sb::Vector3 screen = cam->worldToScreenPoint(testPos->transform().position());
  pointerData.position = {screen.x, screen.y};
  for (const auto& hit : engine().service<sb::EventSystem>().raycastAll(pointerData.position)) {
    if (!hit.object) continue;
    const std::string& name = hit.object->name();
    // Matches names that begin with Dirt; the first such hit takes the pass, so overlapping spots
    // are not washed by the same test.
    if (name.rfind("Dirt", 0) == 0) {
      startCoroutine(DirtPass(name));
      break;
    }
  }
}

int* WaterHose::statusOf(std::string_view name) {
  if (name == "Dirt1") return &dirt1Status;
  if (name == "Dirt2") return &dirt2Status;
  if (name == "Dirt3") return &dirt3Status;
  if (name == "Dirt4") return &dirt4Status;
  if (name == "Dirt5") return &dirt5Status;
  return nullptr;
}

// Takes the name by value because the coroutine outlives the test that started it. Alpha by pass:
// k 0 stays at 1 after clamping, k 1 goes 1 to 0.8, k 2 goes 0.67 to 0.47, and k 3 goes 0.33 to
// 0.13 before the spot is destroyed.
sb::Co WaterHose::DirtPass(std::string name) {
  co_await sb::WaitForSeconds(0.05f);
  sb::Object* car = wash::car(engine());
  sb::Ref<sb::Object> dirt;
  if (car)
    if (sb::Object* d = car->findChild("Mask/Dirt/" + name)) dirt = sb::Ref<sb::Object>(*d);
  int k = 0;
  if (int* status = statusOf(name)) k = (*status)++;
  const float level = (5.f * static_cast<float>(k) - 5.f) / 15.f;
  for (int i = 0; i < 3; ++i) {
    if (dirt)
      if (auto* s = dirt->getComponent<sb::SpriteRenderer>())
        s->color = {1, 1, 1, sb::clamp01((1 - level) - static_cast<float>(i) / 10)};
    if (i < 2) co_await sb::WaitForSeconds(0.05f);
  }
  // An exact match, so a further pass on the same spot cannot report a second star.
  if (k == 3) {
    if (dirt) engine().destroy(*dirt);
    if (_2DGameplay::Instance) _2DGameplay::Instance->AddStarDirt();
    if (auto at = LeftToBeCleaned.find(name + ","); at != std::string::npos) LeftToBeCleaned.erase(at, name.size() + 1);
  }
}
