// The local date and time in the car wash's text form.
#include "carwash/local_date_time.h"

#include <fmt/format.h>

#include <charconv>
#include <chrono>
#include <ctime>

namespace {

// Accepts a text only if all of it is a number: "05" gives 5, while "5 " and an empty text give
// nothing. Together with daysFrom() it turns the fixed-width stored form into a day count, so that
// dates can be compared by subtraction. now() takes its value from the replaceable clock or from
// the system.
std::optional<int> number(std::string_view s) {
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// Expects a real date; dayNumberOf() checks that first, because chrono would carry 30 February
// over into March.
std::int64_t daysFrom(int y, int m, int d) {
  using namespace std::chrono;
  return sys_days{year{y} / month{static_cast<unsigned>(m)} / day{static_cast<unsigned>(d)}}
      .time_since_epoch()
      .count();
}

}  // namespace

std::string LocalDateTime::text() const {
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", year, month, day, hour, minute, second);
}

std::int64_t LocalDateTime::dayNumber() const { return daysFrom(year, month, day); }

std::optional<std::int64_t> LocalDateTime::dayNumberOf(std::string_view text) {
  // Only the first ten characters matter, so a bare date works too: "2027-01-03 17:45:00" gives
  // 20821.
  if (text.size() < 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  auto y = number(text.substr(0, 4)), m = number(text.substr(5, 2)), d = number(text.substr(8, 2));
  if (!y || !m || !d) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year{*y}, std::chrono::month{static_cast<unsigned>(*m)},
                                         std::chrono::day{static_cast<unsigned>(*d)}};
  if (!date.ok()) return std::nullopt;
  return daysFrom(*y, *m, *d);
}

LocalDateTime LocalDateTime::now() {
  if (clock) return clock();
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  // std::tm counts years from 1900 and months from 0, so 127 and 0 mean January 2027.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}
