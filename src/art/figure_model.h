// People as articulated low-poly figures: hips, torso, head with hair, arms, thighs and shins as child
// objects.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/math/color.h"
#include "platform/math/vector.h"

namespace sb {
class Animator;
class Engine;
class Object;
}  // namespace sb

namespace art {

enum class HairStyle { Short, Long, Bun, Bald };
/// What a figure does when its animator's state names none of the clips.
enum class FigureClip { Idle, Walk, Sit, Wave, Climb, Cheer, Dance, Bow, Shrug };

struct FigureDef {
  sb::Color skin{0.93f, 0.76f, 0.6f, 1};
  sb::Color shirt{0.2f, 0.45f, 0.8f, 1};
  sb::Color trousers{0.2f, 0.22f, 0.3f, 1};
  sb::Color shoes{0.12f, 0.1f, 0.1f, 1};
  sb::Color hair{0.25f, 0.16f, 0.1f, 1};
  HairStyle hairStyle = HairStyle::Short;
  float height = 1.75f;  ///< m, feet to crown
  /// Played when the animator is absent or in a state no clip is named after.
  FigureClip idleClip = FigureClip::Idle;
};

/// A varied figure for a person number: skin tone, clothes, hair and height drawn from palettes by the
/// number alone (the game's random source is left untouched).
FigureDef variedFigure(std::uint32_t number);

/// Metres from the feet to the hips of a standing figure of `height`, and how far they drop when seated.
float hipHeight(float height);
float seatDrop(float height);

/// Builds the figure as a child "Figure" of `person` (standing on the person's origin, facing +z, offset by
/// `offset`), with a FigurePose that poses it from `animator` (may be null) every frame.
sb::Object& createFigure(sb::Engine& engine, sb::Object& person, const FigureDef& def, sb::Animator* animator,
                         sb::Vector3 offset = {});

}  // namespace art
