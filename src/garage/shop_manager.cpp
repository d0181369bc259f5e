// The garage's start-up, balances, browsing and bus purchase.
#include "garage/shop_manager.h"

#include <string>

#include "garage/vehicle_customization.h"
#include "garage/wheel_catalogue.h"
#include "platform/audio/audio_source.h"
#include "platform/store/prefs.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_operations.h"
#include "state/global_value.h"

namespace {
// Tolerates an unset or expired reference, so a garage scene may leave out some of these controls.
void setShown(const sb::Ref<sb::Object>& o, bool on) {
  if (sb::Object* p = o.get()) p->setActive(on);
}
void setText(const sb::Ref<sb::Text>& t, std::string text) {
  if (sb::Text* label = t.get()) label->text = std::move(text);
}
}  // namespace

// Operations are found by these strings. OnClickTexBtn binds its generated buttons to
// "UpdateBusTexture", so that name has to change in both places together.
void ShopManager::declareOperations(sb::OperationBuilder<ShopManager>& ops) {
  ops.add("RightArrow", &ShopManager::RightArrow)
      .add("LeftArrow", &ShopManager::LeftArrow)
      .add("BuyBusWithCoinsFunction", &ShopManager::BuyBusWithCoinsFunction)
      .add("PlayBtn", &ShopManager::PlayBtn)
      .add("BackBtn", &ShopManager::BackBtn)
      .add("OnClickTexBtn", &ShopManager::OnClickTexBtn)
      .add("Reset", &ShopManager::Reset)
      .add("BuyTextureWithCoinsFunction", &ShopManager::BuyTextureWithCoinsFunction)
      .add("OnClickWheelBtn", &ShopManager::OnClickWheelBtn)
      .add("ResetWheels", &ShopManager::ResetWheels)
      .add("BuyWheelWithCoinsFunction", &ShopManager::BuyWheelWithCoinsFunction)
      .add("KillAllEngine", &ShopManager::KillAllEngine)
      .add("UpdateBusTexture", &ShopManager::UpdateBusTexture);
}

void ShopManager::awake() { instance = this; }

void ShopManager::start() {
  sb::Prefs& prefs = engine().prefs();
  // Plays at half volume until a volume has been stored.
  if (sb::AudioSource* source = music.get()) source->setVolume(prefs.getFloat("GlobleSound", 0.5f));
  // The bus's own wheels come with the bus.
  if (auto catalogue = WheelCatalogue::Get(engine()); catalogue && !catalogue->wheels.empty())
    prefs.setInt(catalogue->wheels.front().PrefKey, 1);
  // The order matters. CheckBoughtItems settles the isOwned flags that BusSelection reads to
  // choose between play and buy controls, and BusSelection sets both the current bus, whose paint
  // is applied next, and vc, which the wheel update needs.
  CheckBoughtItems();
  BusSelection();
  busTextureSelection();
  if (VehicleCustomization* v = vc.get()) v->UpdateWheels(prefs.getInt("@Wheel", 0));
}

// Both labels are rewritten from the stored balances every frame, so the purchase methods only
// change the balance and need not touch the text.
void ShopManager::update() {
  const sb::Prefs& prefs = engine().prefs();
  setText(cashText, std::to_string(GlobalValue::CurrentCashAmount(prefs)));
  setText(coinsText, std::to_string(GlobalValue::CurrentCoinAmount(prefs)));
}

// The range check covers an empty garage and a stored index that no longer fits. The pointer
// refers into busData, so it must not be kept across a change to that vector.
BusData* ShopManager::currentBus() {
  if (currentBusIndex < 0 || currentBusIndex >= static_cast<int>(busData.size())) return nullptr;
  return &busData[static_cast<std::size_t>(currentBusIndex)];
}

// Brings flags and stored keys into agreement in both directions: items flagged as owned are
// written to the preferences first, then every key stored as 1 sets its flag. Buses or paints that
// share a key therefore become owned together.
void ShopManager::CheckBoughtItems() {
  sb::Prefs& prefs = engine().prefs();
  for (BusData& bus : busData)
    if (bus.isOwned) {
      prefs.setInt(bus.busId, 1);
      // Passes false because start() runs this before BusSelection has read "@currentBus". Storing
      // here would overwrite the player's saved bus with the initial currentBusIndex.
      refreshBusControls(false);
    }
  for (BusData& bus : busData)
    for (BusTextures& t : bus.busTextures)
      if (t.isTextureUnlocked) {
        prefs.setInt(t.texId, 1);
        // False again, so that the initial textureIndex doesn't replace the saved "@Texture"
        // before busTextureSelection reads it.
        refreshTextureControls(false);
      }
  for (BusData& bus : busData)
    if (prefs.getInt(bus.busId, 0) == 1) {
      bus.isOwned = true;
      refreshBusControls(false);
    }
  for (BusData& bus : busData)
    for (BusTextures& t : bus.busTextures)
      if (prefs.getInt(t.texId, 0) == 1) {
        t.isTextureUnlocked = true;
        refreshTextureControls(false);
      }
}

