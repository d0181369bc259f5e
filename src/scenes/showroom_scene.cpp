// Builds the vehicle showroom: the buses on their turntable with their coats, the camera and its markers,
// the purchase effects, and the manager that the screen's panels drive.
#include "scenes/showroom_scene.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "driving/props/can_conrtoller.h"
#include "driving/props/v_rotate_object.h"
#include "garage/in_app_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/builder.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/vehicle/bus_prefab.h"
#include "scenes/bus_catalog.h"
#include "scenes/props.h"
#include "scenes/screen_ui.h"
#include "scenes/showroom_parts.h"

namespace game {

namespace {

/// What the showroom asks for each bus and what its bars show; the garage's catalogue gives the rest.
struct Offer {
  int coins, cash;
  float speed, brake, handling;  ///< bar fills, 0..1
  float fov;                     ///< degrees
};
constexpr Offer kOffers[] = {
    {0, 0, 0.60f, 0.55f, 0.60f, 60},        {1500, 30, 0.70f, 0.65f, 0.85f, 58},
    {4000, 80, 0.50f, 0.80f, 0.40f, 64},    {6500, 120, 0.55f, 0.90f, 0.70f, 60},
    {9000, 180, 0.85f, 0.70f, 0.65f, 62}};
constexpr std::size_t kVehicles = std::size(kOffers);

/// Metres: the stage's radius and height.
constexpr float kStageRadius = 7, kStageHeight = 0.1f;
/// Where the camera looks at the bus from, while browsing, painting (the bus left of the paint panel) and
/// with the driver panels (the bus right of them), metres.
constexpr sb::Vector3 kBrowseView{0, 3.9f, -13}, kBrowseTarget{0, 1.3f, 0};
constexpr sb::Vector3 kPaintView{3.8f, 2.8f, -11.5f}, kPaintTarget{3.4f, 1.5f, 0};
constexpr sb::Vector3 kDriverView{-5.5f, 3.2f, -9}, kDriverTarget{-2.2f, 1.2f, 0};
/// The coat the sliders start from: a satin finish, 0..1.
constexpr float kMetallic = 0.25f, kGlossiness = 0.65f;
/// How near a livery pixel's colour must be to the body colour to take the player's paint (sum of channel
/// differences, 0..3).
constexpr float kMaskTolerance = 0.12f;
/// Seconds an effect lives before it goes.
constexpr float kEffectSeconds = 3;

/// Light where `livery` shows the body colour: the player's paint goes there, stripes and lettering stay.
std::shared_ptr<sb::Texture> paintMask(const sb::Texture& livery, sb::Color body, const std::string& name) {
  auto mask = std::make_shared<sb::Texture>(name, livery.width(), livery.height());
  for (int y = 0; y < livery.height(); ++y)
    for (int x = 0; x < livery.width(); ++x) {
      const sb::Color c = livery.getPixel(x, y);
      const float d = std::abs(c.r - body.r) + std::abs(c.g - body.g) + std::abs(c.b - body.b);
      mask->setPixel(x, y, d < kMaskTolerance ? sb::Color::white() : sb::Color::black());
    }
  return mask;
}

sb::Object& marker(sb::Engine& engine, const std::string& name, sb::Vector3 at, sb::Vector3 lookAt) {
  sb::Object& o = sb::build::object(engine, name).at(at).object();
  o.transform().lookAt(lookAt);
  return o;
}

/// One burst of an effect: particles of one colour flung up from the spot.
void burst(sb::Engine& engine, sb::Object& parent, sb::Color colour, int count, float speed, float gravity,
           float size) {
  auto& ps = sb::build::object(engine, "Burst", &parent).add<sb::ParticleSystem>();
  ps.looping = false;
  ps.duration = 1;
  ps.rateOverTime = 0;
  ps.bursts = {{0, count}};
  ps.shape = sb::ParticleShape::Hemisphere;
  ps.shapeRadius = 0.6f;
  ps.startSpeed = speed;
  ps.startLifetime = 1.6f;
  ps.startSize = size;
  ps.startColor = colour;
  ps.gravityModifier = gravity;
  ps.fadeOut = true;
  ps.simulationSpace = sb::ParticleSpace::World;
}

/// The purchase effects: confetti in the theme's colours, and a shower of gold sparks.
std::vector<sb::Prefab> effects() {
  sb::Prefab confetti = [](sb::Engine& engine) -> sb::Object& {
    sb::Object& o = engine.createObject("Confetti");
    for (sb::Color c : {sb::Color{1, 0.79f, 0.16f, 1}, sb::Color{0.17f, 0.42f, 0.69f, 1}, sb::Color{0.75f, 0.22f, 0.17f, 1},
                        sb::Color{0.36f, 0.82f, 0.4f, 1}})
      burst(engine, o, c, 24, 7, 0.6f, 0.28f);
    engine.destroy(o, kEffectSeconds);
    return o;
  };
  sb::Prefab sparks = [](sb::Engine& engine) -> sb::Object& {
    sb::Object& o = engine.createObject("Sparks");
    burst(engine, o, {1, 0.85f, 0.35f, 1}, 70, 5, 0.25f, 0.18f);
    burst(engine, o, sb::Color::white(), 30, 3, 0.1f, 0.3f);
    engine.destroy(o, kEffectSeconds);
    return o;
  };
  return {confetti, sparks};
}

std::string figuresOf(const BusDef& bus, const Offer& offer) {
  if (offer.coins == 0) return fmt::format("{:.1f} m long \u00b7 yours from the start", bus.size.z);
  return fmt::format("{:.1f} m long \u00b7 {} coins or {} cash", bus.size.z, offer.coins, offer.cash);
}

}  // namespace

void buildShowroomScene(sb::Engine& engine) {
  std::vector<BusDef> buses = loadBusCatalogOrDefault(SB_ASSETS_DIR, engine.log());
  if (buses.size() > kVehicles) buses.resize(kVehicles);

  auto sun = sb::build::object(engine, "Sun").rotated({48, -35, 0});
  sun.add<sb::Light>().shadows = sb::LightShadows::Soft;
  auto floorObj = sb::build::object(engine, "Floor").scaled({8, 1, 8});
  auto& floor = floorObj.add<sb::MeshRenderer>();
  floor.mesh = sb::Mesh::primitive(sb::PrimitiveType::Plane);
  floor.material()->setMainTexture(
      sb::Texture::checker("Showroom Floor", {0.82f, 0.83f, 0.86f, 1}, {0.66f, 0.68f, 0.73f, 1}, 20));

  // The turntable turns every bus on it; the stage disc is its child so that it shows even with no bus.
  auto table = sb::build::object(engine, "Turntable").at({0, kStageHeight, 0});
  auto& turn = table.add<vRotateObject>();
  turn.rotationSpeed = {0, InAppManager::kTurntableSpeed, 0};
  auto disc = sb::build::object(engine, "Stage", &table.object()).at({0, -kStageHeight * 0.5f, 0});
  disc->transform().setLocalScale({kStageRadius * 2, kStageHeight * 0.5f, kStageRadius * 2});
  auto& discRenderer = disc.add<sb::MeshRenderer>();
  discRenderer.mesh = sb::Mesh::primitive(sb::PrimitiveType::Cylinder);
  discRenderer.material()->color = {0.2f, 0.24f, 0.33f, 1};
  discRenderer.material()->setGlossiness(0.5f);

  sb::Object& browse = marker(engine, "campos", kBrowseView, kBrowseTarget);
  sb::Object& driver = marker(engine, "InapToCustomPos", kDriverView, kDriverTarget);
  sb::Object& paint = marker(engine, "colorcampos", kPaintView, kPaintTarget);
  auto cam = sb::build::object(engine, "Main Camera").tag("MainCamera").at(kBrowseView);
  cam->transform().setRotation(browse.transform().rotation());
  auto& camera = cam.add<sb::Camera>();
  cam.add<sb::AudioListener>();
  props::orbitCamera(engine, cam, table.object());

  auto shopObj = sb::build::object(engine, "InAppManager");
  auto& shop = shopObj.add<InAppManager>();
  shop.MainCamera = &camera;
  shop.campos = &browse;
  shop.InapToCustomPos = &driver;
  shop.colorcampos = &paint;
  shop.Shop_spawn_particle = effects();
  shop.Particle_Spawn_pos = &sb::build::object(engine, "Particle_Spawn_pos").at({0, 3.6f, 0}).object();

  std::vector<std::string> names, lines;
  for (std::size_t i = 0; i < buses.size(); ++i) {
    const BusDef& def = buses[i];
    const Offer& offer = kOffers[i];
    sb::VehicleController& vehicle = sb::buildBus(engine, table->transform().position(), {}, turntableBus(def));
    sb::Object& bus = vehicle.object();
    bus.setName(def.name);
    bus.setParent(&table.object());
    if (auto* rb = bus.getComponent<sb::Rigidbody>()) rb->setIsKinematic(true);
    sb::Object& shell = props::dressBus(engine, vehicle, def);
    bus.setActive(i == 0);

    const auto liveries = props::busPaints(def, static_cast<int>(i));
    CarsInfo car;
    car.Vehicles = &bus;
    car.Coin_Price = offer.coins;
    car.Cash_Price = offer.cash;
    car.isunlock = false;
    if (auto* r = shell.getComponent<sb::MeshRenderer>(); r && !r->sharedMaterials.empty())
      car.Vehicle_material = r->sharedMaterials.front();
    if (car.Vehicle_material) {
      // The plain coat lays the chosen colour on the livery's body; white leaves it as it left the factory.
      car.Vehicle_material->setMainTexture(liveries.front());
      car.Vehicle_material->setTexture("_BodyMask", paintMask(*liveries.front(), def.body, def.name + " Body Mask"));
      car.Vehicle_material->setFloat("_Metallic", kMetallic);
      car.Vehicle_material->setFloat("_Glossiness", kGlossiness);
    }
    car.Custom_MainTexture = liveries.size() > 1 ? liveries[1] : liveries.front();
    car.Custom_PaintTexture = paintMask(*car.Custom_MainTexture, def.body, def.name + " Paint Mask");
    car.Speed = offer.speed;
    car.BrakeTorque = offer.brake;
    car.Sensitivity = offer.handling;
    car.fov = offer.fov;
    shop.Obj.push_back(std::move(car));
    names.push_back(def.name);
    lines.push_back(figuresOf(def, offer));
  }

  sb::Object& canvas = ui::canvas(engine, "ShowroomCanvas");
  showroom::buildScreen(engine, shop, canvas, names, lines);
}

}  // namespace game
