// Builds the weapon showrooms' floor, turntable, lights, camera and weapon models.
#include "scenes/weapon_stage.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/core/builder.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/resources.h"
#include "platform/render/texture.h"
#include "scenes/props.h"

namespace game {

namespace {
/// Metres: the turntable's radius and the height the weapons float at above it.
constexpr float kTableRadius = 1.6f, kWeaponHeight = 0.55f;
/// Degrees per second the turntable turns.
constexpr float kTurnSpeed = 22;
/// The models are about a metre long; shown larger than life, as toys on a counter are.
constexpr float kWeaponScale = 1.7f;
/// Where the camera stands and what it looks at (m): the stand sits right of the screen's middle, clear of
/// the stat card on the left.
constexpr sb::Vector3 kCameraAt{-0.55f, 1.75f, -3.3f}, kLookAt{-0.45f, 1.05f, 0};
}  // namespace

std::string spriteOf(sb::Engine& engine, const std::shared_ptr<sb::Texture>& texture) {
  auto& resources = engine.service<sb::Resources>();
  const std::string name = texture->name + " picture";
  if (!resources.hasSprite(name)) resources.addSprite(sb::Sprite::create(name, texture));
  return name;
}

WeaponStage buildWeaponStage(sb::Engine& engine) {
  WeaponStage stage;
  auto root = sb::build::object(engine, "WeaponStage");
  stage.root = &root.object();

  auto sun = sb::build::object(engine, "Sun", stage.root).rotated({48, -35, 0});
  sun.add<sb::Light>().shadows = sb::LightShadows::Soft;
  // A warm key light from the front left, so the skins read bright against the floor.
  auto key = sb::build::object(engine, "KeyLight", stage.root).at({-1.8f, 2.4f, -2.2f});
  auto& k = key.add<sb::Light>();
  k.type = sb::LightType::Point;
  k.color = {1, 0.93f, 0.82f, 1};
  k.intensity = 1.6f;
  k.range = 7;

  auto floorObj = sb::build::object(engine, "Floor", stage.root).scaled({4, 1, 4});
  auto& floor = floorObj.add<sb::MeshRenderer>();
  floor.mesh = sb::Mesh::primitive(sb::PrimitiveType::Plane);
  floor.material()->setMainTexture(
      sb::Texture::checker("Range Floor", {0.78f, 0.8f, 0.84f, 1}, {0.64f, 0.67f, 0.73f, 1}, 20));

  sb::Object& table = props::turntable(engine, {0, 0.05f, 0}, kTableRadius, kTurnSpeed);
  table.setParent(stage.root);
  stage.table = &table;
  stage.stand = &sb::build::object(engine, "Stand", &table).at({0, kWeaponHeight, 0}).object();

  for (int i = 0; i < art::kWeaponKinds; ++i) {
    const auto kind = static_cast<art::WeaponKind>(i);
    StagedWeapon w;
    w.kind = kind;
    w.skin = std::make_shared<sb::Material>(std::string(art::weaponTitle(kind)) + " Skin");
    w.skin->setGlossiness(0.45f);
    for (int s = 0; s < art::kSkinsPerWeapon; ++s) w.skins.push_back(art::weaponSkin(kind, s));
    w.skin->setMainTexture(w.skins.front());
    std::string name = art::weaponTitle(kind);
    name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
    sb::Object& model = art::weaponModel(engine, stage.stand, name, kind, w.skin);
    model.transform().setLocalScale(sb::Vector3::one() * kWeaponScale);
    model.transform().setLocalPosition({-0.05f * kWeaponScale, 0, 0});
    model.setActive(false);
    w.model = &model;
    stage.weapons.push_back(std::move(w));
  }

  auto cam = sb::build::object(engine, "Main Camera", stage.root).tag("MainCamera").at(kCameraAt);
  cam->transform().lookAt(kLookAt);
  cam.add<sb::Camera>().fieldOfView = 50;
  cam.add<sb::AudioListener>();
  return stage;
}

}  // namespace game
