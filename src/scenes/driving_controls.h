// The driving scenes' on-screen controls: arrows or a steering wheel with pedals, the ignition button and
// the engine-off notice, on the object every bus hides and shows as its controlCanvas.
#pragma once

class GameController;

namespace sb {
class Engine;
class Object;
}

namespace game {

/// Builds "Canvas/BusControls" under the HUD's canvas (drawn beneath the HUD and the panels), hands it to
/// every bus as its controlCanvas, keys the horn to H, and moves the HUD items out of the controls' corners.
/// Call after buildDrivingHud.
void buildDrivingControls(sb::Engine& engine, GameController& gc);

/// The controls alone ("BusControls": arrows or wheel with pedals, ignition, engine-off notice) under `canvas`,
/// drawn beneath everything else on it, following the stored layout; for scenes without the level controller.
sb::Object& buildOnScreenControls(sb::Engine& engine, sb::Object& canvas);

}  // namespace game
