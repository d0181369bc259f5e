// A text widget that shows one wallet currency and counts towards its new balance when the wallet changes.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace sb {
class Text;
}

/// Sits on an object with a Text. A finished count copies the balance into the persisted key of the same
/// name ("coins" or "cash"), which is what the menus show.
class FundsCounter : public sb::Component {
  SB_COMPONENT(FundsCounter)
 public:
  /// "coins" or "cash".
  std::string currency = "coins";
  /// Seconds a count takes.
  float duration = 2.0f;

  void onEnable() override;
  void onDisable() override;

  int currentValue() const { return currentValue_; }

 private:
  void onWalletChanged();
  sb::Co count(int target);
  void show(int value);

  int currentValue_ = 0;
  sb::CoroutineHandle counting_;
};
