// Builder of the vehicle showroom: buses on a turntable, paint panel, and the driver and mode panels.
#pragma once

namespace sb {
class Engine;
class Object;
}  // namespace sb

namespace game {

/// "Showroom": five buses to buy with coins or cash and to paint, then on to the driver and a mode.
void buildShowroomScene(sb::Engine& engine);

}  // namespace game
