// An on-screen steering wheel: dragged round by the mouse or a finger, it holds the steering axis at its
// turn over full lock and springs back to the centre when let go.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/component.h"
#include "platform/math/vector.h"
#include "platform/ui/pointer_event.h"

namespace sb {

struct Sprite;

/// On a UI object with a raycastable graphic (its rectangle is the wheel). One pointer turns it at a time;
/// others pass by. The turn follows the pointer's angle about the wheel's centre, over several turns.
class SteeringWheel : public Component, public PointerHandler {
  SB_COMPONENT(SteeringWheel)
  SB_POINTER_EVENTS(SteeringWheel)
 public:
  /// The axis held at turn / maxTurn while the wheel is off centre.
  std::string axis = "Horizontal";
  float maxTurn = 450;      ///< degrees of wheel travel each way to full lock
  float returnSpeed = 720;  ///< degrees per second back to the centre once let go
  /// Share of the wheel's radius round the centre where the pointer's angle is too jumpy to follow.
  float deadRadius = 0.15f;
  /// Optional marker on the rim (a UI object under the wheel), moved round with the turn.
  Ref<Object> rimMark;
  float rimRadius = 0.4f;  ///< share of the wheel's width from the centre to the marker

  /// Degrees, clockwise positive (a turn to the right).
  float turn() const { return turn_; }
  bool grabbed() const { return pointer_.has_value(); }

  /// A ring with a hub, drawn in code, for the wheel's image.
  static std::shared_ptr<Sprite> makeSprite(const std::string& name, int size = 128);

  void update() override;
  void onDisable() override;
  void onPointerDown(const PointerEventData& e) override;
  void onPointerUp(const PointerEventData& e) override;
  void onDrag(const PointerEventData& e) override;

 private:
  bool follow(Vector2 screen);
  void placeRimMark();
  std::optional<int> pointer_;
  std::optional<float> lastAngle_;  // degrees, counter-clockwise from +x, of the grabbing pointer
  float turn_ = 0;
  bool holding_ = false;
};

}  // namespace sb
