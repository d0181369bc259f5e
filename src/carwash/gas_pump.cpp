// The gas pump.
#include "carwash/gas_pump.h"

#include <algorithm>
#include <cmath>

#include "carwash/_2d_gameplay.h"
#include "carwash/_2d_tutorial.h"
#include "carwash/sound_manager.h"
#include "carwash/wash_find.h"
#include "platform/core/engine.h"

namespace {
/// reports of a full tank
constexpr int kFullTank = 5;
/// the nozzle's slide, in its units
constexpr int kSlide = 48;

float distance2D(sb::Vector3 a, sb::Vector3 b) { return std::hypot(a.x - b.x, a.y - b.y); }
}  // namespace

// With minX below maxX the pump is held in sideways as well as in height.
GasPump::GasPump() {
  minY = -1;
  maxY = 2.2f;
  minX = -4.5f;
  maxX = 4.5f;
}

void GasPump::declareOperations(sb::OperationBuilder<GasPump>& ops) { ops.add("DisableGasPump", &GasPump::DisableGasPump); }

void GasPump::onEnable() {
  if (taken_) return;
  taken_ = true;
  // The tank the gameplay already holds comes first; the search by name is for when it has none.
  if (_2DGameplay::Instance && _2DGameplay::Instance->FuelTank) FuelTank = _2DGameplay::Instance->FuelTank;
  else if (sb::Object* t = wash::find(engine(), "FuelTank")) FuelTank = sb::Ref<sb::Object>(*t);
  if (sb::Object* o = object().findChild("NozzleMask")) NozzleMask = sb::Ref<sb::Object>(*o);
  if (sb::Object* o = object().findChild("NozzleMask/NozzleTip")) NozzleTip = sb::Ref<sb::Object>(*o);
  if (sb::Object* o = object().findChild("NozzleMask/Nozzle")) Nozzle = sb::Ref<sb::Object>(*o);
}

void GasPump::onDisable() { bDrag = false; }

sb::Object* GasPump::nozzleEnd() const { return object().findChild("NozzleEnd"); }

void GasPump::update() {
  // This test does not ask for a drag, so a pump still near the tank after release goes in too.
  // Insert sets bTanking before its first wait, which keeps the next frames from starting it
  // again.
  if (!bTanking && FuelTank && NozzleTip && FuelTank->activeInHierarchy() &&
      distance2D(FuelTank->transform().position(), NozzleTip->transform().position()) < insertReach)
    startCoroutine(Insert());
  if (!bEnableDrag || !bDrag) return;
  const sb::Vector3 at = transform().position();
  sb::Vector3 goal = touchPoint() + diffPos;
  goal.z = at.z;
  // Eases toward the finger by a share of the gap, a tenth at 0.02 s a frame, and never past it.
  transform().setPosition(clamped(at + (goal - at) * std::clamp(time().deltaTime() * followRate, 0.f, 1.f)));
}

// A press on a filling pump pulls the nozzle out, and on a free one it starts a drag. While the
// nozzle slides bEnableDrag is off, so a press then changes just the touch and the help's pause.
void GasPump::onBeginDrag(const sb::PointerEventData& e) {
  x = e.position.x;
  y = e.position.y;
  if (bEnableDrag) {
    if (bTanking) {
      startCoroutine(Remove());
    } else {
      bDrag = true;
      diffPos = transform().position() - touchPoint();
      diffPos.z = 0;
    }
  }
  _2DTutorial::bPause = true;
}

// Stored even when no drag is on, because Remove measures the new grip from the latest touch.
void GasPump::onDrag(const sb::PointerEventData& e) {
  x = e.position.x;
  y = e.position.y;
}

void GasPump::onEndDrag(const sb::PointerEventData& e) {
  x = e.position.x;
  y = e.position.y;
  if (bEnableDrag && bDrag) transform().setPosition(clamped(transform().position()));
  bDrag = false;
  // While the tank fills, the help stays paused after the finger lifts.
  if (!bTanking) releaseHelp();
}

// The nozzle is a child of the mask, so their shifts add up: j + (8 - j) is 8 throughout. With an
// unscaled, unturned mask the nozzle stands still in the pump while the mask slides along it. At j
// = 48 the mask is at 0.96 m and the nozzle at -0.8 m.
void GasPump::slide(int j) {
  auto setX = [this](const sb::Ref<sb::Object>& o, float units) {
    if (!o) return;
    const sb::Vector3 p = o->transform().localPosition();
    o->transform().setLocalPosition({units * nozzleUnit, 0, p.z});
  };
  setX(Nozzle, static_cast<float>(8 - j));
  setX(NozzleMask, static_cast<float>(j));
}

