// Builders of the start-up, menu, selection and loading scenes.
#pragma once

namespace sb {
class Engine;
}

namespace game {

/// Build index 0: consent, privacy banner, policy link and the start-up bar.
void buildStartScene(sb::Engine& engine);
/// "MainMenu": balances, settings, first-visit tutorial, exit question, links and Play.
void buildMainMenuScene(sb::Engine& engine);
/// "ModeSelection": the four bus modes, the car wash and Back.
void buildModeSelectionScene(sb::Engine& engine);
/// "LevelSelection": balances and the level list of the mode chosen last.
void buildLevelSelectionScene(sb::Engine& engine);
/// "Loading_Scene": the mode router.
void buildLoadingScene(sb::Engine& engine);

}  // namespace game
