// The garage's texture and wheel panels: their buttons, previews and purchases.
#include <string>

#include "garage/button_ref.h"
#include "garage/shop_manager.h"
#include "garage/vehicle_customization.h"
#include "garage/wheel_catalogue.h"
#include "platform/render/renderer.h"
#include "platform/render/resources.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "state/global_value.h"

namespace {
void setShown(const sb::Ref<sb::Object>& o, bool on) {
  if (sb::Object* p = o.get()) p->setActive(on);
}
void setText(const sb::Ref<sb::Text>& t, std::string text) {
  if (sb::Text* label = t.get()) label->text = std::move(text);
}
// The image refers to its sprite by name, so the sprite has to be registered with the resources
// first. When the name is already registered that entry is kept, so different pictures need
// different names.
void showSprite(sb::Engine& engine, sb::Object& button, const std::shared_ptr<sb::Sprite>& sprite) {
  sb::Image* image = button.getComponent<sb::Image>();
  if (!image || !sprite) return;
  auto& resources = engine.service<sb::Resources>();
  if (!resources.hasSprite(sprite->name)) resources.addSprite(sprite);
  image->sprite = sprite->name;
}
// Accepts null because listAt returns it when the panel's buttons are gone; the purchase then goes
// on without relabelling anything.
void markOwned(sb::Object* button, const char* ownedText) {
  ButtonRef* ref = button ? button->getComponent<ButtonRef>() : nullptr;
  if (!ref) return;
  setText(ref->busOwnedTxt, ownedText);
  setText(ref->busPriceInCoins, "");
}
// Gives null for an index outside the list, and also when the button at that index no longer
// exists.
sb::Object* listAt(const std::vector<sb::Ref<sb::Object>>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)].get() : nullptr;
}
/// The buttons a panel can hold: as many as asked for, but no more than there are items.
int buttonCount(int asked, std::size_t items) { return std::max(0, std::min(asked, static_cast<int>(items))); }
}  // namespace

BusTextures* ShopManager::textureOf(int index) {
  BusData* bus = currentBus();
  if (!bus || index < 0 || index >= static_cast<int>(bus->busTextures.size())) return nullptr;
  return &bus->busTextures[static_cast<std::size_t>(index)];
}

// Changes only what is displayed: neither textureIndex nor the stored choice is touched, so it
// serves previews as well as restoring a look.
void ShopManager::showTexture(int index) {
  BusData* bus = currentBus();
  if (!bus || bus->busTextures.empty()) return;
  // textureIndex outlives the bus it was chosen on: a bus with fewer paints shows its first.
  BusTextures* t = textureOf(index);
  // Index 4 on a bus with three paints shows paint 0. The early return above guarantees that
  // front() exists.
  if (!t) t = &bus->busTextures.front();
  if (sb::MeshRenderer* body = bus->MeshRend.get()) body->material()->setTexture(bus->clrProp, t->tex);
}

void ShopManager::refreshTextureControls(bool storeSelection) {
  BusTextures* t = textureOf(textureIndex);
  // Ownership comes from the stored key, not from isTextureUnlocked, so a purchase counts at once.
  // A missing paint is treated as owned, which hides the buy button and price for an index the bus
  // doesn't have.
  const bool owned = !t || engine().prefs().getInt(t->texId, 0) == 1;
  setShown(textureBuyBtn, !owned);
  setShown(texturePriceTag, !owned);
  if (!t) return;
  if (owned) {
    // Reached with storeSelection set only through IsTextureUnlocked, so an unowned paint under
    // preview never becomes the stored choice here.
    if (storeSelection) engine().prefs().setInt("@Texture", textureIndex);
  } else {
    setText(texturePriceTxt, std::to_string(t->price));
  }
}

