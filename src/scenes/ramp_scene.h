// The ramp stunt scene, "MainScene_RampCar".
#pragma once

namespace sb {
class Engine;
}

void buildRampScene(sb::Engine& engine);
