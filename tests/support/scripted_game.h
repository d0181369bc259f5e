// The game driven by the headless runner as a play script drives it, for tests that speak in script lines.
#pragma once

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string_view>

#include "app/game_setup.h"
#include "app/headless_runner.h"
#include "platform/core/engine.h"
#include "platform/harness/play_harness.h"
#include "support/temp_folder.h"

namespace sb::test {

/// The engine, the harness and the runner on one data folder; the runner's transcript is kept for a
/// failure's message. The game itself is started by the test (some put statics back first).
struct ScriptedGame {
  /// On `dataFolder`, or on a fresh folder of its own when none is given.
  explicit ScriptedGame(std::uint64_t seed, const std::filesystem::path& dataFolder = {});

  /// Parses and runs `text`; a script that does not parse fails the test and reads as `BadScript`.
  app::RunResult run(std::string_view text);

  TempFolder scratch;
  const std::filesystem::path folder;  ///< the data folder in use
  sb::Engine engine;
  sb::PlayHarness play{engine};
  std::ostringstream transcript;
  app::HeadlessRunner runner{engine, play, app::gameHooks(), transcript};
};

}  // namespace sb::test
