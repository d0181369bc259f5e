// Builders for scenes that are not in the game yet: a screen that says so, with a way back.
#pragma once

#include <functional>
#include <string>

namespace sb {
class Engine;
}

namespace game {

/// "Coming soon" and a Back button (Escape) that opens `backTo`.
std::function<void(sb::Engine&)> placeholderScene(std::string name, std::string backTo);

}  // namespace game
