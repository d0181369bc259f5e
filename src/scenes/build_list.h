// The game's build list: every scene by name, in the order that relative moves rely on.
#pragma once

#include <vector>

#include "platform/core/scene.h"

namespace game {

/// 0 the start-up scene, 1 "MainMenu", then "Shop" directly followed by the mode screen; the rest open by
/// name.
std::vector<sb::SceneEntry> buildList();

}  // namespace game
