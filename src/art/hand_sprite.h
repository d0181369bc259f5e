// The help pointer's picture: a white-gloved hand with a pointing finger, drawn at a given turn.
#pragma once

#include <memory>

namespace sb {
class Resources;
struct Sprite;
}  // namespace sb

namespace art {

/// world units across the hand's square picture; its middle is the hand's origin
inline constexpr float kHandSpan = 2.2f;

/// world units from the picture's middle to the fingertip of the unturned hand
inline constexpr float kHandFingertipX = -0.63f, kHandFingertipY = 0.63f;

/// The hand turned `turnDegrees` anticlockwise; unturned, its finger points up and to the left. Built once per turn and kept in `resources`.
std::shared_ptr<sb::Sprite> handSprite(sb::Resources& resources, float turnDegrees);

}  // namespace art
