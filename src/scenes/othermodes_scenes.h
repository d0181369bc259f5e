// Builders of the other modes' screens: the armory and the gun-and-world menu, the player profile, the
// stunt level list, their loader and the free-drive arena.
#pragma once

namespace sb {
class Engine;
}

namespace game {

/// "Armory": weapons and their skins bought with coins, the weapon and skin to play with chosen.
void buildArmoryScene(sb::Engine& engine);
/// "GunShop": the other modes' menu (worlds, free mode, links, sound, leaving) and the gun-and-skin shop.
void buildGunShopScene(sb::Engine& engine);
/// "Profile": the player's badge with progress per mode, the licence card and the editable profile panel.
void buildProfileScene(sb::Engine& engine);
/// "StuntsSelection": the ramp stunt levels, the driving lesson and the vehicle choice.
void buildStuntsSelectionScene(sb::Engine& engine);
/// "Loading": the loader of free drive, the driving lesson and the stunt levels.
void buildModesLoadingScene(sb::Engine& engine);
/// "FreeMode": an open lot with ramps and goals; free drive, or the driving lesson when "FreeMode" is 0.
void buildFreeModeScene(sb::Engine& engine);

}  // namespace game
