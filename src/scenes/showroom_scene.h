// Builder of the vehicle showroom: buses on a turntable, paint panel, and the driver and mode panels.
#pragma once

namespace sb {
class Engine;
class Object;
}  // namespace sb

namespace game {

/// "Showroom": five buses to buy with coins or cash and to paint, then on to the driver and a mode.
void buildShowroomScene(sb::Engine& engine);

/// Fills the two driver panels that Select opens. `customization` is where the driver's outfit content
/// goes, `characters` where the driver choice goes; both already hold their title, the way back to the
/// vehicles and the mode buttons.
void mountShowroomCharacterPanels(sb::Engine& engine, sb::Object& customization, sb::Object& characters);

}  // namespace game
