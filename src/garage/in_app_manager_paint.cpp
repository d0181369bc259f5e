// The showroom's paint panel: shaders, metallic and gloss, the turntable's speed, and buying a colour.
#include <charconv>
#include <string>

#include "driving/props/v_rotate_object.h"
#include "garage/in_app_manager.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/sdk/wallet.h"
#include "platform/store/prefs.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace {

// Each follows the vehicle's number, so vehicle 2 keeps its red under "2color_r". The order must
// match r, g, b, a in both functions below, and On_Start tests the color_r key to see whether a
// colour was stored.
constexpr const char* kChannels[] = {"color_r", "color_g", "color_b", "color_a"};

void setShown(const sb::Ref<sb::Object>& o, bool on) {
  if (sb::Object* p = o.get()) p->setActive(on);
}
/// The whole number a label shows; `fallback` when it shows none.
int shownNumber(const sb::Ref<sb::Text>& t, int fallback) {
  const sb::Text* label = t.get();
  if (!label) return fallback;
  int n = 0;
  const std::string& s = label->text;
  // Text after the digits is ignored: "250 coins" gives 250, while "Free" has no leading number
  // and gives the fallback.
  return std::from_chars(s.data(), s.data() + s.size(), n).ec == std::errc{} ? n : fallback;
}

}  // namespace

void InAppManager::storeColour(int i, sb::Color c) {
  sb::Prefs& prefs = engine().prefs();
  const float v[4] = {c.r, c.g, c.b, c.a};
  for (int k = 0; k < 4; ++k) prefs.setFloat(std::to_string(i) + kChannels[k], v[k]);
}

// Does not check that the keys exist; On_Start asks for color_r before calling it.
sb::Color InAppManager::storedColour(int i) const {
  const sb::Prefs& prefs = engine().prefs();
  float v[4];
  for (int k = 0; k < 4; ++k) v[k] = prefs.getFloat(std::to_string(i) + kChannels[k]);
  return {v[0], v[1], v[2], v[3]};
}

// Changes the material and shadertype only. The choice reaches the prefs when select_color stores
// shadertype.
void InAppManager::DiffuseShader() {
  shadertype = 1;
  if (CarsInfo* car = current(); car && car->Vehicle_material) car->Vehicle_material->shader = ShaderDiffuse;
}

void InAppManager::CustomShader() {
  shadertype = 2;
  CarsInfo* car = current();
  if (!car || !car->Vehicle_material) return;
  sb::Material& m = *car->Vehicle_material;
  m.shader = ShaderCustom;
  m.setTexture("_MainTexture", car->Custom_MainTexture);
  m.setTexture("_PaintMask", car->Custom_PaintTexture);
  // The sliders take over the material's values silently; a notification could run Metalicity or
  // Glossiness and write to the material while it is only being read.
  if (sb::Slider* s = MetallicSlider.get()) s->setValueWithoutNotify(m.getFloat("_Metallic"));
  if (sb::Slider* s = GlossinesSLider.get()) s->setValueWithoutNotify(m.getFloat("_Glossiness"));
  log().info("Color Shader");
}

void InAppManager::Metalicity() {
  CarsInfo* car = current();
  if (car && car->Vehicle_material && MetallicSlider) car->Vehicle_material->setFloat("_Metallic", MetallicSlider->value());
}

void InAppManager::Glossiness() {
  CarsInfo* car = current();
  if (car && car->Vehicle_material && GlossinesSLider)
    car->Vehicle_material->setFloat("_Glossiness", GlossinesSLider->value());
}

void InAppManager::rotate_slider() {
  if (vRotateObject* table = turntable(); table && RotateSlider) table->rotationSpeed.y = RotateSlider->value();
}

void InAppManager::color_panel_and_other_things() {
  setOrbit(false);
  iscolorpanel = true;
  setShown(InnerInap, false);
  setShown(colorPanel, true);
  // Detached first, so a moving or turning parent cannot carry the camera off its path to
  // colorcampos.
  if (sb::Camera* cam = MainCamera.get()) cam->object().setParent(nullptr, true);
  moveCamera(colorcampos, true);
  // select_color takes its balance from this label, so it is filled each time the panel opens.
  if (sb::Text* t = color_coinsText.get()) t->text = std::to_string(engine().service<sb::Wallet>().getFunds("coins"));
}

void InAppManager::select_color() {
  const int coins = shownNumber(color_coinsText, engine().service<sb::Wallet>().getFunds("coins"));
  // With 300 coins and a price of 120, 180 is left; a price of 400 gives -100 and ends in the
  // warning, before any colour is kept.
  const int left = coins - shownNumber(color_pricetext, 0);
  if (left < 0) {
    setShown(WarnPanel, true);
    if (sb::Text* t = WarnText.get()) t->text = "You don't have enough coins";
    return;
  }
  CarsInfo* car = current();
  if (!car) return;
  setShown(buysuccess, true);
  // The material carries the colour being tried out. Copying it to Vehicle_colour makes it the one
  // color_to_inapp puts back.
  if (car->Vehicle_material) car->Vehicle_colour = car->Vehicle_material->color;
  if (sb::Text* t = color_coinsText.get()) t->text = std::to_string(left);
  engine().service<sb::Wallet>().setFunds("coins", left);
  // Must come before shadertype is cleared, or 0 would be stored and color_to_inapp would choose
  // the plain paint.
  engine().prefs().setInt("Shader" + std::to_string(index), shadertype);
  shadertype = 0;
  storeColour(index, car->Vehicle_colour);
}

// Leaving the panel drops whatever was tried but not bought: the shader is chosen again from the
// prefs and the body returns to Vehicle_colour.
void InAppManager::color_to_inapp() {
  if (engine().prefs().getInt("Shader" + std::to_string(index)) == 2)
    CustomShader();
  else
    DiffuseShader();
  setOrbit(true);
  iscolorpanel = false;
  setShown(InappPanel, true);
  // What the paint panel hid comes back with the vehicle screen, or no control would be left on it.
  setShown(InnerInap, true);
  setShown(colorPanel, false);
  moveCamera(campos, true);
  // Set at once rather than eased; update then eases it from 60 towards the vehicle's own fov.
  if (sb::Camera* cam = MainCamera.get()) cam->fieldOfView = 60;
  // rotate_slider may have changed the speed while the panel was open.
  if (vRotateObject* table = turntable()) table->rotationSpeed.y = kTurntableSpeed;
  if (CarsInfo* car = current(); car && car->Vehicle_material) car->Vehicle_material->color = car->Vehicle_colour;
  const auto& wallet = engine().service<sb::Wallet>();
  if (sb::Text* t = OurCoins.get()) t->text = std::to_string(wallet.getFunds("coins"));
  if (sb::Text* t = Our_Cash.get()) t->text = std::to_string(wallet.getFunds("cash"));
}
