// The shared game engine of scene tests: its definition, its quiet services and its build list.
#include "support/game_engine.h"

#include <string>

#include "platform/store/prefs.h"
#include "scenes/build_list.h"

namespace sb::test {

namespace {

sb::EngineDef definition(const std::filesystem::path& folder) {
  sb::EngineDef def;
  def.dataFolder = folder;
  return def;
}

}  // namespace

GameEngine::GameEngine(const std::filesystem::path& folder, std::vector<sb::SceneEntry> scenes)
    : engine(definition(folder)), play(engine) {
  engine.prefs().setFsync(false);
  engine.application().setLinkOpener([](const std::string&) {});
  engine.scenes().setBuildList(scenes.empty() ? game::buildList() : std::move(scenes));
}

GameEngine::~GameEngine() { engine.shutdown(); }

void GameEngine::switchTo(std::string_view scene) { engine.scenes().switchNow(engine.scenes().buildIndexOf(scene)); }

}  // namespace sb::test
