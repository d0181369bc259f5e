// The least garage: three buses on stock vehicles, paints, a small wheel catalogue and the garage's controls.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "garage/button_ref.h"
#include "garage/shop_manager.h"
#include "garage/vehicle_customization.h"
#include "garage/wheel_catalogue.h"
#include "garage/wheel_catalogue_store.h"
#include "platform/core/builder.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/renderer.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/vehicle/bus_prefab.h"
#include "platform/vehicle/vehicle_operations.h"
#include "state/global_value.h"
#include "support/bare_screen.h"

namespace garage_test {

// Builds a small garage scene in code and gives tests short ways to reach its parts. The
// constructor registers the wheel catalogue and the scene list; load() then opens Shop, whose
// builder creates the buses and controls, fills in the ShopManager and points `shop` at it.
// Anything that shapes the scene, such as `paints` or `configure`, must therefore be set before
// load(), and the accessors work only after it. Coins go through GlobalValue and the engine's
// prefs, not through the scene.
inline constexpr double kFrame = 1.0 / 60;
// Indexed by bus. Bus 0 costs nothing and is the one that build() marks as owned.
inline constexpr int kBusPrice[] = {0, 1000, 2000};
inline constexpr int kPaintPrice = 300;
inline constexpr int kWheelPrice = 250;

/// A wheel template: one unit cube scaled to `size`, so its largest half-size is size / 2.
inline sb::Prefab cubeWheel(float size) {
  // A prefab is a function that builds a new object on each call. The size is captured by value
  // because the function is used long after cubeWheel() has returned.
  return [size](sb::Engine& e) -> sb::Object& {
    auto o = sb::build::object(e, "CubeWheel");
    // The scale sits on the child and the root keeps its own, so a wheel's size has to be measured
    // through its mesh child: 0.8 across gives a half-size of 0.4.
    auto& r = o.child("Mesh").scaled(size).add<sb::MeshRenderer>();
    r.mesh = sb::Mesh::primitive(sb::PrimitiveType::Box);
    return o.object();
  };
}

/// Entry 0 the own wheels, 1 and 2 sets of cubes 0.8 and 1.2 across.
inline std::shared_ptr<WheelCatalogue> smallCatalogue() {
  auto c = std::make_shared<WheelCatalogue>();
  c->wheels.resize(3);
  for (int i = 0; i < 3; ++i) {
    c->wheels[static_cast<std::size_t>(i)].PrefKey = "W" + std::to_string(i);
    c->wheels[static_cast<std::size_t>(i)].price = i == 0 ? 0 : kWheelPrice;
  }
  // Entry 0 gets no template, since it stands for the wheels the bus already has.
  c->wheels[1].wheel = cubeWheel(0.8f);
  c->wheels[2].wheel = cubeWheel(1.2f);
  return c;
}

class GarageFixture : public sb::test::BareScreen {
 public:
  sb::Ref<ShopManager> shop;
  /// Runs on the manager before the scene wakes (to change what the scene configures).
  std::function<void(ShopManager&)> configure;
  /// Paints per bus; bus 2 has fewer than the others.
  int paints[3] = {3, 3, 1};

  GarageFixture() {
    // The catalogue is held by an engine service and not by the scene, so it is in place before
    // Shop is first built.
    engine.service<WheelCatalogueStore>().set(smallCatalogue());
    engine.scenes().setBuildList(
        {{"MainMenu", nullptr}, {"Shop", [this](sb::Engine& e) { build(e); }}, {"ModeSelection", nullptr}});
  }

  sb::Prefs& prefs() { return engine.prefs(); }
  ShopManager& sm() { return *shop; }
  int coins() { return GlobalValue::CurrentCoinAmount(prefs()); }
  void setCoins(int c) { GlobalValue::SetCurrentCoinAmount(prefs(), c); }

  void load() { openScene("Shop"); }

  BusData& bus(int i) { return sm().busData[static_cast<std::size_t>(i)]; }
  // Dereferences without a check, which holds because build() adds this component to each bus.
  VehicleCustomization& wheelsOf(int i) { return *bus(i).player->getComponent<VehicleCustomization>(); }
  sb::VehicleController& vehicleOf(int i) { return *bus(i).player->getComponent<sb::VehicleController>(); }
  // Returns the texture pointer itself, so comparing it with paint(i, p) tells whether that very
  // paint is on the body, even though all paints are the same red.
  std::shared_ptr<sb::Texture> shownPaint(int i) { return bus(i).MeshRend->material()->getTexture("_MainTex"); }
  std::shared_ptr<sb::Texture> paint(int i, int p) { return bus(i).busTextures[static_cast<std::size_t>(p)].tex; }
  // Calls the button's handlers directly instead of simulating a press on screen.
  void click(const sb::Ref<sb::Object>& button) { button->getComponent<sb::Button>()->onClick.invoke(); }

