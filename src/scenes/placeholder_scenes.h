// Builders for scenes that are not in the game yet: an empty scene that says so.
#pragma once

#include <functional>
#include <string>

namespace sb {
class Engine;
}

namespace game {

std::function<void(sb::Engine&)> placeholderScene(std::string name);

}  // namespace game
