// The help pointer's hand on screen.
#include "carwash/pointer_hand.h"

#include <cmath>
#include <string>

#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/math/mathf.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace {
// Each frame the pointer's animator state is read and turned into the image's opacity, size,
// picture and place on the canvas. The eased opacity, the time spent in the current state and the
// last state seen are carried from frame to frame. The other entry point works out where the drawn
// finger points from the pointer's live transform, so a caller should also ask how much of the
// hand is shown before relying on that place.
enum State { Hidden, Tapping, Pressed, Lifting };
}  // namespace

void PointerHand::lateUpdate() {
  auto* image = getComponent<sb::Image>();
  sb::Camera* cam = sb::Camera::main(engine());
  if (!image || !cam || !pointer) return;
  auto* anim = pointer->getComponent<sb::Animator>();
  State state = Hidden;
  if (anim) {
    const auto info = anim->getCurrentAnimatorStateInfo(0);
    state = info.isName("moveStart") ? Tapping : info.isName("move") ? Pressed : info.isName("moveEnd") ? Lifting : Hidden;
  }
  // The tap rhythm runs on the time spent in the state, so every change of state starts it again
  // from full size.
  if (state != lastState_) stateTime_ = 0;
  lastState_ = state;
  stateTime_ += time().deltaTime();
  const float target = state == Tapping || state == Pressed ? 1.f : 0.f;
  // Opacity moves by the frame's share of the fade: with 0.2 seconds and a 0.05 second frame it
  // changes by 0.25, so a full fade takes four frames. The lower bound keeps a fade time of zero
  // from dividing by zero.
  alpha_ = sb::moveTowards(alpha_, target, time().deltaTime() / std::max(fadeSeconds, 1e-3f));

  float scale = 1;
  // The cosine gives a smooth dip. With a shrink of 0.14 the scale is 1 at the start, 0.86 halfway
  // through the tap and 1 at its end, so the deepest point equals the pressed size.
  if (state == Tapping) scale = 1 - pressShrink * 0.5f * (1 - std::cos(2 * 3.14159265f * stateTime_ / std::max(tapSeconds, 1e-3f)));
  if (state == Pressed) scale = 1 - pressShrink;

  // The picture of the hand's turn; the scene holds one for each turn the pointer takes.
  const float turn = pointer->transform().eulerAngles().z;
  // Rounding comes before the remainder, so a turn of 359.6 becomes 360 and then picture 0.
  image->sprite = "wash/hand/" + std::to_string(static_cast<int>(std::lround(turn)) % 360);
  image->color = {1, 1, 1, alpha_};
  image->raycastTarget = false;

  auto& rt = sb::RectTransform::of(object());
  // Screen pixels are divided by this to get layout units; a scale that is not positive counts as
  // 1.
  const float perLayoutUnit = rt.scaleFactor() > 0 ? rt.scaleFactor() : 1;
  const sb::Vector3 at = cam->worldToScreenPoint(pointer->transform().position());
  const float pixelsPerUnit = cam->pixelHeight() / std::max(2 * cam->orthographicSize, 1e-3f);
  rt.anchorMin = rt.anchorMax = {0, 0};
  rt.pivot = {0.5f, 0.5f};
  rt.anchoredPosition = {at.x / perLayoutUnit, at.y / perLayoutUnit};
  const float side = span * pixelsPerUnit * scale / perLayoutUnit;
  rt.sizeDelta = {side, side};
}

std::optional<sb::Vector2> PointerHand::fingertipOnScreen() const {
  sb::Camera* cam = sb::Camera::main(engine());
  if (!cam || !pointer) return std::nullopt;
  const float a = pointer->transform().eulerAngles().z * 3.14159265f / 180, c = std::cos(a), s = std::sin(a);
  // The fingertip offset is turned by the pointer's angle before it is added: at 90 degrees (-0.5,
  // 0.5) becomes (-0.5, -0.5).
  const sb::Vector3 at = pointer->transform().position() + sb::Vector3{c * fingertip.x - s * fingertip.y, s * fingertip.x + c * fingertip.y, 0};
  const sb::Vector3 p = cam->worldToScreenPoint(at);
  return sb::Vector2{p.x, p.y};
}
