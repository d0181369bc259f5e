// The weapon showrooms' 3D stage: a floor, a turning stand under a key light, a camera, and the four weapons.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "art/weapon_model.h"

namespace sb {
class Engine;
class Material;
class Object;
class Texture;
}  // namespace sb

namespace game {

struct StagedWeapon {
  art::WeaponKind kind = art::WeaponKind::WaterBlaster;
  /// The model: its object name is the weapon's key; built inactive.
  sb::Object* model = nullptr;
  /// The body's own material: its main texture is the skin on show.
  std::shared_ptr<sb::Material> skin;
  std::vector<std::shared_ptr<sb::Texture>> skins;
};

struct WeaponStage {
  /// Everything of the stage, to show or hide it whole.
  sb::Object* root = nullptr;
  /// The turntable with the weapons on it (the camera and lights stay when it is hidden).
  sb::Object* table = nullptr;
  /// The part that carries the weapons round.
  sb::Object* stand = nullptr;
  std::vector<StagedWeapon> weapons;
};

/// The stage and every weapon kind on it (all hidden), framed a little right of the middle of the screen.
WeaponStage buildWeaponStage(sb::Engine& engine);

/// Registers (once) and names a sprite of the whole texture, for skin pictures on buttons.
std::string spriteOf(sb::Engine& engine, const std::shared_ptr<sb::Texture>& texture);

}  // namespace game
