// The other modes' menu: a main-menu panel and a gun-and-skin shop, worlds, free mode and the exit panel.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "services/rewarded_ad_event.h"

namespace sb {
class Animator;
class Image;
class MeshRenderer;
class Object;
class Text;
class Texture;
}  // namespace sb

/// One skin's figures, each 0..100.
struct GunSpecs {
  float Damage = 0, Power = 0, Range = 0, Accuracy = 0;
};

/// One gun type of the shop.
struct PlayerShop {
  sb::Ref<sb::Object> Gun;
  sb::Ref<sb::Object> skinBtns;
  sb::Ref<sb::MeshRenderer> Skin;
  std::string TypeName;
  /// Each texture's name is the persisted ownership key of that skin.
  std::vector<std::shared_ptr<sb::Texture>> GunTextures;
  /// Coins per skin.
  std::vector<int> Prices;
  /// One per skin.
  std::vector<GunSpecs> gunSpecs;
};

class inappurchase : public sb::Component {
  SB_COMPONENT(inappurchase)
  SB_OPERATIONS(inappurchase)
 public:
  static inline sb::Ref<inappurchase> ins;

  int PlayerType = 0;
  int PlayerIndex = 0;
  bool isPurchased = false;
  int scorecount = 0;
  bool isChanging = false;
  /// Targets of the stat bars, 0..1.
  float C_Damage = 0, C_Power = 0, C_Range = 0, C_Accuracy = 0;
  bool ad = false;

  sb::Ref<sb::Object> MainMenuPnl;
  sb::Ref<sb::Object> InAppPnl;
  sb::Ref<sb::Object> PlayerMain;
  sb::Ref<sb::Object> CharacterCustomizationPnl;
  sb::Ref<sb::Object> BuyPnl;
  sb::Ref<sb::Object> ExitPnl;
  sb::Ref<sb::Object> watchVideoPanel;
  sb::Ref<sb::Object> BuyBtn;
  sb::Ref<sb::Object> PlayBtn;
  sb::Ref<sb::Image> volumeBtn;
  /// Sprite names: muted, sound on.
  std::vector<std::string> volImg;
  std::vector<sb::Ref<sb::Text>> scoretxt;
  sb::Ref<sb::Text> Text_Price;
  sb::Ref<sb::Text> GunName;
  sb::Ref<sb::Image> Damage_Img, Power_Img, Range_Img, Accuracy_Img;
  sb::Ref<sb::Text> Damage_Txt, Power_Txt, Range_Txt, Accuracy_Txt;
  sb::Ref<sb::Animator> PlateformAnim;
  sb::Ref<sb::Image> BG;
  /// Sprite names of the background.
  std::string MM_Image, IAP_image;
  sb::Ref<sb::Object> Seagles;
  sb::Ref<sb::Object> fireObj;
  std::vector<PlayerShop> PlayerData;

  /// Addresses `moregames` and `RateNow` open: the publisher's store page and this game's.
  std::string publisherPage;
  std::string storePage;
  /// Seconds into the switch sequence at which the new skin goes on.
  float switchSeconds = 0.5f;
  /// Coins one video from `getCoins` pays.
  int videoCoins = 500;
  /// The material property that holds a gun's skin.
  static constexpr const char* kSkinProperty = "_MainTexture";

  static void declareOperations(sb::OperationBuilder<inappurchase>& ops);

  void start() override;
  void update() override;
  void lateUpdate() override;
  void onDestroy() override;

  void StartMainMenu();
  void StartInApp();
  void Next();
  void Prev();
  void selectSkin(int skinNo);
  void changeGun(int x);
  void close();
  void play();
  void getCoins();
  void triggerAudio();
  void ExitWindow();
  void Exityes();
  void GotoHome();
  void GoToFreeMode(int FreeMode);
  void chooseWorld(int x);
  void GoToLevelSelection();
  void StartGame(std::string scene);
  void moregames();
  void RateNow();

  void ShowRequiredGun(const std::string& type, const std::string& no);
  void setScore();

 private:
  PlayerShop* gun(int type);
  void showGun(int type, int skin);
  void showOwned();
  void putSkin(int type, int skin);
  void aimBars(int type, int skin);
  void hideGuns();
  void setBackground(const std::string& sprite);
  void switchTo(int skin);
  sb::Co switchSkin(int skin);
  RewardedAdEvent::Id rewardSubscription_ = 0;
  bool backPressTaken_ = false;
};
