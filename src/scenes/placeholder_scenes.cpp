// An empty scene with a log line, for scenes still to come.
#include "scenes/placeholder_scenes.h"

#include "platform/core/engine.h"

namespace game {

std::function<void(sb::Engine&)> placeholderScene(std::string name) {
  return [name](sb::Engine& engine) {
    engine.log().warning("Scene '" + name + "' is not in this build yet: it opens empty");
    engine.createObject("Placeholder");
  };
}

}  // namespace game
