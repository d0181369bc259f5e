// The vehicle showroom's rules: first run, browsing, buying with either currency, paint and its keys.
#include "garage/in_app_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "driving/props/can_conrtoller.h"
#include "driving/props/v_rotate_object.h"
#include "platform/core/builder.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/sdk/wallet.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "support/bare_screen.h"

namespace {

// Builds a showroom with three vehicles and checks what its manager does to the wallet, the prefs,
// the vehicles' materials and the panels. load() opens the scene, whose builder fills in the
// InAppManager and points `shop` at it, so it has to come before sm() or car(). The prefs and the
// wallet belong to the engine and outlive a scene reload, while the materials and panels are built
// anew; the tests of later visits rest on that difference.
constexpr int kCoins[] = {0, 1000, 2500};
// Shares its index with kCoins: vehicle 2 costs 2500 coins or 60 cash.
constexpr int kCash[] = {0, 20, 60};
// A stored colour is four floats, each keyed by the vehicle index and one of these names, such as
// 0color_r. The order has to match the r, g, b, a order in which stored() builds its colour.
constexpr const char* kChannels[] = {"color_r", "color_g", "color_b", "color_a"};

/// Three vehicles on one turntable, every panel and label the showroom drives, and scenes to leave for.
struct Showroom : sb::test::BareScreen {
  sb::Ref<InAppManager> shop;

  Showroom() {
    engine.scenes().setBuildList({{"MainMenu", nullptr},
                                  {"Showroom", [this](sb::Engine& e) { build(e); }},
                                  {"LevelSelection", nullptr},
                                  {"Customization", nullptr}});
  }
  void load() { openScene("Showroom"); }
  InAppManager& sm() { return *shop; }
  CarsInfo& car(int i) { return sm().Obj[static_cast<std::size_t>(i)]; }
  sb::Prefs& prefs() { return engine.prefs(); }
  sb::Wallet& wallet() { return engine.service<sb::Wallet>(); }
  sb::Color stored(int i) {
    float v[4];
    // A missing channel reads as -1, a value no colour in these tests has, so a channel that was
    // not stored fails the comparison.
    for (int k = 0; k < 4; ++k) v[k] = prefs().getFloat(std::to_string(i) + kChannels[k], -1);
    return {v[0], v[1], v[2], v[3]};
  }
  /// Paints vehicle `i` as the picker does, and buys the colour.
  void buyColour(sb::Color c) {
    // Opens the paint panel first, as a player would. The colour is then written straight to the
    // material, and select_color() charges for it and stores it.
    sm().color_panel_and_other_things();
    car(sm().index).Vehicle_material->color = c;
    sm().select_color();
  }

