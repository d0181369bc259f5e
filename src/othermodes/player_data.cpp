// PlayerData: the balance is read from the wallet before each change, so a stale copy never overwrites it.
#include "othermodes/player_data.h"

#include "platform/core/engine.h"
#include "platform/sdk/wallet.h"
#include "platform/store/prefs.h"

namespace {
// Keeps a balance in the wallet with a static copy of it in `currency`, and small indices directly
// in the prefs. Changes to the balance load the copy, alter it and save it back, so after a call
// the copy can be read without another load.
constexpr std::string_view kCurrency = "currency";
}  // namespace

int PlayerData::GetCurrency(sb::Engine& engine) {
  LoadCurrency(engine);
  return currency;
}

void PlayerData::LoadCurrency(sb::Engine& engine) { currency = engine.service<sb::Wallet>().getFunds(kCurrency); }

void PlayerData::AddCurrency(sb::Engine& engine, int x) {
  LoadCurrency(engine);
  currency += x;
  SaveCurrency(engine);
}

// A balance of 30 less 50 is stored as -20; a further call then takes nothing. The caller is not
// told which case applied.
void PlayerData::DeductCurrency(sb::Engine& engine, int x) {
  LoadCurrency(engine);
  if (currency > 0) currency -= x;
  SaveCurrency(engine);
}

void PlayerData::SaveCurrency(sb::Engine& engine) { engine.service<sb::Wallet>().setFunds(kCurrency, currency); }

// Resets the balance only; the indices and unlocked keys in the prefs stay.
void PlayerData::ClearData(sb::Engine& engine) {
  currency = startingCurrency;
  SaveCurrency(engine);
}

void PlayerData::Unlock(sb::Engine& engine, std::string_view key) { engine.prefs().setInt(key, 1); }

int PlayerData::GetPlayerIndex(sb::Engine& engine) { return engine.prefs().getInt("CurrentVehicle"); }
void PlayerData::SetPlayerIndex(sb::Engine& engine, int i) { engine.prefs().setInt("CurrentVehicle", i); }
int PlayerData::GetLevelIndex(sb::Engine& engine) { return engine.prefs().getInt("LevelIndex"); }
void PlayerData::SetLevelIndex(sb::Engine& engine, int i) { engine.prefs().setInt("LevelIndex", i); }
int PlayerData::GetChrecterIndex(sb::Engine& engine) { return engine.prefs().getInt("ChrecterIndex"); }
void PlayerData::SetChrecterIndex(sb::Engine& engine, int i) { engine.prefs().setInt("ChrecterIndex", i); }
