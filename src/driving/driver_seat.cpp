// Dressing the level's drivers from the stored outfits and moving them into the chosen bus.
#include "driving/driver_seat.h"

#include "driving/game_controller.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

void DriverSeat::awake() {
  for (int c = 0; c < static_cast<int>(drivers.size()); ++c)
    wearStoredOutfit(engine().prefs(), kind, c, drivers[static_cast<std::size_t>(c)]);
}

void DriverSeat::start() {
  GameController* gc = controller.get();
  if (!gc || !gc->character) return;
  const int bus = gc->playerindex;
  if (bus < 0 || bus >= static_cast<int>(gc->playerData.size()) || !gc->playerData[static_cast<std::size_t>(bus)].p_Player) {
    log().warning("No bus " + std::to_string(bus) + " to seat the driver in");
    return;
  }
  sb::Object* rig = gc->playerData[static_cast<std::size_t>(bus)].p_Player->findChild("Driver");
  if (!rig) {
    log().warning("The bus has no driver's seat");
    return;
  }
  object().setParent(rig, false);
  transform().setLocalPosition({});
  transform().setLocalRotation(sb::Quaternion::identity());
  // The chosen driver takes the bus's own driver's place.
  if (sb::Object* own = rig->findChild("Figure")) own->setActive(false);
}
