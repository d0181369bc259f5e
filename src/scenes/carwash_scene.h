// The car wash's gameplay scene "Gameplay": the wash hall, the lift, the second garage, the tools and the chosen vehicle.
#pragma once

namespace sb {
class Engine;
class Object;
}  // namespace sb

class _2DGameplay;
class MoveVehicle;

namespace game {

void buildCarWashGameplayScene(sb::Engine& engine);

namespace washscene {
/// Parts of the scene, each built by its own file.
void buildHallAndGarage(sb::Engine& engine, MoveVehicle& stage);
void buildTestDrive(sb::Engine& engine, MoveVehicle& stage);
void buildTools(sb::Engine& engine, _2DGameplay& flow);
void buildHoses(sb::Engine& engine);
void buildInterface(sb::Engine& engine, _2DGameplay& flow, MoveVehicle& stage);
void buildSounds(sb::Engine& engine);
/// The help pointer "Tutorial" and its hand over the interface, for any car-wash screen.
void buildHelpPointer(sb::Engine& engine);
/// The help pointer with the start marks of the wash's drag hints.
void buildTutorial(sb::Engine& engine);
}  // namespace washscene

}  // namespace game
