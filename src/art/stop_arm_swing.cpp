// The arm's turn follows the door's travel.
#include "art/stop_arm_swing.h"

#include <algorithm>

#include "platform/core/object.h"

namespace art {

// Turns the arm by the door's share of travel: with the default fields, a door at 22.5 has
// travelled 0.25, so out is 0.5 and the arm turns 45 degrees.
void StopArmSwing::lateUpdate() {
  sb::Object* d = door.get();
  if (!d || openX == closedX) return;
  const float travel = (d->transform().localPosition().x - closedX) / (openX - closedX);
  const float out = std::clamp(travel / std::max(fullAt, 1e-3f), 0.f, 1.f);
  if (out == out_) return;
  out_ = out;
  transform().setLocalEulerAngles({0, outDegrees * out_, 0});
}

}  // namespace art
