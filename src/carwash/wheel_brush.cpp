// The wheel brush.
#include "carwash/wheel_brush.h"

#include <algorithm>
#include <vector>

#include "carwash/_2d_gameplay.h"
#include "carwash/wash_find.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"

namespace {
/// seconds between the brush's tests
constexpr float kTestPeriod = 0.1f;
/// seconds before a pass's first step and between its steps
constexpr float kPassStep = 0.05f;
/// steps of one pass
constexpr int kPassSteps = 6;
/// the count before the pass that takes a wheel's dirt off
constexpr int kLastPass = 7;

float dirtLevel(int k) { return (5.f * static_cast<float>(k) - 5.f) / 35.f; }

// The wheel object ("Wheel1" to "Wheel3") a dirt image belongs to: its fourth ancestor.
sb::Object* wheelOf(sb::Object& dirt) {
  sb::Object* o = &dirt;
  for (int i = 0; i < 4 && o; ++i) o = o->parent();
  return o;
}

int wheelNumber(const sb::Object* wheel) {
  if (!wheel) return 0;
  const std::string& n = wheel->name();
  return n.size() == 6 && n.compare(0, 5, "Wheel") == 0 && n[5] >= '1' && n[5] <= '3' ? n[5] - '0' : 0;
}

// All dirt drawn on one wheel's rim: the art gives a wheel several pieces, scrubbed together.
std::vector<sb::Object*> dirtOf(sb::Object& wheel) {
  std::vector<sb::Object*> out;
  if (sb::Object* rim = wheel.findChild("AnimationHolder/Mask/Wheel"))
    for (sb::Object* c : rim->children())
      if (c->name().rfind("WheelDirt", 0) == 0) out.push_back(c);
  return out;
}
}  // namespace

WheelBrush::WheelBrush() {
  minY = -2;
  maxY = 3;
}

void WheelBrush::declareOperations(sb::OperationBuilder<WheelBrush>& ops) { ops.add("TestWheel", &WheelBrush::TestWheel); }

void WheelBrush::onEnable() {
  sb::Object* car = wash::car(engine());
  if (wheelsTaken_ || !car) return;
  wheelsTaken_ = true;
  for (int n = 1; n <= 3; ++n) {
    const std::string wheel = "Wheel" + std::to_string(n);
    sb::Object* fx = car->findChild(wheel + "/psDirt");
    auto* ps = fx ? fx->getComponent<sb::ParticleSystem>() : nullptr;
    const auto i = static_cast<std::size_t>(n - 1);
    if (ps) {
      psDirt[i] = sb::Ref<sb::ParticleSystem>(*ps);
      present_[i] = true;
      LeftToBeCleaned += wheel + ",";
    } else {
      dirtWheelStatus[i] = kLastPass;
    }
  }
  effects(0);
  invokeRepeating("TestWheel", kTestPeriod, kTestPeriod);
}

void WheelBrush::onDisable() {
  cancelInvoke();
  if (lastPassOn_) takeDirtOff(*lastPassOn_);
  effects(0);
  bCleaning = false;
  bDrag = false;
  setFlag(false);
}

void WheelBrush::dragStarted() {
  if (finished()) return;
  cancelInvoke("TestWheel");
  invokeRepeating("TestWheel", kTestPeriod, kTestPeriod);
}

void WheelBrush::dragEnded() {
  effects(0);
  bCleaning = false;
}

// Only wheel n's dirt flies (none for 0).
void WheelBrush::effects(int wheel) {
  for (int n = 1; n <= 3; ++n) {
    auto& ps = psDirt[static_cast<std::size_t>(n - 1)];
    if (!ps) continue;
    ps->emissionEnabled = n == wheel;
    if (n == wheel) ps->play();
  }
}

void WheelBrush::takeDirtOff(sb::Object& wheel) {
  removeEntry(LeftToBeCleaned, wheel.name());
  for (sb::Object* d : dirtOf(wheel)) engine().destroy(*d);
  effects(0);
  lastPassOn_ = {};
}

bool WheelBrush::finished() const {
  for (std::size_t i = 0; i < 3; ++i)
    if (present_[i] && dirtWheelStatus[i] <= kLastPass) return false;
  return true;
}

void WheelBrush::TestWheel() {
  if (bDrag && !bCleaning) {
    sb::Object* car = wash::car(engine());
    if (sb::Object* hit = spotUnderTouch({car}, "WheelDirt")) startCoroutine(CleanDirt(sb::Ref<sb::Object>(*hit)));
  }
  if (!bCleaning) effects(0);
}

sb::Co WheelBrush::CleanDirt(sb::Ref<sb::Object> dirt) {
  bCleaning = true;
  co_await sb::WaitForSeconds(kPassStep);
  sb::Object* wheel = dirt ? wheelOf(*dirt) : nullptr;
  const int n = wheelNumber(wheel);
  if (n == 0) {
    effects(0);
    bCleaning = false;
    co_return;
  }
  int& status = dirtWheelStatus[static_cast<std::size_t>(n - 1)];
  const int k = status++;
  effects(n);
  sb::Ref<sb::Object> wheelRef(*wheel);
  // Before the report: the fifth star switches the brush off at once.
  if (k == kLastPass) lastPassOn_ = wheelRef;
  if (_2DGameplay::Instance) _2DGameplay::Instance->AddStarWheelBrush(n, k);
  for (int i = 0; i < kPassSteps; ++i) {
    const float a = std::clamp((1 - dirtLevel(k)) - static_cast<float>(i) / 40, 0.f, 1.f);
    if (wheelRef)
      for (sb::Object* d : dirtOf(*wheelRef))
        if (auto* r = d->getComponent<sb::SpriteRenderer>()) r->color = {1, 1, 1, a};
    if (i + 1 < kPassSteps) co_await sb::WaitForSeconds(kPassStep);
  }
  if (k == kLastPass && wheelRef) takeDirtOff(*wheelRef);
  bCleaning = false;
  // The test ends once every wheel the vehicle has is clean, after its eighth pass and last report.
  if (finished()) {
    cancelInvoke("TestWheel");
    effects(0);
  }
}
