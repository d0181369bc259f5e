// The car wash's process-wide state: star totals, the vehicle catalogue, the tutorial flag and their keys.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sb {
class Log;
class Prefs;
}  // namespace sb

struct VehicleData {
  std::string name;
};

/// Static members only; the store and log are passed in because the engine owns them.
class _2DGameData {
 public:
  static inline int TotalStars = 0;
  static inline int CollectedStars = 0;
  static inline int TutorialShown = 0;
  static inline std::vector<VehicleData> VehicleDataList;

  static constexpr std::string_view kStarsKey = "Data1";
  static constexpr std::string_view kTutorialKey = "TUTORIAL";

  /// Once per run of the application: later calls change nothing.
  static void Init(const sb::Prefs& prefs, sb::Log& log);
  static void GetStarsFromPP(const sb::Prefs& prefs, sb::Log& log);
  static void SetStarsToPP(sb::Prefs& prefs, sb::Log& log);
  static void TutorialOver(sb::Prefs& prefs);
  static void IncrementScrollCarCount(sb::Log& log);
  static void IncrementCarCompletedCount(sb::Log& log);
  static void IncrementHomeButtonClickedCount(sb::Log& log);

  /// Back to the state of a fresh process (tests, and a new game in one run).
  static void ResetForTests();
};

/// The "Data1" text: the total plus an offset, its digits swapped for tokens.
namespace star_code {
/// Added before encoding; four digits.
inline constexpr int kOffset = 4817;
/// The largest total that still fits a 32-bit integer after the offset.
inline constexpr int kLargestTotal = 2147483647 - kOffset;
/// Totals below 0 or above kLargestTotal are clamped first.
std::string encode(int total);
/// Nothing when the text is not tokens and digits of a whole number in range.
std::optional<int> decode(std::string_view text);
}  // namespace star_code
