// The parking mode's scene, "Parking Scene".
#pragma once

namespace sb {
class Engine;
}

void buildParkingScene(sb::Engine& engine);