void ShopManager::BusSelection() {
  currentBusIndex = engine().prefs().getInt("@currentBus", 0);
  // An empty garage also ends up here. Index 0 is then invalid too, but showBus and
  // refreshBusControls both cope with a null current bus.
  if (!currentBus()) {
    // A stored choice from a garage with more buses.
    log().warning("The stored bus " + std::to_string(currentBusIndex) + " is not in the garage; bus 0 shown");
    currentBusIndex = 0;
  }
  showBus(currentBusIndex);
  IsBusUnlock();
}

// Callers set currentBusIndex to the same index first: the loop shows objects by the argument,
// whereas vc is taken from currentBus().
void ShopManager::showBus(int index) {
  for (std::size_t i = 0; i < busData.size(); ++i) {
    const bool on = static_cast<int>(i) == index;
    setShown(busData[i].animationCamere, on);
    setShown(busData[i].player, on);
  }
  BusData* bus = currentBus();
  sb::Object* player = bus ? bus->player.get() : nullptr;
  // Replaced with every bus change, so wheel operations act on the bus in view. It becomes null
  // when that bus has no player object or no customization component.
  vc = player ? player->getComponent<VehicleCustomization>() : nullptr;
}

void ShopManager::busTextureSelection() { showTexture(engine().prefs().getInt("@Texture", 0)); }

void ShopManager::IsBusUnlock() { refreshBusControls(true); }

// An owned bus gets the play and customize controls, a locked one the buy button, lock and price.
// Only an owned bus is stored as the selection, so browsing past locked buses leaves the last
// owned choice in place.
void ShopManager::refreshBusControls(bool storeSelection) {
  BusData* bus = currentBus();
  if (!bus) return;
  setShown(playBtn, bus->isOwned);
  setShown(customizationBtn, bus->isOwned);
  setShown(buyBtn, !bus->isOwned);
  setShown(iconLock, !bus->isOwned);
  setShown(priceTag, !bus->isOwned);
  if (bus->isOwned) {
    if (storeSelection) engine().prefs().setInt("@currentBus", currentBusIndex);
  } else {
    setText(priceTxt, std::to_string(bus->price));
  }
}

void ShopManager::RightArrow() {
  if (busData.empty()) return;
  for (BusData& bus : busData) {
    setShown(bus.animationCamere, false);
    setShown(bus.player, false);
  }
  // Wraps at the end: with three buses, index 2 would become 3 and goes to 0 instead.
  currentBusIndex = currentBusIndex + 1 >= static_cast<int>(busData.size()) ? 0 : currentBusIndex + 1;
  showBus(currentBusIndex);
  IsBusUnlock();
}

void ShopManager::LeftArrow() {
  if (busData.empty()) return;
  for (BusData& bus : busData) {
    setShown(bus.animationCamere, false);
    setShown(bus.player, false);
  }
  // Wraps at the start: with three buses, index 0 would become -1 and goes to 2 instead.
  currentBusIndex = currentBusIndex - 1 < 0 ? static_cast<int>(busData.size()) - 1 : currentBusIndex - 1;
  showBus(currentBusIndex);
  IsBusUnlock();
}

void ShopManager::BuyBusWithCoinsFunction() {
  BusData* bus = currentBus();
  if (!bus) return;
  sb::Prefs& prefs = engine().prefs();
  const int coins = GlobalValue::CurrentCoinAmount(prefs);
  if (coins <= bus->price) {
    setShown(dontHaveEnoughMoney, true);
    return;
  }
  // The key makes the purchase last, while the flag is what IsBusUnlock reads, so both must be set
  // before that call. It then swaps the controls and stores the new bus as the selected one.
  GlobalValue::SetCurrentCoinAmount(prefs, coins - bus->price);
  prefs.setInt(bus->busId, 1);
  bus->isOwned = true;
  IsBusUnlock();
}

void ShopManager::PlayBtn() {
  const sb::Scene* scene = engine().scenes().activeScene();
  // Loads the scene that follows this one in build order, so the order of scenes in the build
  // decides where play leads. Without an active scene it loads scene 0.
  engine().scenes().loadScene(scene ? scene->buildIndex() + 1 : 0);
}

void ShopManager::BackBtn() { engine().scenes().loadScene("MainMenu"); }

// Goes through all buses, hidden ones included, and skips those without a player object or vehicle
// controller.
void ShopManager::KillAllEngine() {
  for (BusData& bus : busData)
    if (sb::Object* player = bus.player.get())
      if (auto* vehicle = player->getComponent<sb::VehicleController>()) sb::EngineStop(*vehicle);
}
