// Wallet balances in the key "data", with damage kept aside rather than lost.
#include "platform/sdk/wallet.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/store/prefs.h"

namespace sb {

// Holds one integer balance per known currency in memory and stores the whole set as one JSON text
// in the preferences. The constructor enters every currency at 0 before loading, because load()
// fills only names already in the map and that map also decides which currencies exist. Changes go
// through setFunds(), which stores first and raises dataChanged afterwards, so listeners see a
// balance already handed to the preferences.
Wallet::Wallet(Engine& engine) : Service(engine) {
  for (auto c : kCurrencies) balances_[std::string(c)] = 0;
  load();
}

bool Wallet::defines(std::string_view currency) const { return balances_.find(currency) != balances_.end(); }

int Wallet::getFunds(std::string_view currency) const {
  auto it = balances_.find(currency);
  return it == balances_.end() ? 0 : it->second;
}

void Wallet::setFunds(std::string_view currency, int amount) {
  auto it = balances_.find(currency);
  if (it == balances_.end()) {
    engine().log().warning("Wallet: unknown currency '" + std::string(currency) + "' ignored");
    return;
  }
  it->second = amount;
  store();
  dataChanged.raise();
}

// With a balance of 2147483600, adding 100 gives 2147483700 in the wider type and is held at
// 2147483647. A negative amount lowers the balance, and nothing stops it at zero.
void Wallet::increaseFunds(std::string_view currency, int amount) {
  // Saturate rather than wrap: a balance never flips sign by overflow.
  const long long sum = static_cast<long long>(getFunds(currency)) + amount;
  const long long lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  setFunds(currency, static_cast<int>(std::clamp(sum, lo, hi)));
}

void Wallet::load() {
  Prefs& prefs = engine().prefs();
  if (!prefs.hasKey(kKey)) return;
  const std::string text = prefs.getString(kKey);
  // With exceptions turned off, broken text gives a discarded value, which the object test below
  // catches together with valid JSON of another kind.
  auto data = nlohmann::json::parse(text, nullptr, false);
  if (!data.is_object()) {
    // Keep the unreadable text where it can be recovered; balances start from 0.
    engine().log().error("Wallet: stored data is damaged; kept as \"data.damaged\", balances start at 0");
    prefs.setString("data.damaged", text);
    prefs.flush();
    return;
  }
  for (auto& [name, value] : balances_) {
    auto it = data.find(name);
    if (it == data.end()) continue;
    if (it->is_number_integer() && it->get<long long>() >= std::numeric_limits<int>::min() &&
        it->get<long long>() <= std::numeric_limits<int>::max())
      value = it->get<int>();
    else
      engine().log().warning("Wallet: balance of '" + name + "' is not a whole number; read as 0");
  }
}

// Writes only the currencies in the map, so a stored name the wallet does not know is dropped at
// the first change.
void Wallet::store() {
  nlohmann::json data = nlohmann::json::object();
  for (const auto& [name, value] : balances_) data[name] = value;
  Prefs& prefs = engine().prefs();
  prefs.setString(kKey, data.dump());
  prefs.flush();
}

}  // namespace sb
