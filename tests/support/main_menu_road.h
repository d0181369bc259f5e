// The road most end-to-end runs begin with: the game started, consent given, the main menu up and its
// first-visit tutorial closed.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

namespace sb {
class Engine;
class PlayHarness;
}  // namespace sb

namespace sb::test {

/// Starts the game on `engine` and plays to the main menu by its buttons; consent is pressed only where it
/// is still asked for (a later start goes on by itself). The failure names the step that did not come.
::testing::AssertionResult startToMainMenu(sb::Engine& engine, sb::PlayHarness& play);

/// The same road for the headless runner, on to the garage: ends as "Shop" opens.
inline constexpr std::string_view kScriptToTheGarage = R"(scene Start
click StartCanvas/Consent
scene MainMenu
click MainMenuCanvas/Tutorial/Ok
click MainMenuCanvas/MenuPanel/Play
scene Shop
)";

}  // namespace sb::test
