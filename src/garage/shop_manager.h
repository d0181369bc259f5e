// The bus garage: browsing buses on the turntable, buying buses, paints and wheels, and storing the choice.
#pragma once

#include <vector>

#include "garage/bus_data.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"

namespace sb {
class AudioSource;
class Camera;
class Text;
}  // namespace sb

class VehicleCustomization;

class ShopManager : public sb::Component {
  SB_COMPONENT(ShopManager)
  SB_OPERATIONS(ShopManager)
 public:
  // Shared by all users of the class and set in awake(); if several managers wake, the last one is
  // kept.
  static inline sb::Ref<ShopManager> instance;

  /// In browsing order.
  std::vector<BusData> busData;
  sb::Ref<sb::Object> buyBtn;
  sb::Ref<sb::Object> playBtn;
  sb::Ref<sb::Object> customizationBtn;
  sb::Ref<sb::Object> iconLock;
  sb::Ref<sb::Object> priceTag;
  // Shown together with the price tag while the chosen paint is not owned.
  sb::Ref<sb::Object> textureBuyBtn;
  sb::Ref<sb::Object> texturePriceTag;
  sb::Ref<sb::Object> wheelBuyBtn;
  sb::Ref<sb::Object> wheelPriceTag;
  sb::Ref<sb::Text> priceTxt;
  sb::Ref<sb::Text> texturePriceTxt;
  sb::Ref<sb::Text> wheelPriceTxt;
  sb::Ref<sb::Text> coinsText;
  sb::Ref<sb::Text> cashText;
  // How many paint buttons to ask for; the panel makes no more than the bus has paints.
  int numberOfTexBtn = 0;
  int numberOfWheelBtn = 0;
  /// Button templates: each builds a button with an Image and a ButtonRef.
  sb::Prefab instenTexBtn;
  sb::Prefab instenWheelBtn;
  sb::Ref<sb::Object> instenTexBtnPos;
  sb::Ref<sb::Object> instenWheelBtnPos;
  sb::Ref<sb::Object> dontHaveEnoughMoney;
  sb::Ref<sb::Object> buyConformationPanelWheels;
  sb::Ref<sb::AudioSource> music;
  sb::Ref<sb::Text> pointTxt;
  sb::Ref<sb::Camera> mainCamera;
  sb::Ref<sb::Object> buyConformationPanelTexture;
  sb::Ref<sb::Object> currentWheel;

  // Index into busData. It can be out of range until BusSelection has checked the stored value, so
  // go through currentBus().
  int currentBusIndex = 0;
  // Not reset when another bus is shown, so it may exceed that bus's paints; go through
  // textureOf().
  int textureIndex = 0;
  // Belongs to the bus in view and may be null; showBus replaces it.
  sb::Ref<VehicleCustomization> vc;
  // Entry x is the button of paint x. Reset() destroys the buttons and empties the list.
  std::vector<sb::Ref<sb::Object>> textureBtnLst;
  // Entry x is the button of wheel set x, emptied by ResetWheels().
  std::vector<sb::Ref<sb::Object>> WheelBtnLst;

  static void declareOperations(sb::OperationBuilder<ShopManager>& ops);

  void awake() override;
  void start() override;
  void update() override;

  void RightArrow();
  void LeftArrow();
  void BuyBusWithCoinsFunction();
  void PlayBtn();
  void BackBtn();
  void OnClickTexBtn();
  void Reset();
  void BuyTextureWithCoinsFunction();
  void OnClickWheelBtn();
  void ResetWheels();
  void BuyWheelWithCoinsFunction();
  void KillAllEngine();

  void IsTyerUnlocked();
  // Previews a paint whether or not it is owned; only an owned one is stored.
  void UpdateBusTexture(int textureIndx);
  void IsBusUnlock();
  void IsTextureUnlocked();
  // Refreshes the paint controls without storing a choice, unlike IsTextureUnlocked().
  void checkTexture();
  void IsTextureBought();
  // Stores the current wheel set without checking ownership, so call it only once the set is
  // owned.
  void TyerUnlocked();
  void IsWheelBought();
  void CheckBoughtItems();
  void BusSelection();
  void busTextureSelection();

  /// The bus shown, or null when the garage has none.
  BusData* currentBus();

 private:
  // Null when there is no bus or the index doesn't fit its paints.
  BusTextures* textureOf(int index);
  void showTexture(int index);
  // With storeSelection false only the controls change; the stored choice stays.
  void refreshTextureControls(bool storeSelection);
  void showBus(int index);
  void refreshBusControls(bool storeSelection);
  // Reads the stored key, not the item's owned flag; false when there is no such set.
  bool wheelOwned(int index) const;
};
