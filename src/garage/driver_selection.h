// The driver selection screen: step through the drivers, buy one with wallet coins, choose an owned one.
#pragma once

#include <vector>

#include "garage/showcase_screen.h"

class DriverSelection : public ShowcaseScreen {
  SB_COMPONENT(DriverSelection)
  SB_OPERATIONS(DriverSelection)
 public:
  struct Driver {
    /// The figure; its object name is the persisted key that says it is owned (1).
    sb::Ref<sb::Object> item;
    /// Coins.
    int p_Price = 0;
  };

  /// The first instance keeps the slot while it lives.
  static inline sb::Ref<DriverSelection> ins;

  /// In browsing order.
  std::vector<Driver> drivers;

  int driverindex = 0;
  int IsDriverUnlocked = 0;

  static void declareOperations(sb::OperationBuilder<DriverSelection>& ops);

  void awake() override;
  void start() override;

  void PlayLevel();

 protected:
  int itemCount() const override { return static_cast<int>(drivers.size()); }
  sb::Object* itemAt(int i) const override { return drivers[static_cast<std::size_t>(i)].item.get(); }
  int priceAt(int i) const override { return drivers[static_cast<std::size_t>(i)].p_Price; }
  int& shownIndex() override { return driverindex; }
  const char* unlockedKey() const override { return "IsDriverLocked"; }
  void markUnlocked() override { IsDriverUnlocked = 1; }
  const char* itemWord() const override { return "driver"; }
};
