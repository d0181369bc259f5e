// "BikeSelection": the bikes on a slow turntable, one at a time, with their figures, and the unlock-all offer.
#include <fmt/format.h>

#include "art/bike_model.h"
#include "othermodes/shop.h"
#include "platform/core/builder.h"
#include "scenes/props.h"
#include "scenes/screen_theme.h"
#include "scenes/showcase_scenes.h"
#include "scenes/showcase_stage.h"

namespace game {

namespace {

struct BikeLook {
  const char* key;  ///< object name, which is also the ownership key
  const char* name;
  int price;        ///< coins
  art::BikeModelDef model;
  float speed;        ///< km/h
  float enginePower;  ///< hp
  float fuel;         ///< l
};

const BikeLook kBikes[] = {
    {"Bike_Comet", "Comet", 0, {art::BikeKind::Sport, {0.8f, 0.1f, 0.12f, 1}, {0.95f, 0.95f, 0.95f, 1}}, 180, 95, 14},
    {"Bike_Ranger", "Ranger", 2000, {art::BikeKind::Dirt, {0.2f, 0.6f, 0.25f, 1}, {0.95f, 0.95f, 0.95f, 1}}, 120, 45, 8},
    {"Bike_Duke", "Duke", 4000,
     {art::BikeKind::Cruiser, {0.1f, 0.16f, 0.35f, 1}, {0.85f, 0.7f, 0.25f, 1}, {0.08f, 0.08f, 0.09f, 1}}, 160, 70, 18},
    {"Bike_Hornet", "Hornet", 6000, {art::BikeKind::Sport, {0.95f, 0.75f, 0.1f, 1}, {0.1f, 0.1f, 0.12f, 1}}, 220, 130, 16},
};

/// Degrees per second the turntable turns, and its radius in m.
constexpr float kTurnSpeed = 14, kStageRadius = 1.7f;

}  // namespace

void buildBikeSelectionScene(sb::Engine& engine) {
  sb::Object& cam = showcase::room(engine, {0, 1.5f, 4.4f}, {0, 0.55f, 0});
  sb::Object& stage = props::turntable(engine, {0, 0.05f, 0}, kStageRadius, kTurnSpeed);
  // Three-quarter on at start, so the first bike shows its side and its front.
  stage.transform().setLocalEulerAngles({0, 60, 0});

  auto holder = sb::build::object(engine, "BikeSelection");
  auto& screen = holder.add<shop>();
  screen.MainCamera = &cam;
  screen.Players.clear();
  std::vector<showcase::Entry> entries;
  for (const BikeLook& b : kBikes) {
    auto bike = sb::build::object(engine, b.key, &stage).active(false);
    art::createBike(engine, bike, b.model);
    // Longer bikes want the camera further off.
    const float back = art::bikeLayout(b.model.kind).wheelbase * 2.6f;
    auto spot = sb::build::object(engine, std::string("CameraSpot ") + b.name).at({0, 1.5f, back});
    spot->transform().lookAt({0, 0.55f, 0});
    shop::IAP entry;
    entry.item = &bike.object();
    entry.p_Price = b.price;
    entry.p_CameraPosition = &spot.object();
    entry.speed = b.speed;
    entry.Enginepower = b.enginePower;
    entry.fuel = b.fuel;
    screen.Players.push_back(entry);
    entries.push_back({&bike.object(), b.name, b.price,
                       fmt::format("{:.0f} km/h \u00b7 {:.0f} hp \u00b7 {:.0f} l tank", b.speed,
                                   b.enginePower, b.fuel)});
  }
  showcase::Look look{"Choose your bike", "Play", theme::icon::kPlay, "Buy", "Unlock every bike",
                      "Watch one video and every bike is yours.", "pnlunlckbikes"};
  screen.pnlUnlockBikes = &showcase::controls(engine, screen, look, entries);
}

}  // namespace game
