// The rotating brush's sweep.
#include "carwash/rotating_brush_motion.h"

#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/math/mathf.h"

#include <cmath>

void RotatingBrushMotion::onEnable() { t_ = 0; }

void RotatingBrushMotion::update() {
  sb::Object* rig = object().findChild("Rig");
  auto* anim = rig ? rig->getComponent<sb::Animator>() : nullptr;
  if (!rod || !anim) return;
  // The sweep waits out the brush's two seconds of spin-up before it rolls.
  if (anim->getBool("bClean")) t_ += time().deltaTime();
  else t_ = 0;
  const float f = sb::clamp01((t_ - 2) / sweepSeconds);
  const auto p = rod->transform().localPosition();
  rod->transform().setLocalPosition({sb::lerp(fromX, toX, f), p.y, p.z});
  if (sb::Object* brush = rod->findChild("rod2/part1Holder/Brush"))
    brush->transform().setLocalEulerAngles({0, 0, anim->getBool("bClean") ? 6.f * std::sin(t_ * 25.f) : 0.f});
}
