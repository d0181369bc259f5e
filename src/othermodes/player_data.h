// The other modes' static store: their currency in the wallet and three persisted indices.
#pragma once

#include <string_view>

namespace sb {
class Engine;
}

/// Static members only; every call names the engine whose wallet and keys it uses.
class PlayerData {
 public:
  /// The balance a cleared store starts from, in the wallet's "currency".
  static inline int startingCurrency = 0;
  /// The balance as last read or written.
  static inline int currency = 0;

  static int GetCurrency(sb::Engine& engine);
  static void LoadCurrency(sb::Engine& engine);
  static void AddCurrency(sb::Engine& engine, int x);
  /// Takes `x` off while the balance is above 0, so one deduction may end below 0.
  static void DeductCurrency(sb::Engine& engine, int x);
  static void SaveCurrency(sb::Engine& engine);
  static void ClearData(sb::Engine& engine);
  static void Unlock(sb::Engine& engine, std::string_view key);

  /// "CurrentVehicle".
  static int GetPlayerIndex(sb::Engine& engine);
  static void SetPlayerIndex(sb::Engine& engine, int i);
  /// "LevelIndex".
  static int GetLevelIndex(sb::Engine& engine);
  static void SetLevelIndex(sb::Engine& engine, int i);
  /// "ChrecterIndex".
  static int GetChrecterIndex(sb::Engine& engine);
  static void SetChrecterIndex(sb::Engine& engine, int i);
};