 private:
  static sb::Object& marker(sb::Engine& e, const std::string& name, bool on = true) {
    return sb::build::object(e, name).active(on).object();
  }
  static sb::Text& text(sb::Engine& e, const std::string& name, const std::string& shows = "") {
    auto& t = sb::build::object(e, name).add<sb::Text>();
    t.text = shows;
    return t;
  }
  void build(sb::Engine& e) {
    auto holder = sb::build::object(e, "Shop");
    auto& m = holder.add<InAppManager>();
    shop = &m;
    auto table = sb::build::object(e, "Turntable");
    // The vehicles are parented to this object, so the slider test finds the rotation component
    // through a vehicle's parent.
    table.add<vRotateObject>();
    for (int i = 0; i < 3; ++i) {
      CarsInfo c;
      c.Vehicles = &marker(e, "Vehicle" + std::to_string(i), i == 0);
      c.Vehicles->setParent(&table.object());
      c.Coin_Price = kCoins[i];
      c.Cash_Price = kCash[i];
      // One material for each vehicle, so that painting one leaves the others as they are.
      c.Vehicle_material = std::make_shared<sb::Material>("Paint" + std::to_string(i));
      // Starts red so that the white seen after the first run, or a bought colour after a reload,
      // must have been applied by the showroom.
      c.Vehicle_material->color = sb::Color::red();
      c.Custom_MainTexture = sb::Texture::solid("Main", sb::Color::gray());
      c.Custom_PaintTexture = sb::Texture::solid("Mask", sb::Color::white());
      // The three stats grow by different steps, 0.1, 0.2 and 0.3, so a bar that shows the wrong
      // stat or the wrong vehicle gives a different number.
      c.Speed = 0.1f * static_cast<float>(i + 1);
      c.BrakeTorque = 0.2f * static_cast<float>(i + 1);
      c.Sensitivity = 0.3f * static_cast<float>(i + 1);
      m.Obj.push_back(c);
    }
    // The order counts: the browsing test expects speed at position 0, braking at 1 and handling
    // at 2.
    for (const char* bar : {"SpeedBar", "BrakeBar", "HandlingBar"})
      m.ImageUpgradePanelValue.emplace_back(sb::build::object(e, bar).add<sb::Image>());
    m.Coin_price = &text(e, "Coin_price");
    m.Cash_price = &text(e, "Cash_price");
    m.OurCoins = &text(e, "OurCoins");
    m.Our_Cash = &text(e, "Our_Cash");
    m.WarnText = &text(e, "WarnText");
    // The one place where this scene states the price of a colour. The paint tests count on 500
    // being taken for each purchase.
    m.color_pricetext = &text(e, "color_pricetext", "500");
    m.color_coinsText = &text(e, "color_coinsText");
    m.Lock = &marker(e, "Lock");
    m.SelectBtn = &marker(e, "SelectBtn");
    m.Buybtn = &marker(e, "Buybtn");
    m.BtnUpgrade = &sb::build::object(e, "BtnUpgrade").add<sb::Button>();
    m.Cash_buy_btn = &marker(e, "Cash_buy_btn");
    m.WarnPanel = &marker(e, "WarnPanel", false);
    m.customization = &marker(e, "customization", false);
    m.characters = &marker(e, "characters", false);
    m.vehicles = &marker(e, "vehicles");
    m.InappPanel = &marker(e, "InappPanel");
    m.InnerInap = &marker(e, "InnerInap");
    m.Tutorial = &marker(e, "Tutorial", false);
    m.Paint_button = &marker(e, "Paint_button");
    m.colorPanel = &marker(e, "colorPanel", false);
    m.buysuccess = &marker(e, "buysuccess", false);
    for (auto* s : {&m.MetallicSlider, &m.GlossinesSLider, &m.RotateSlider})
      *s = &sb::build::object(e, "Slider").add<sb::Slider>();
    // The range has to include the 40 that the slider test sets.
    m.RotateSlider->minValue = -90;
    m.RotateSlider->maxValue = 90;
    auto cam = sb::build::object(e, "Main Camera");
    m.MainCamera = &cam.add<sb::Camera>();
    // The camera's own controller follows the turntable. The paint panel disables it while open,
    // and closing the panel enables it again.
    cam.add<CanConrtoller>().target = &table.object();
    // Three viewpoints at different positions, so that a camera that ends at the wrong one is
    // noticed.
    m.campos = &sb::build::object(e, "campos").at({0, 4, -12}).object();
    m.InapToCustomPos = &sb::build::object(e, "InapToCustomPos").at({-5, 3, -8}).object();
    m.colorcampos = &sb::build::object(e, "colorcampos").at({3, 2, -9}).object();
  }
};

TEST_F(Showroom, FirstRunOwnsVehicleZeroStoresWhiteAndPaintsEveryVehiclePlain) {
  load();
  EXPECT_EQ(prefs().getInt("FTINAPP"), 1);
  EXPECT_EQ(prefs().getInt("CarPurchase0"), 1);
  EXPECT_TRUE(prefs().hasKey("ActivePlayer"));
  EXPECT_TRUE(shown(sm().Tutorial));
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(car(i).isunlock, i == 0);
    // White is stored for all three vehicles, including the two not yet owned.
    EXPECT_EQ(stored(i), sb::Color::white());
    EXPECT_EQ(car(i).Vehicle_material->color, sb::Color::white());
    EXPECT_EQ(car(i).Vehicle_material->shader, sm().ShaderDiffuse);
  }
  EXPECT_FALSE(shown(sm().Lock));
  EXPECT_EQ(sm().Coin_price->text, "Free");
  EXPECT_TRUE(shown(sm().SelectBtn));

  sm().Tutorial_End();
  EXPECT_FALSE(shown(sm().Tutorial));
  EXPECT_EQ(prefs().getInt("FirstimeShop"), 1);
  // Builds the scene again with the prefs kept, so sm() and car() now refer to new objects and the
  // second visit is no longer a first run.
  engine.scenes().reloadActiveScene();
  frames(2);
  EXPECT_FALSE(shown(sm().Tutorial)) << "the tutorial is over for good";
  EXPECT_EQ(stored(0), sb::Color::white()) << "a later visit writes nothing again";
}

