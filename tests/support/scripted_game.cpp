// A headless runner over the real game, on a data folder of the test's or its own.
#include "support/scripted_game.h"

#include <gtest/gtest.h>

#include "app/script.h"

namespace sb::test {

namespace {

sb::EngineDef definition(const std::filesystem::path& folder, std::uint64_t seed) {
  sb::EngineDef def;
  def.dataFolder = folder;
  def.seed = seed;
  return def;
}

}  // namespace

ScriptedGame::ScriptedGame(std::uint64_t seed, const std::filesystem::path& dataFolder)
    : folder(dataFolder.empty() ? scratch.path() : dataFolder), engine(definition(folder, seed)) {}

app::RunResult ScriptedGame::run(std::string_view text) {
  app::ScriptError error;
  auto script = app::parseScript(text, error);
  EXPECT_TRUE(script) << error.line << ": " << error.message;
  return script ? runner.run(*script) : app::RunResult::BadScript;
}

}  // namespace sb::test