 private:
  // An empty object for controls of which the garage needs no more than an object to show, hide or
  // parent to.
  static sb::Object& marker(sb::Engine& e, const std::string& name, bool on = true) {
    return sb::build::object(e, name).active(on).object();
  }
  static sb::Text& text(sb::Engine& e, const std::string& name) {
    return sb::build::object(e, name).add<sb::Text>();
  }
  // Each call builds its own Price and Owned labels and links them in that button's ButtonRef, so
  // one item's text does not change another's.
  static sb::Prefab itemButton() {
    return [](sb::Engine& e) -> sb::Object& {
      auto o = sb::build::object(e, "Item");
      o.add<sb::Image>();
      o.add<sb::Button>();
      auto& ref = o.add<ButtonRef>();
      ref.busPriceInCoins = &o.child("Price").add<sb::Text>();
      ref.busOwnedTxt = &o.child("Owned").add<sb::Text>();
      return o.object();
    };
  }

  void build(sb::Engine& e) {
    auto holder = sb::build::object(e, "Garage");
    auto& m = holder.add<ShopManager>();
    shop = &m;
    for (int i = 0; i < 3; ++i) {
      // The buses stand at x = 0, 20 and 40, clear of each other.
      sb::VehicleController& v = sb::buildBus(e, {static_cast<float>(i) * 20, 0, 0});
      // A kinematic body is not moved by gravity, so the buses stay where they were placed without
      // any ground.
      v.object().getComponent<sb::Rigidbody>()->setIsKinematic(true);
      auto& vc = v.object().addComponent<VehicleCustomization>();
      for (sb::VehicleWheel& w : sb::VehicleWheels(v)) {
        // The tyre mesh hangs below the wheel's visual, and it is the visual that goes into
        // defaultWheels. Hiding or measuring a default wheel thus takes in the mesh under it.
        auto& r = sb::build::object(e, "Tyre", w.visual.get()).add<sb::MeshRenderer>();
        r.mesh = sb::Mesh::primitive(sb::PrimitiveType::Sphere);
        vc.defaultWheels.push_back(w.visual);
      }
      BusData d;
      d.busId = "B" + std::to_string(i);
      d.player = &v.object();
      d.animationCamere = &marker(e, "Rig" + std::to_string(i));
      d.price = kBusPrice[i];
      d.isOwned = i == 0;
      d.MeshRend = &sb::build::object(e, "Body", &v.object()).add<sb::MeshRenderer>();
      // With the default counts, buses 0 and 1 get three paints and bus 2 just its free one.
      for (int p = 0; p < paints[i]; ++p) {
        BusTextures t;
        // Bus first, then paint: the third paint of bus 1 is B1T2.
        t.texId = "B" + std::to_string(i) + "T" + std::to_string(p);
        t.tex = sb::Texture::solid("Paint" + std::to_string(i) + std::to_string(p), sb::Color::red());
        t.price = p == 0 ? 0 : kPaintPrice;
        t.isTextureUnlocked = p == 0;
        d.busTextures.push_back(t);
      }
      // Stores a copy, so every field of d has to be set before this point.
      m.busData.push_back(d);
    }
    m.buyBtn = &marker(e, "Buy");
    m.playBtn = &marker(e, "Play");
    m.customizationBtn = &marker(e, "Customize");
    m.iconLock = &marker(e, "Lock");
    m.priceTag = &marker(e, "PriceTag");
    m.textureBuyBtn = &marker(e, "TextureBuy");
    m.texturePriceTag = &marker(e, "TexturePriceTag");
    m.wheelBuyBtn = &marker(e, "WheelBuy");
    m.wheelPriceTag = &marker(e, "WheelPriceTag");
    m.priceTxt = &text(e, "PriceTxt");
    m.texturePriceTxt = &text(e, "TexturePriceTxt");
    m.wheelPriceTxt = &text(e, "WheelPriceTxt");
    m.coinsText = &text(e, "Coins");
    m.cashText = &text(e, "Cash");
    // As many buttons as the longest paint list; with the default counts, bus 2 leaves two of them
    // without a paint.
    m.numberOfTexBtn = 3;
    // Matches the three entries of smallCatalogue(), own wheels included.
    m.numberOfWheelBtn = 3;
    m.instenTexBtn = itemButton();
    m.instenWheelBtn = itemButton();
    m.instenTexBtnPos = &marker(e, "TexButtons");
    m.instenWheelBtnPos = &marker(e, "WheelButtons");
    // Starts hidden, unlike the other markers here, so a test that sees it shown knows the garage
    // opened it.
    m.dontHaveEnoughMoney = &marker(e, "NotEnough", false);
    m.buyConformationPanelWheels = &marker(e, "WheelConfirm");
    // Comes last so that a test can override any value set above. It runs again each time the
    // scene is built.
    if (configure) configure(m);
  }
};

}  // namespace garage_test