TEST_F(Showroom, BrowsingWrapsShowsOneVehicleAndItsBarsAndLock) {
  load();
  // Wraps from vehicle 0 to the last one.
  sm().PreviouCar();
  EXPECT_EQ(sm().index, 2);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(car(i).Vehicles->activeSelf(), i == 2) << i;
  // Vehicle 2 has 0.1 * 3 = 0.3 for speed; the next two bars follow as 0.2 * 3 and 0.3 * 3.
  EXPECT_FLOAT_EQ(sm().ImageUpgradePanelValue[0]->fillAmount, 0.3f);
  EXPECT_FLOAT_EQ(sm().ImageUpgradePanelValue[1]->fillAmount, 0.6f);
  EXPECT_FLOAT_EQ(sm().ImageUpgradePanelValue[2]->fillAmount, 0.9f);
  EXPECT_TRUE(shown(sm().Lock));
  EXPECT_EQ(sm().Coin_price->text, "2500");
  EXPECT_EQ(sm().Cash_price->text, "60");
  EXPECT_FALSE(shown(sm().SelectBtn));
  EXPECT_FALSE(shown(sm().Paint_button));
  sm().NextCar();
  EXPECT_EQ(sm().index, 0);
  EXPECT_TRUE(car(0).Vehicles->activeSelf());
  EXPECT_FALSE(car(2).Vehicles->activeSelf());
}

TEST_F(Showroom, AThumbnailWithoutAVehicleIndexChangesNothing) {
  load();
  // One label past the last vehicle, one below zero, and two that are not numbers.
  for (const char* label : {"7", "-1", "two", ""}) {
    SCOPED_TRACE(label);
    auto thumb = sb::build::object(engine, "Thumb");
    // A thumbnail names its vehicle by the text of a child called Index.
    thumb.child("Index").add<sb::Text>().text = label;
    sm().Slider_buttons(&thumb.object());
    EXPECT_EQ(sm().index, 0);
    EXPECT_TRUE(car(0).Vehicles->activeSelf());
  }
  sm().Slider_buttons(nullptr);
  EXPECT_EQ(sm().index, 0);
  // A valid label does switch the vehicle, which shows that the cases above were ignored on
  // purpose and not because the handler does nothing.
  auto thumb = sb::build::object(engine, "Thumb");
  thumb.child("Index").add<sb::Text>().text = "1";
  sm().Slider_buttons(&thumb.object());
  EXPECT_EQ(sm().index, 1);
  EXPECT_TRUE(car(1).Vehicles->activeSelf());
  EXPECT_FALSE(car(0).Vehicles->activeSelf());
}

TEST_F(Showroom, BuyingWithEitherCurrency) {
  struct Case {
    const char* name;
    const char* currency;
    int balance;
    bool bought;
    // True where the purchase went through and some of the paying currency is left: 1600 - 1000 =
    // 600 coins or 25 - 20 = 5 cash. An exact payment leaves 0 and the button cannot be pressed.
    bool upgradePressable;
  };
  // Vehicle 1 costs 1000 coins or 20 cash.
  const Case cases[] = {
      {"coins equal to the price", "coins", 1000, true, false},
      {"coins above the price", "coins", 1600, true, true},
      {"coins one short", "coins", 999, false, false},
      {"cash equal to the price", "cash", 20, true, false},
      {"cash above the price", "cash", 25, true, true},
      {"cash one short", "cash", 19, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Forgets the vehicle bought by an earlier case and makes the coming load a first run again.
    // It has to precede load(), which reads the ownership.
    prefs().deleteAll();
    // Both currencies are emptied before one is filled, so a purchase that draws on the wrong one
    // fails.
    wallet().setFunds("coins", 0);
    wallet().setFunds("cash", 0);
    wallet().setFunds(c.currency, c.balance);
    load();
    sm().NextCar();
    frames(1);
    const bool coins = std::string(c.currency) == "coins";
    coins ? sm().Buy() : sm().Cash_Buy();
    const int price = coins ? kCoins[1] : kCash[1];
    EXPECT_EQ(wallet().getFunds(c.currency), c.bought ? c.balance - price : c.balance);
    EXPECT_EQ(prefs().getInt("CarPurchase1"), c.bought ? 1 : 0);
    EXPECT_EQ(car(1).isunlock, c.bought);
    EXPECT_EQ(shown(sm().WarnPanel), !c.bought);
    EXPECT_EQ(shown(sm().Lock), !c.bought);
    EXPECT_EQ(shown(sm().SelectBtn), c.bought);
    EXPECT_EQ(shown(sm().Buybtn), !c.bought);
    EXPECT_EQ(sm().BtnUpgrade->interactable, c.upgradePressable);
    if (c.bought) {
      EXPECT_EQ(sm().Coin_price->text, "Unlocked");
      EXPECT_FALSE(shown(sm().Cash_buy_btn));
    } else {
      // The warning names the currency that fell short, spelled like the wallet's key.
      EXPECT_EQ(sm().WarnText->text, std::string("You don't have enough ") + c.currency);
      EXPECT_EQ(sm().Coin_price->text, std::to_string(kCoins[1]));
    }
  }
}

TEST_F(Showroom, UnlockAllOwnsEveryVehicle) {
  load();
  sm().unlock_all_cars();
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(car(i).isunlock);
    EXPECT_EQ(prefs().getInt("CarPurchase" + std::to_string(i)), 1);
  }
  // Unlocking does not move the player away from the vehicle being viewed.
  EXPECT_EQ(sm().index, 0);
}

