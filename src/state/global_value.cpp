// The shared values' keys and defaults.
#include "state/global_value.h"

#include "platform/store/prefs.h"

// Gives the shared values typed access to the preferences, one getter and one setter per key.
// Nothing is cached, so a getter reads what the preferences hold at that moment, or its default
// when the key is absent.
int GlobalValue::CurrentCoinAmount(const sb::Prefs& p) { return p.getInt(Coins, 0); }
// Replaces the balance; to add coins, a caller reads it first and passes the sum, as RewardedCoins
// does.
void GlobalValue::SetCurrentCoinAmount(sb::Prefs& p, int v) { p.setInt(Coins, v); }
int GlobalValue::CurrentCashAmount(const sb::Prefs& p) { return p.getInt(cash, 0); }
void GlobalValue::SetCurrentCashAmount(sb::Prefs& p, int v) { p.setInt(cash, v); }
int GlobalValue::PlayerId(const sb::Prefs& p) { return p.getInt(PlayerIndex, 0); }
void GlobalValue::SetPlayerId(sb::Prefs& p, int v) { p.setInt(PlayerIndex, v); }
int GlobalValue::SelectedPlayer(const sb::Prefs& p) { return p.getInt(Player, 0); }
void GlobalValue::SetSelectedPlayer(sb::Prefs& p, int v) { p.setInt(Player, v); }
int GlobalValue::SelectedMode(const sb::Prefs& p) { return p.getInt(Mode, 0); }
void GlobalValue::SetSelectedMode(sb::Prefs& p, int v) { p.setInt(Mode, v); }
std::string GlobalValue::SelectedScene(const sb::Prefs& p) { return p.getString(SceneName, "Game"); }
void GlobalValue::SetSelectedScene(sb::Prefs& p, const std::string& v) { p.setString(SceneName, v); }
// Levels default to 1, unlike the other numbers here, which default to 0.
int GlobalValue::CurrentLevel(const sb::Prefs& p) { return p.getInt(LevelNo, 1); }
void GlobalValue::SetCurrentLevel(sb::Prefs& p, int v) { p.setInt(LevelNo, v); }
