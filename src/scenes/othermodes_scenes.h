// Builders of the other modes' showroom scenes.
#pragma once

namespace sb {
class Engine;
}

namespace game {

/// "Armory": weapons and their skins bought with coins, the weapon and skin to play with chosen.
void buildArmoryScene(sb::Engine& engine);
/// "GunShop": the other modes' menu (worlds, free mode, links, sound, leaving) and the gun-and-skin shop.
void buildGunShopScene(sb::Engine& engine);

}  // namespace game
