// Builds the "Customization" scene: the drivers on a stage, dressed in their own screen.
#pragma once

namespace sb {
class Engine;
}

/// Back (and Escape) returns to the garage; choosing a driver leads on to the modes.
void buildCustomizationScene(sb::Engine& engine);