TEST_F(Showroom, ABoughtColourIsStoredAndComesBackOnTheNextVisit) {
  wallet().setFunds("coins", 1200);
  load();
  // The shader has to be chosen before the purchase, because buying stores the colour and the
  // chosen shader together.
  sm().CustomShader();
  const sb::Color teal{0.1f, 0.6f, 0.55f, 1};
  buyColour(teal);
  EXPECT_TRUE(shown(sm().buysuccess));
  // 1200 - 500 = 700.
  EXPECT_EQ(wallet().getFunds("coins"), 700);
  EXPECT_EQ(sm().color_coinsText->text, "700");
  // 2 is the stored number of the custom shader; the reload below turns it back into ShaderCustom.
  EXPECT_EQ(prefs().getInt("Shader0"), 2);
  EXPECT_EQ(stored(0), teal);

  // The rebuilt material starts red, so the teal found afterwards can come only from the prefs.
  engine.scenes().reloadActiveScene();
  frames(2);
  EXPECT_EQ(car(0).Vehicle_material->color, teal);
  EXPECT_EQ(car(0).Vehicle_material->shader, sm().ShaderCustom);
  // The custom shader also needs the vehicle's paint mask, which has to be set again on the new
  // material.
  EXPECT_EQ(car(0).Vehicle_material->getTexture("_PaintMask"), car(0).Custom_PaintTexture);
}

TEST_F(Showroom, BuyingAColourTwiceWithoutChoosingAShaderStoresZero) {
  wallet().setFunds("coins", 2000);
  load();
  sm().CustomShader();
  buyColour(sb::Color::blue());
  EXPECT_EQ(prefs().getInt("Shader0"), 2);
  // CustomShader() is not called again here. A purchase uses up the choice, so this one stores 0
  // over the 2.
  buyColour(sb::Color::green());
  EXPECT_EQ(prefs().getInt("Shader0"), 0);
  // Both purchases are charged: 2000 - 2 * 500 = 1000.
  EXPECT_EQ(wallet().getFunds("coins"), 1000);
  // Closing the panel applies the stored paint again, and a stored 0 means the plain shader.
  sm().color_to_inapp();
  EXPECT_EQ(car(0).Vehicle_material->shader, sm().ShaderDiffuse) << "plain paint after the second purchase";
}

TEST_F(Showroom, AColourTooDearShowsTheWarningAndStoresNothing) {
  // One coin short of the price of 500.
  wallet().setFunds("coins", 499);
  load();
  buyColour(sb::Color::blue());
  EXPECT_TRUE(shown(sm().WarnPanel));
  EXPECT_FALSE(shown(sm().buysuccess));
  EXPECT_EQ(wallet().getFunds("coins"), 499);
  EXPECT_EQ(stored(0), sb::Color::white());
  // The first run stores colours but no shader, so the key is absent until a colour is bought.
  EXPECT_FALSE(prefs().hasKey("Shader0"));
}

