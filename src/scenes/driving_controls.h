// The driving scenes' on-screen controls: arrows or a steering wheel with pedals, the ignition button and
// the engine-off notice, on the object every bus hides and shows as its controlCanvas.
#pragma once

class GameController;

namespace sb {
class Engine;
}

namespace game {

/// Builds "Canvas/BusControls" under the HUD's canvas (drawn beneath the HUD and the panels), hands it to
/// every bus as its controlCanvas, keys the horn to H, and moves the HUD items out of the controls' corners.
/// Call after buildDrivingHud.
void buildDrivingControls(sb::Engine& engine, GameController& gc);

}  // namespace game
