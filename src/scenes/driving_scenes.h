// Builders of the three driving scenes: the city by day, the city by night and the off-road hill map.
#pragma once

namespace sb {
class Engine;
}

void buildBakedSchoolBusScene(sb::Engine& engine);
void buildNightScene(sb::Engine& engine);
void buildHillRoadScene(sb::Engine& engine);
