// The car wash's stars and tutorial flag in the store, and the number code of "Data1".
#include "carwash/_2d_game_data.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>

#include "platform/core/log.h"
#include "platform/store/prefs.h"

namespace star_code {
namespace {

// Digit "0" first. No letter is shared between tokens, so replacing them back in any order is exact, and
// no token holds a digit, so a text of plain digits (the absent-key default) passes through unchanged.
constexpr std::array<std::string_view, 10> kTokens = {"Qx", "p", "Zr", "mK", "T", "bW", "Hj", "c", "Vy", "dN"};

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

std::string encode(int total) {
  const std::int64_t sum = std::clamp(total, 0, kLargestTotal) + static_cast<std::int64_t>(kOffset);
  std::string text = std::to_string(sum);
  for (int digit = 0; digit < 10; ++digit)
    replaceAll(text, std::string(1, static_cast<char>('0' + digit)), kTokens[static_cast<std::size_t>(digit)]);
  return text;
}

std::optional<int> decode(std::string_view stored) {
  std::string text(stored);
  for (int digit = 9; digit >= 0; --digit)
    replaceAll(text, kTokens[static_cast<std::size_t>(digit)], std::string(1, static_cast<char>('0' + digit)));
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  std::int32_t sum = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), sum);
  if (error != std::errc{} || end != text.data() + text.size() || sum < kOffset) return std::nullopt;
  return sum - kOffset;
}

}  // namespace star_code

void _2DGameData::Init(const sb::Prefs& prefs, sb::Log& log) {
  if (!VehicleDataList.empty()) return;
  TutorialShown = prefs.getInt(kTutorialKey, 0);
  GetStarsFromPP(prefs, log);
  for (const char* name : {"BEATLE", "POLICE CAR", "TRACTOR", "FIRE TRUCK", "JEEP", "FAMILY VAN", "BULLDOZER",
                           "SPORTS CAR", "SAND TRUCK", "ICECREAM TRUCK", "CRANE TRUCK", "CABLE TRACK", "SCHOOL BUS",
                           "CIRCUS CAR", "FORMULA 1", "TANK", "MONSTER TRUCK", "PRESIDENT CAR", "AMBULANCE",
                           "MILK TRUCK ??", "BIPLANE", "UFO"})
    VehicleDataList.push_back({name});
}

void _2DGameData::GetStarsFromPP(const sb::Prefs& prefs, sb::Log& log) {
  const std::string text = prefs.getString(kStarsKey, std::to_string(star_code::kOffset));
  if (auto total = star_code::decode(text)) {
    TotalStars = *total;
  } else {
    // A damaged value must not cost the player a crash; it counts as never written.
    log.warning("Car wash: \"Data1\" does not decode (\"" + text + "\"); read as absent, 0 stars");
    TotalStars = 0;
  }
}

void _2DGameData::SetStarsToPP(sb::Prefs& prefs, sb::Log& log) {
  if (TotalStars < 0 || TotalStars > star_code::kLargestTotal)
    log.warning("Car wash: star total " + std::to_string(TotalStars) + " out of range; stored clamped");
  prefs.setString(kStarsKey, star_code::encode(TotalStars));
}

void _2DGameData::TutorialOver(sb::Prefs& prefs) {
  TutorialShown = 1;
  prefs.setInt(kTutorialKey, 1);
}

void _2DGameData::IncrementScrollCarCount(sb::Log& log) { log.info("IncrementScrollCarCount"); }
void _2DGameData::IncrementCarCompletedCount(sb::Log& log) { log.info("IncrementCarCompletedCount"); }
void _2DGameData::IncrementHomeButtonClickedCount(sb::Log& log) { log.info("IncrementHomeButtonClickedCount"); }

void _2DGameData::ResetForTests() {
  TotalStars = CollectedStars = TutorialShown = 0;
  VehicleDataList.clear();
}
