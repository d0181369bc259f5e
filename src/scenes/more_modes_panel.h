// The main menu's "More modes" button and panel.
#pragma once

namespace sb {
class Engine;
class Object;
}  // namespace sb

namespace game {

/// A "More modes" button on `parent` that opens a panel over `canvas` with the ramp stunt course.
void buildMoreModes(sb::Engine& engine, sb::Object& canvas, sb::Object& parent);

}  // namespace game