// Fills the panel with one button per paint. Buttons are appended, so Reset() has to empty the
// list between two openings; otherwise entry x would no longer be the button of paint x, which the
// purchase code relies on.
void ShopManager::OnClickTexBtn() {
  BusData* bus = currentBus();
  sb::Object* parent = instenTexBtnPos.get();
  if (!bus || !parent || !instenTexBtn) return;
  // Asking for 10 buttons on a bus with 4 paints gives 4, and a negative number gives 0, so the
  // index in the loop stays within busTextures.
  const int count = buttonCount(numberOfTexBtn, bus->busTextures.size());
  for (int x = 0; x < count; ++x) {
    BusTextures& t = bus->busTextures[static_cast<std::size_t>(x)];
    sb::Object& btn = engine().instantiate(instenTexBtn, parent);
    btn.setName(std::to_string(x));
    showSprite(engine(), btn, t.texBtnImage);
    textureBtnLst.emplace_back(btn);
    // The paint's index travels with the binding and arrives as the argument of UpdateBusTexture.
    if (auto* b = btn.getComponent<sb::Button>()) b->onClick.bind(*this, "UpdateBusTexture", x);
    ButtonRef* ref = btn.getComponent<ButtonRef>();
    if (engine().prefs().getInt(t.texId, 0) == 1) {
      t.isTextureUnlocked = true;
      markOwned(&btn, "Owned");
    } else if (ref) {
      setText(ref->busPriceInCoins, std::to_string(t.price));
    }
    checkTexture();
  }
}

void ShopManager::checkTexture() { refreshTextureControls(false); }

void ShopManager::IsTextureUnlocked() { refreshTextureControls(true); }

void ShopManager::UpdateBusTexture(int textureIndx) {
  // Checked before textureIndex changes, so a bad index leaves the current preview and its
  // controls intact.
  if (!textureOf(textureIndx)) {
    log().warning("The shown bus has no paint " + std::to_string(textureIndx));
    return;
  }
  // Set before the calls below, since IsTextureUnlocked reads it to decide on the controls and on
  // storing the choice.
  textureIndex = textureIndx;
  showTexture(textureIndex);
  IsTextureUnlocked();
}

void ShopManager::BuyTextureWithCoinsFunction() {
  BusTextures* t = textureOf(textureIndex);
  if (!t) return;
  sb::Prefs& prefs = engine().prefs();
  const int coins = GlobalValue::CurrentCoinAmount(prefs);
  if (coins <= t->price) {
    setShown(dontHaveEnoughMoney, true);
    return;
  }
  GlobalValue::SetCurrentCoinAmount(prefs, coins - t->price);
  // The paint's index is also its button's place in the list, so the button changes from price to
  // owned without rebuilding the panel.
  markOwned(listAt(textureBtnLst, textureIndex), "owned");
  prefs.setInt(t->texId, 1);
  setShown(textureBuyBtn, false);
  setShown(texturePriceTag, false);
}

// Closes the paint panel: removes the generated buttons, then drops a preview that was not bought.
void ShopManager::Reset() {
  for (const sb::Ref<sb::Object>& b : textureBtnLst)
    if (sb::Object* o = b.get()) engine().destroy(*o);
  // The references would otherwise stay in the list, and the next opening would append after them.
  textureBtnLst.clear();
  IsTextureBought();
}

void ShopManager::IsTextureBought() {
  BusTextures* t = textureOf(textureIndex);
  // An owned paint stays on the bus; for an unowned or missing one paint 0 is shown instead.
  // textureIndex keeps its value either way.
  showTexture(t && engine().prefs().getInt(t->texId, 0) == 1 ? textureIndex : 0);
}

bool ShopManager::wheelOwned(int index) const {
  auto catalogue = WheelCatalogue::Get(engine());
  const ChangableWheels* set = catalogue ? catalogue->at(index) : nullptr;
  return set && engine().prefs().getInt(set->PrefKey, 0) == 1;
}

