// Puts the game into an engine: the build list, the first scene and the runner's hooks.
#pragma once

#include <cstdint>
#include <filesystem>

#include "app/headless_runner.h"

namespace sb {
class Engine;
}

namespace app {

/// Sets the build list and loads the start-up scene (build index 0).
void startGame(sb::Engine& engine);
/// The autopilot switch for the runner.
RunnerHooks gameHooks();
/// A headless run is a record that replays to the same state: the game's calendar (the car wash's daily reward
/// and reminders) stands still on one day instead of following the machine's clock.
void useHeadlessCalendar();

}  // namespace app
