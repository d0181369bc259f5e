// Static properties over the persisted keys that the screens share.
#pragma once

#include <string>

namespace sb {
class Prefs;
}

/// Reads and writes its keys directly, with no cache. The key names are fields so that they can be
/// changed once before first use.
class GlobalValue {
 public:
  static inline std::string Coins = "coins";
  static inline std::string cash = "cash";
  static inline std::string PlayerIndex = "PlayerIndex";
  static inline std::string Player = "SelectedPlayer";
  static inline std::string Mode = "SelectedMode";
  static inline std::string SceneName = "SelectedSceneName";
  static inline std::string LevelNo = "CurrentLevel";

  static int CurrentCoinAmount(const sb::Prefs& prefs);
  static void SetCurrentCoinAmount(sb::Prefs& prefs, int value);
  static int CurrentCashAmount(const sb::Prefs& prefs);
  static void SetCurrentCashAmount(sb::Prefs& prefs, int value);
  static int PlayerId(const sb::Prefs& prefs);
  static void SetPlayerId(sb::Prefs& prefs, int value);
  static int SelectedPlayer(const sb::Prefs& prefs);
  static void SetSelectedPlayer(sb::Prefs& prefs, int value);
  static int SelectedMode(const sb::Prefs& prefs);
  static void SetSelectedMode(sb::Prefs& prefs, int value);
  /// "Game" when absent.
  static std::string SelectedScene(const sb::Prefs& prefs);
  static void SetSelectedScene(sb::Prefs& prefs, const std::string& value);
  /// 1 when absent (the level controller reads the key directly and gets 0).
  static int CurrentLevel(const sb::Prefs& prefs);
  static void SetCurrentLevel(sb::Prefs& prefs, int value);
};