// First brings the tip to the tank, then slides the nozzle in, then starts the count and the
// sound. Dragging stays off throughout, as update would otherwise pull the pump toward the finger.
sb::Co GasPump::Insert() {
  log().info("Insert");
  bEnableDrag = bDrag = false;
  bTanking = true;
  if (!FuelTank || !NozzleTip) co_return;
  const sb::Vector3 from = transform().position();
  // The pump moves by the gap between tip and tank, so the tip itself lands on the tank whatever
  // its place on the pump.
  sb::Vector3 to = from + (FuelTank->transform().position() - NozzleTip->transform().position());
  to.z = from.z;
  float t = 0;
  for (int step = 0; step < 10; ++step) {
    t += 0.1f;
    transform().setPosition(from + (to - from) * std::clamp(t, 0.f, 1.f));
    co_await sb::WaitForFixedUpdate();
  }
  co_await sb::WaitForSeconds(0.1f);
  const sb::Vector3 start = transform().position();
  sb::Vector3 goal = start;
  // Measured before the slide starts, because the tip moves with the mask: NozzleEnd is to arrive
  // where the tip is now.
  if (sb::Object* end = nozzleEnd()) goal = start + (NozzleTip->transform().position() - end->transform().position());
  goal.z = start.z;
  // Thirteen steps from 0 to 48; at j = 24 the pump is half way.
  for (int j = 0; j <= kSlide; j += 4) {
    slide(j);
    transform().setPosition(start + (goal - start) * (static_cast<float>(j) / kSlide));
    co_await sb::WaitForFixedUpdate();
  }
  _2DTutorial::bPause = true;
  if (sb::Object* tutorial = engine().find("Tutorial")) tutorial->sendMessage("HidePointer", sb::SendMessageOptions::DontRequireReceiver);
  // The handle is kept so that Remove can stop the count.
  count_ = startCoroutine(CountTime());
  if (SoundManager::Instance) SoundManager::Instance->Play_Sound("Fuel");
  co_await sb::WaitForSeconds(1);
  bEnableDrag = true;
}

// The car's own gauge shows what the reports count.
void GasPump::showLevel() {
  sb::Object* car = wash::car(engine());
  // The height is ten times the count, so three reports give a y scale of 30. A vehicle without
  // this gauge is skipped.
  if (sb::Object* level = car ? car->findChild("Mask/FuelTank/Level") : nullptr)
    level->transform().setLocalScale({level->transform().localScale().x, 10.f * static_cast<float>(fuel), 1});
}

// Waits before it counts, so a nozzle pulled out within the second adds nothing. fuel outlives the
// coroutine: stopped at 2, the next filling goes on with 3, and a full tank ends the loop at once.
sb::Co GasPump::CountTime() {
  while (fuel < kFullTank) {
    co_await sb::WaitForSeconds(1);
    fuel += 1;
    showLevel();
    if (_2DGameplay::Instance) _2DGameplay::Instance->AddStarFuel();
  }
}

// Stops the count, then runs the slide backwards and hands the pump back to the finger.
sb::Co GasPump::Remove() {
  log().info("Remove");
  bEnableDrag = false;
  if (SoundManager::Instance) SoundManager::Instance->Stop_Sound("Fuel");
  if (count_) stopCoroutine(count_);
  count_ = {};
  const sb::Vector3 start = transform().position();
  // The way out goes 0.6 m further up and to the right, about 0.85 m on the diagonal, against an
  // insertReach of 0.3.
  sb::Vector3 goal = start + sb::Vector3{0.6f, 0.6f, 0};
  if (sb::Object* end = nozzleEnd(); end && NozzleTip) goal = goal - (NozzleTip->transform().position() - end->transform().position());
  goal.z = start.z;
  for (int j = kSlide; j >= 0; j -= 4) {
    slide(j);
    // Counts down, so j = 48 is the start and j = 0 the goal.
    transform().setPosition(goal + (start - goal) * (static_cast<float>(j) / kSlide));
    co_await sb::WaitForFixedUpdate();
  }
  bDrag = true;
  // A fresh offset from the latest touch, since the pump has moved away from its old grip.
  diffPos = transform().position() - touchPoint();
  diffPos.z = 0;
  co_await sb::WaitForSeconds(0.02f);
  // Cleared only after the nozzle is out; update could otherwise start Insert again in the middle
  // of the slide.
  bTanking = false;
  bEnableDrag = true;
  log().info("RemoveEnd");
  _2DTutorial::bPause = false;
}

// Puts the drag state and the nozzle back to rest before switching the pump off; the fuel counted
// so far is kept.
void GasPump::DisableGasPump() {
  bTanking = false;
  bEnableDrag = true;
  bDrag = false;
  if (Nozzle && NozzleMask) {
    for (auto* o : {Nozzle.get(), NozzleMask.get()}) {
      const sb::Vector3 p = o->transform().localPosition();
      o->transform().setLocalPosition({0, 0, p.z});
    }
  }
  object().setActive(false);
}