TEST_F(Showroom, ClosingThePaintPanelDropsAColourNotBought) {
  wallet().setFunds("coins", 600);
  load();
  // Makes blue the stored colour and leaves 100 coins. The yellow further down is painted without
  // select_color(), so blue is what closing the panel has to bring back.
  buyColour(sb::Color::blue());
  sm().color_panel_and_other_things();
  EXPECT_TRUE(shown(sm().colorPanel));
  EXPECT_FALSE(shown(sm().InnerInap));
  EXPECT_FALSE(sm().MainCamera->object().getComponent<CanConrtoller>()->enabled());
  car(0).Vehicle_material->color = sb::Color::yellow();
  sm().CustomShader();
  sm().color_to_inapp();
  EXPECT_EQ(car(0).Vehicle_material->color, sb::Color::blue());
  EXPECT_EQ(car(0).Vehicle_material->shader, sm().ShaderDiffuse) << "the shader tried goes too";
  EXPECT_EQ(stored(0), sb::Color::blue());
  EXPECT_FALSE(shown(sm().colorPanel));
  EXPECT_TRUE(shown(sm().InnerInap)) << "the vehicle screen's controls come back";
  EXPECT_TRUE(sm().MainCamera->object().getComponent<CanConrtoller>()->enabled());
  EXPECT_FLOAT_EQ(sm().MainCamera->fieldOfView, 60);
}

TEST_F(Showroom, SlidersSetTheCoatAndTheTurntable) {
  load();
  // Sets the slider without firing its change event, which is why each handler is called by hand
  // on the next line.
  sm().MetallicSlider->setValueWithoutNotify(0.8f);
  sm().Metalicity();
  sm().GlossinesSLider->setValueWithoutNotify(0.3f);
  sm().Glossiness();
  sm().RotateSlider->setValueWithoutNotify(40);
  sm().rotate_slider();
  EXPECT_FLOAT_EQ(car(0).Vehicle_material->getFloat("_Metallic"), 0.8f);
  EXPECT_FLOAT_EQ(car(0).Vehicle_material->getFloat("_Glossiness"), 0.3f);
  auto* table = car(0).Vehicles->parent()->getComponent<vRotateObject>();
  EXPECT_FLOAT_EQ(table->rotationSpeed.y, 40);
  // The slider's speed lasts only while the panel is open; closing it puts the turntable back to
  // its normal speed.
  sm().color_to_inapp();
  EXPECT_FLOAT_EQ(table->rotationSpeed.y, InAppManager::kTurntableSpeed);
  // Goes to the plain shader and back. The material keeps its metallic value meanwhile, and the
  // slider is set from it again.
  sm().DiffuseShader();
  sm().CustomShader();
  EXPECT_FLOAT_EQ(sm().MetallicSlider->value(), 0.8f) << "the custom coat reads the sliders back from the material";
}

TEST_F(Showroom, SelectOpensTheDriverPanelsAndMovesTheCamera) {
  load();
  sm().NextCar();
  sm().SelectUnlock();
  EXPECT_EQ(prefs().getInt("CurrentVehicleIndex"), 1);
  EXPECT_TRUE(shown(sm().customization));
  EXPECT_TRUE(shown(sm().characters));
  EXPECT_FALSE(shown(sm().InappPanel));
  EXPECT_FALSE(shown(sm().vehicles));
  // The camera travels over several frames, so it gets 100 of them before it must be within 0.001
  // of its target.
  frames(100);
  EXPECT_LT(sb::distance(sm().MainCamera->object().transform().position(), sm().InapToCustomPos->transform().position()),
            1e-3f);
}

TEST_F(Showroom, TheWaysOut) {
  struct Case {
    const char* op;
    std::string arg;
    const char* scene;
  };
  // The operations are called by name, and Mode_Selection is the one that takes an argument, the
  // mode to store.
  const Case cases[] = {{"Mode_Selection", "City_Night", "LevelSelection"},
                        {"Character_scene_call", "", "Customization"},
                        {"Back", "", "MainMenu"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op);
    // The previous case has left for another scene, so the showroom is opened anew for each way
    // out.
    load();
    if (c.arg.empty())
      sm().call(c.op);
    else
      sm().call(c.op, c.arg);
    frames(1);
    EXPECT_EQ(engine.scenes().activeScene()->name(), c.scene);
  }
  // Written by the first case and checked after the last, so the later visits must leave the
  // chosen mode alone.
  EXPECT_EQ(prefs().getString("Mode"), "City_Night");
  EXPECT_EQ(prefs().getInt("SelectedMode"), 1) << "the level list shows the mode chosen";
}

}  // namespace
