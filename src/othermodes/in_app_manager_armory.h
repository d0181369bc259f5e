// The armory: one weapon at a time with its stat bars and three skins, bought with coins and chosen to play.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "services/rewarded_ad_event.h"

namespace sb {
class Image;
class Material;
class Object;
class Text;
class Texture;
struct Sprite;
}  // namespace sb

/// One weapon of the armory, as the scene configures it.
struct Armory {
  std::string WeaponName;
  /// Its object name forms the weapon's keys.
  sb::Ref<sb::Object> Weapom;
  /// Coins; also the price of skin 0.
  int WeaponPrice = 0;
  bool isunlock = false;
  /// Bar fills, 0..1.
  float Damage = 0, Accuracy = 0, Power = 0, Range = 0;
  /// Its main texture is the skin.
  std::shared_ptr<sb::Material> vehiclemat;
  std::vector<std::shared_ptr<sb::Texture>> Skins;
  /// Coins per skin.
  std::vector<int> Skin_Price;
  std::vector<std::shared_ptr<sb::Sprite>> Skin_sprite;
};

class InAppManagerArmory : public sb::Component {
  SB_COMPONENT(InAppManagerArmory)
  SB_OPERATIONS(InAppManagerArmory)
 public:
  /// The first armory keeps the slot.
  static inline sb::Ref<InAppManagerArmory> ins;

  std::vector<Armory> Weapons;
  sb::Ref<sb::Object> SelectBtn;
  /// Damage, accuracy, power, range.
  std::vector<sb::Ref<sb::Image>> ImageUpgradePanelValue;
  /// Their labels; may be empty.
  std::vector<sb::Ref<sb::Text>> UpgradePanelValue;
  sb::Ref<sb::Text> PricePanelValue;
  sb::Ref<sb::Text> CoinsPanelValue;
  sb::Ref<sb::Text> ButtonText;
  sb::Ref<sb::Text> WarnText;
  sb::Ref<sb::Text> Name;
  sb::Ref<sb::Text> WeaponNumber;
  sb::Ref<sb::Text> WeaponName;
  sb::Ref<sb::Text> totalcash;
  sb::Ref<sb::Text> totalgems;
  sb::Ref<sb::Object> Lock;
  sb::Ref<sb::Object> WarnPanel;
  sb::Ref<sb::Object> BuyPanel;
  sb::Ref<sb::Object> btnBuySkin;
  /// The three skin buttons' pictures.
  std::vector<sb::Ref<sb::Image>> btnSkin;
  sb::Ref<sb::Image> vehicleimg;

  int index = 0;
  int TotalVehicles = 0;
  int skin_indx = 0;
  int m_TotalCash = 0;
  int coins = 0;
  int gems = 0;

  /// Seconds after the start at which the offers panel opens.
  float buyPanelDelay = 3;
  /// Coins `earn_coins` and `afteradd` pay.
  static constexpr int kEarnCoins = 600, kVideoCoins = 500;

  static void declareOperations(sb::OperationBuilder<InAppManagerArmory>& ops);

  void awake() override;
  void start() override;
  void onDestroy() override;

  void Lock_Unlock(int val);
  void NextCar();
  void PreviouCar();
  void SelectUnlock();
  void BTN_Skin_1();
  void BTN_Skin_2();
  void BTN_Skin_3();
  void Skin_Change(int skin);
  void Skin_Buy();
  void unlock_all_Weapons();
  void earn_coins();
  void afteradd();
  void home();
  /// The warning panel's video: `afteradd` follows when the video grants its reward.
  void watchVideo();
  /// The offers panel's video: `earn_coins` follows when the video grants its reward.
  void watchVideoForCoins();
  void ShowBuyPanel();

 private:
  Armory* weapon(int i);
  std::string nameOf(const Armory& w) const;
  void updatePanel();
  void showSkinPictures();
  void showSkinPicture(int skin);
  void putSkin(Armory& w, int skin);
  int chosenSkin(const Armory& w);
  void chooseSkin(int skin);
  int shownCoins() const;
  void showCoins(int balance);
  void warn();
  void browse(int to);
  void showVideoFor(void (InAppManagerArmory::*reward)());
  RewardedAdEvent::Id rewardSubscription_ = 0;
  /// What the video being watched pays for; the last video asked for decides.
  void (InAppManagerArmory::*pendingReward_)() = nullptr;
};
