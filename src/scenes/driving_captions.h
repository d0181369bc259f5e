// The caption line of the driving scenes: which of their sounds are captioned, and where the line sits.
#pragma once

namespace sb {
class Engine;
class Object;
}  // namespace sb

class GameController;

namespace game {

/// Captions the horn, the indicators, the pickup chime and the win and fail sounds, on a line above the bottom buttons
/// and over every panel.
void buildDrivingCaptions(sb::Engine& engine, sb::Object& canvas, GameController& gc);

}  // namespace game
