// The help pointer's hand on screen: an image over the interface that follows the "Tutorial" object and shows
// its animator's state (appearing and tapping, pressed, lifting, hidden).
#pragma once

#include "platform/core/component.h"
#include <optional>

#include "platform/core/handle.h"
#include "platform/math/vector.h"

namespace sb {
class Animator;
class Object;
}  // namespace sb

/// Beside an Image. The hand is drawn over the tool buttons, which a sprite in the stage could not be.
class PointerHand : public sb::Component {
  SB_COMPONENT(PointerHand)
 public:
  /// The object whose position, turn and animator the hand shows.
  sb::Ref<sb::Object> pointer;
  /// world units across the hand's picture
  float span = 1.7f;
  /// world units from the picture's middle to the fingertip, unturned
  sb::Vector2 fingertip{-0.5f, 0.5f};
  /// seconds to fade in or out
  float fadeSeconds = 0.2f;
  /// seconds of one tap while the hand waits at a button or a start mark
  float tapSeconds = 0.8f;
  /// share of its size the hand shrinks by when pressed
  float pressShrink = 0.14f;

  void lateUpdate() override;

  /// 0..1: how much of the hand shows now.
  float shown() const { return alpha_; }
  /// Where the drawn finger points, in screen pixels; nullopt without a camera or pointer.
  std::optional<sb::Vector2> fingertipOnScreen() const;

 private:
  float alpha_ = 0;
  float stateTime_ = 0;
  int lastState_ = -1;
};
