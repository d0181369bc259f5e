// A wash vehicle as a clean picture for the menus: its body and wheels only, about 11 world units long.
#pragma once

#include "platform/core/engine.h"
#include "scenes/carwash_vehicles.h"

namespace game {

/// The picture of vehicle `def`, its wheels on y = 0, with nothing that takes a press.
sb::Prefab washCarouselPicture(WashVehicleDef def);

}  // namespace game