// Builds the wheel buttons for the bus in view; without a customization component on that bus
// there is nothing for them to act on. As with paints, the list must be empty beforehand so that
// entry x is set x.
void ShopManager::OnClickWheelBtn() {
  auto catalogue = WheelCatalogue::Get(engine());
  sb::Object* parent = instenWheelBtnPos.get();
  VehicleCustomization* v = vc.get();
  if (!catalogue || !parent || !instenWheelBtn || !v) return;
  const int count = buttonCount(numberOfWheelBtn, catalogue->wheels.size());
  for (int x = 0; x < count; ++x) {
    const ChangableWheels& set = catalogue->wheels[static_cast<std::size_t>(x)];
    sb::Object& btn = engine().instantiate(instenWheelBtn, parent);
    btn.setName(std::to_string(x));
    showSprite(engine(), btn, set.icon);
    WheelBtnLst.emplace_back(btn);
    // Bound to the customization component of this bus, not to the shop. After browsing to another
    // bus, buttons built earlier still act on the old one, so they must be removed with
    // ResetWheels() and built again.
    if (auto* b = btn.getComponent<sb::Button>()) b->onClick.bind(*v, "UpdateWheels", x);
    if (engine().prefs().getInt(set.PrefKey, 0) == 1)
      markOwned(&btn, "Owned");
    else if (ButtonRef* ref = btn.getComponent<ButtonRef>())
      setText(ref->busPriceInCoins, std::to_string(set.price));
  }
}

// Works on the set that is currently fitted, so it has to run after currentWheelIndex has changed.
// An owned set is stored as the choice; for any other set the buy button and price appear.
void ShopManager::IsTyerUnlocked() {
  VehicleCustomization* v = vc.get();
  if (!v) return;
  auto catalogue = WheelCatalogue::Get(engine());
  const ChangableWheels* set = catalogue ? catalogue->at(v->currentWheelIndex) : nullptr;
  // No set at this index hides the controls as an owned one does, but nothing is stored for it.
  if (!set || wheelOwned(v->currentWheelIndex)) {
    setShown(wheelBuyBtn, false);
    setShown(wheelPriceTag, false);
    if (set) engine().prefs().setInt("@Wheel", v->currentWheelIndex);
    return;
  }
  setShown(wheelBuyBtn, true);
  setShown(wheelPriceTag, true);
  setText(wheelPriceTxt, std::to_string(set->price));
}

void ShopManager::BuyWheelWithCoinsFunction() {
  VehicleCustomization* v = vc.get();
  auto catalogue = WheelCatalogue::Get(engine());
  const ChangableWheels* set = v && catalogue ? catalogue->at(v->currentWheelIndex) : nullptr;
  if (!set) return;
  sb::Prefs& prefs = engine().prefs();
  const int coins = GlobalValue::CurrentCoinAmount(prefs);
  // A balance equal to the price is enough: 500 coins for a set costing 500 leaves 0.
  if (coins < set->price) {
    setShown(dontHaveEnoughMoney, true);
    return;
  }
  GlobalValue::SetCurrentCoinAmount(prefs, coins - set->price);
  markOwned(listAt(WheelBtnLst, v->currentWheelIndex), "Owned");
  prefs.setInt(set->PrefKey, 1);
  setShown(buyConformationPanelWheels, false);
  // Hides the buy controls and makes the new set the stored choice, so the customer needn't select
  // it again after paying.
  TyerUnlocked();
}

void ShopManager::TyerUnlocked() {
  setShown(wheelBuyBtn, false);
  setShown(wheelPriceTag, false);
  if (VehicleCustomization* v = vc.get()) engine().prefs().setInt("@Wheel", v->currentWheelIndex);
}

// Closes the wheel panel in the same order as Reset(): buttons first, then the list, then the
// fitted wheels are checked.
void ShopManager::ResetWheels() {
  for (const sb::Ref<sb::Object>& b : WheelBtnLst)
    if (sb::Object* o = b.get()) engine().destroy(*o);
  WheelBtnLst.clear();
  IsWheelBought();
}

void ShopManager::IsWheelBought() {
  VehicleCustomization* v = vc.get();
  if (!v) return;
  // Keeps an owned set and replaces an unowned preview with set 0, which start() marks as owned
  // whenever the catalogue has wheels.
  v->UpdateWheels(wheelOwned(v->currentWheelIndex) ? v->currentWheelIndex : 0);
}
