// The built-in demo: the road from the consent to a completed city level and its Next button.
#pragma once

#include <string_view>

namespace app {

inline constexpr std::string_view kDemoScript = R"(# The built-in demo.
scene Start
screenshot demo-start.png
click StartCanvas/Consent
scene MainMenu
expect-text MainMenuCanvas/MenuPanel/TopBar/Coins 0
click MainMenuCanvas/Tutorial/Ok
screenshot demo-main-menu.png
click MainMenuCanvas/MenuPanel/Play
scene Shop
wait 1
screenshot demo-garage.png
click Canvas/Garage/Play
scene ModeSelection
click ModeCanvas/City_Day
scene LevelSelection
expect-key Mode City_Day
drag LevelCanvas/LevelList 640 300 1540 300 0.5
click LevelCanvas/LevelList/Content/1
scene Baked School Bus
expect-key CurrentLevel 1
wait 1
click Canvas/tutorial/Got it
click Canvas/instructionpnl/BTNOk
screenshot demo-level.png
autopilot on
wait 200
expect-shown Canvas/leveluppnl
screenshot demo-complete.png
click Canvas/leveluppnl/BTNNext
wait 2
expect-key CurrentLevel 2
)";

}  // namespace app
