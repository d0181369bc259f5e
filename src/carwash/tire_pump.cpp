// The tire pump.
#include "carwash/tire_pump.h"

#include <algorithm>
#include <cmath>

#include "carwash/_2d_gameplay.h"
#include "carwash/_2d_tutorial.h"
#include "carwash/sound_manager.h"
#include "carwash/wash_find.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"

namespace {
/// steps of a full tyre
constexpr int kFullTyre = 8;

float distance2D(sb::Vector3 a, sb::Vector3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Turns "Wheel1" to "Wheel3" into 1 to 3. Other names, such as "Wheel4" or "Wheel12", give 0,
// which InflateTyre takes as no wheel.
int wheelNumber(const sb::Object& wheel) {
  const std::string& n = wheel.name();
  return n.size() == 6 && n.compare(0, 5, "Wheel") == 0 && n[5] >= '1' && n[5] <= '3' ? n[5] - '0' : 0;
}
}  // namespace

TirePump::TirePump() {
  minY = -2;
  maxY = 2.5f;
}

void TirePump::declareOperations(sb::OperationBuilder<TirePump>& ops) {
  ops.add("DisableTirePump", &TirePump::DisableTirePump).add("PlayTireSound", &TirePump::PlayTireSound);
}

void TirePump::onEnable() {
  sb::Object* car = wash::car(engine());
  // The set-up runs once, on the first enable that finds a car, so later enables keep the step
  // counts and the list. Without a car taken_ stays false and the next enable tries again.
  if (taken_ || !car) return;
  taken_ = true;
  if (sb::Object* tip = object().findChild("PumpTip")) PumpTip = sb::Ref<sb::Object>(*tip);
  for (int n = 1; n <= 3; ++n) {
    const std::string wheel = "Wheel" + std::to_string(n);
    sb::Object* valve = car->findChild(wheel + "/Valwe");
    if (!valve) continue;
    // Slots go by wheel number: a vehicle without a valve on Wheel2 leaves Wheel[1] empty, and the
    // other indices still match.
    Wheel[static_cast<std::size_t>(n - 1)] = sb::Ref<sb::Object>(*valve);
    // With three valves the list reads "Wheel1,Wheel2,Wheel3,". InflateTyre strikes a wheel out
    // after showing its eighth step, and the wash bot waits for that.
    LeftToBeCleaned += wheel + ",";
    // InflateTyre scales from this first size at each step; scaling the current size instead would
    // compound the shrinking.
    if (sb::Object* flat = car->findChild(wheel + "/AnimationHolder/FlatTire"))
      flatScale_[static_cast<std::size_t>(n - 1)] = flat->transform().localScale();
  }
}

void TirePump::onDisable() {
  for (std::size_t i = 0; i < 3; ++i)
    if (Wheel[i] && WheelInflated[i] >= kFullTyre)
      if (sb::Object* rim = Wheel[i]->parent() ? Wheel[i]->parent()->findChild("AnimationHolder/Mask/Wheel") : nullptr) {
        // The count reaches 8 about 0.23 s before InflateTyre moves the rim, so a pump disabled in
        // between still leaves the rim at its final place.
        const sb::Vector3 p = rim->transform().localPosition();
        rim->transform().setLocalPosition({0, 0, p.z});
      }
  bDrag = false;
}

// Every valve is measured at the valve itself: the pump's tip goes on the valve of any wheel.
void TirePump::update() {
  // bPumping holds through the half second that Remove waits, which gives the hand time to carry
  // the tip out of reach before the pump may attach again.
  if (bPumping || !PumpTip) return;
  for (std::size_t i = 0; i < 3; ++i) {
    if (!Wheel[i] || WheelInflated[i] > kFullTyre - 1) continue;
    if (distance2D(PumpTip->transform().position(), Wheel[i]->transform().position()) >= attachReach) continue;
    attach_ = startCoroutine(StartP(Wheel[i]));
    return;
  }
}

void TirePump::onBeginDrag(const sb::PointerEventData& e) {
  _2DTutorial::bPause = true;
  if (!bEnableDrag) return;
  // Grabbing an attached pump takes it off the wheel. The base drag start is passed over, because
  // Remove sets bDrag and diffPos itself.
  if (bPumping) {
    x = e.position.x;
    y = e.position.y;
    remove_ = startCoroutine(Remove());
  } else {
    DragTool::onBeginDrag(e);
  }
}

void TirePump::onEndDrag(const sb::PointerEventData& e) {
  x = e.position.x;
  y = e.position.y;
  if (bEnableDrag && bDrag) place(touchPoint() + diffPos);
  bDrag = false;
  if (!bPumping) releaseHelp();
}

sb::Co TirePump::StartP(sb::Ref<sb::Object> valve) {
  // The hand has no hold on the pump while it slides to the valve and during the first second of
  // pumping; dragging comes back at the end of this coroutine.
  bEnableDrag = bDrag = false;
  bPumping = true;
  _2DTutorial::bPause = true;
  if (sb::Object* tutorial = engine().find("Tutorial")) tutorial->sendMessage("HidePointer", sb::SendMessageOptions::DontRequireReceiver);
  if (!valve || !PumpTip) co_return;
  const sb::Vector3 start = transform().position();
  // The pump moves by the gap between tip and valve, so the tip, not the pump's origin, lands
  // there. With the pump at x 1, its tip at 2 and the valve at 5, the goal is 4.
  sb::Vector3 goal = start + (valve->transform().position() - PumpTip->transform().position());
  goal.z = start.z;
  float t = 0;
  for (int step = 0; step < 10; ++step) {
    t += 0.1f;
    // Ten additions of 0.1f can end slightly past 1, and the clamp keeps the pump from
    // overshooting.
    transform().setPosition(start + (goal - start) * std::clamp(t, 0.f, 1.f));
    co_await sb::WaitForFixedUpdate();
  }
  co_await sb::WaitForSeconds(0.1f);
  if (valve && valve->parent()) inflate_ = startCoroutine(InflateTyre(sb::Ref<sb::Object>(*valve->parent())));
  if (auto* anim = getComponent<sb::Animator>()) anim->setBool("active", true);
  co_await sb::WaitForSeconds(1);
  bEnableDrag = true;
}

sb::Co TirePump::InflateTyre(sb::Ref<sb::Object> wheel) {
  if (!wheel) co_return;
  const int n = wheelNumber(*wheel);
  if (n == 0) {
    log().warning("Car wash: the tire pump is on no wheel (\"" + wheel->name() + "\")");
    co_return;
  }
  const auto i = static_cast<std::size_t>(n - 1);
  // The count outlives the coroutine: a tyre left at step 3 goes on with step 4 when the pump
  // returns. One step takes 0.83 s, so a flat tyre needs about 6.6 s.
  while (wheel && WheelInflated[i] < kFullTyre) {
    const int step = ++WheelInflated[i];
    if (_2DGameplay::Instance) _2DGameplay::Instance->AddStarInflateTires(n, step);
    co_await sb::WaitForSeconds(0.23f);
    if (!wheel) co_return;
    if (sb::Object* rim = wheel->findChild("AnimationHolder/Mask/Wheel")) {
      const sb::Vector3 p = rim->transform().localPosition();
      // With the default scale of 0.5, step 6 puts the rim at 0.5 * (6 - 8) = -1, and step 8 puts
      // it at 0.
      rim->transform().setLocalPosition({0, wheelOffsetYScale * static_cast<float>(step - kFullTyre), p.z});
    }
    // Step 4 leaves 12/16 of the first size and step 8 leaves half of it.
    if (sb::Object* flat = wheel->findChild("AnimationHolder/FlatTire"))
      flat->transform().setLocalScale(flatScale_[i] * (static_cast<float>(16 - step) / 16));
    co_await sb::WaitForSeconds(0.6f);
    if (step == kFullTyre && wheel) removeEntry(LeftToBeCleaned, wheel->name());
  }
}

sb::Co TirePump::Remove() {
  if (auto* anim = getComponent<sb::Animator>()) anim->setBool("active", false);
  _2DTutorial::bPause = false;
  bEnableDrag = bDrag = true;
  // Keeping the distance between pump and touch stops the pump from jumping to the finger.
  diffPos = transform().position() - touchPoint();
  diffPos.z = 0;
  // InflateTyre keeps running through this wait and is stopped after it.
  co_await sb::WaitForSeconds(0.5f);
  bPumping = false;
  if (inflate_) stopCoroutine(inflate_);
  if (attach_) stopCoroutine(attach_);
  inflate_ = attach_ = {};
}

void TirePump::DisableTirePump() {
  bPumping = false;
  bEnableDrag = true;
  bDrag = false;
  object().setActive(false);
}

void TirePump::PlayTireSound() {
  if (!SoundManager::Instance) return;
  // Play_Sound ignores a sound that is still running, so it is stopped first to start afresh.
  SoundManager::Instance->Stop_Sound("TirePump");
  SoundManager::Instance->Play_Sound("TirePump");
}
