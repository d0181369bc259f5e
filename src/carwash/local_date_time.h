// The local date and time as the car wash stores them in text ("2027-01-03 17:45:00"), and a clock tests can
// set.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct LocalDateTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;

  /// The stored text form: "YYYY-MM-DD HH:MM:SS".
  std::string text() const;
  /// Days since 1970-01-01 of the date part.
  std::int64_t dayNumber() const;
  /// The date part of a stored text; nothing when it does not start with a real date.
  static std::optional<std::int64_t> dayNumberOf(std::string_view text);

  /// The machine's local time, or what a test set.
  static LocalDateTime now();
  /// Replaces the clock; an empty function restores the machine's.
  static inline std::function<LocalDateTime()> clock;
};
