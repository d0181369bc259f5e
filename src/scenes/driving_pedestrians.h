// The city pedestrians of the day and night scenes: manager, spawners on the buses, the pedestrian template
// with its ragdoll, kerbs they stand on, and "Vehicle" tags on the traffic.
#pragma once

#include <memory>
#include <string>

#include "platform/core/engine.h"

class GameController;

namespace game {

class PropKit;
struct SceneLayout;
struct BuiltWorld;

/// Layer of the city pedestrians: bodies, sensors and ragdoll bones.
inline constexpr int kHumanLayer = 11;
/// Layer of the kerbs the pedestrians stand on; nothing else meets it.
inline constexpr int kKerbLayer = 12;

/// The bones of the pedestrian template's ragdoll, in building order (each joined to an earlier one).
inline constexpr const char* kRagdollBones[] = {"Pelvis",       "Chest",        "Head",          "UpperArm_L",
                                                "LowerArm_L",   "UpperArm_R",   "LowerArm_R",    "UpperLeg_L",
                                                "LowerLeg_L",   "UpperLeg_R",   "LowerLeg_R"};

/// A walking pedestrian, standing on its origin, in shirt colour `variant` (any number).
sb::Prefab pedestrianPrefab(std::shared_ptr<PropKit> kit, int variant);

/// Adds the pedestrians to a driving scene built from `layout` (the day and night scenes only).
void buildCityPedestrians(sb::Engine& engine, const std::string& sceneName, const SceneLayout& layout,
                          GameController& gc, const BuiltWorld& world, std::shared_ptr<PropKit> kit);

}  // namespace game
