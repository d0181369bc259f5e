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

/// The hand turned `turnDegrees` anticlockwise; unturned, its fingertip sits about 0.6 left of and 0.6 above
/// the picture's middle. Built once per turn and kept in `resources`.
std::shared_ptr<sb::Sprite> handSprite(sb::Resources& resources, float turnDegrees);

}  // namespace art
