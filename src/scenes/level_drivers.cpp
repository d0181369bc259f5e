// The level's drivers: the customization screen's figures, seated.
#include "scenes/level_drivers.h"

#include "driving/driver_seat.h"
#include "driving/game_controller.h"
#include "platform/core/builder.h"
#include "scenes/driver_cast.h"

namespace game {

void addLevelDrivers(sb::Engine& engine, GameController& gc) {
  auto holder = sb::build::object(engine, "Drivers");
  DriverCast cast = buildDriverCast(engine, holder, {true, false});
  for (Characters& d : cast.drivers) {
    gc.Character.push_back(d.Character);
    if (sb::Object* o = d.Character.get()) o->setActive(false);
  }
  // The customization screen's own kind, so that the driver chosen there is the one who drives.
  gc.customization = GameController::Customization::chracter;
  auto& seat = holder.add<DriverSeat>();
  seat.controller = gc;
  seat.kind = Customization::chracter;
  seat.drivers = std::move(cast.drivers);
}

}  // namespace game
