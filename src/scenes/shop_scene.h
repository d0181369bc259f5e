// The "Shop" scene: the bus garage with its turntable, paints, wheels and purchases.
#pragma once

namespace sb {
class Engine;
}

void buildShopScene(sb::Engine& engine);
