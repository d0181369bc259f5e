// The bike selection screen: the driver selection's browsing and buying for bikes, an unlock-all offer, and
// the way on to the level list.
#pragma once

#include <vector>

#include "garage/showcase_screen.h"

class shop : public ShowcaseScreen {
  SB_COMPONENT(shop)
  SB_OPERATIONS(shop)
 public:
  struct IAP {
    /// The bike; its object name is the persisted key that says it is owned (1).
    sb::Ref<sb::Object> item;
    /// Coins.
    int p_Price = 0;
    int p_LoadableNumber = 0;
    /// Where the camera would stand for this bike.
    sb::Ref<sb::Object> p_CameraPosition;
    // Shown on the screen by the scene; no behaviour reads them.
    float speed = 0;        ///< km/h
    float Enginepower = 0;  ///< hp
    float fuel = 0;         ///< l
  };

  /// Seconds after start at which the unlock-all offer opens.
  static constexpr float kOfferDelay = 1;

  /// The first instance keeps the slot while it lives.
  static inline sb::Ref<shop> ins;

  /// In browsing order; two empty entries unless the scene supplies its own.
  std::vector<IAP> Players = std::vector<IAP>(2);
  sb::Ref<sb::Object> pnlUnlockBikes;

  int PlayerIndex = 0;
  int IsBikeUnlocked = 0;

  static void declareOperations(sb::OperationBuilder<shop>& ops);

  void awake() override;
  void start() override;

  void PlayLevel();
  void pnlunlckbikes();

 protected:
  int itemCount() const override { return static_cast<int>(Players.size()); }
  sb::Object* itemAt(int i) const override { return Players[static_cast<std::size_t>(i)].item.get(); }
  int priceAt(int i) const override { return Players[static_cast<std::size_t>(i)].p_Price; }
  int& shownIndex() override { return PlayerIndex; }
  const char* unlockedKey() const override { return "IsBikeLocked"; }
  void markUnlocked() override { IsBikeUnlocked = 1; }
  const char* itemWord() const override { return "bike"; }

 private:
  sb::Co offerUnlock();
};
