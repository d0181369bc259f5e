// The wallet store: named whole-number currency balances kept in the persisted key "data".
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/core/service.h"
#include "platform/core/signal.h"

namespace sb {

/// Balances live in one persisted text key as JSON ({"cash":0,"coins":120,"currency":0}); every change is
/// written and flushed at once, then announced.
class Wallet : public Service {
 public:
  /// The currencies this game defines.
  static constexpr std::string_view kCurrencies[] = {"coins", "cash", "currency"};
  static constexpr std::string_view kKey = "data";

  explicit Wallet(Engine& engine);

  /// 0 for a currency the store does not define.
  int getFunds(std::string_view currency) const;
  /// Replaces the balance, stores it at once and raises dataChanged. Unknown currencies are logged and ignored.
  void setFunds(std::string_view currency, int amount);
  /// Grows the balance by a signed amount (a negative amount lowers it).
  void increaseFunds(std::string_view currency, int amount);
  bool defines(std::string_view currency) const;

  /// Raised after every change of a balance.
  Signal<> dataChanged;

 private:
  void load();
  void store();
  std::map<std::string, int, std::less<>> balances_;
};

}  // namespace sb
