// Records and byte helpers shared by the progress-file tests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/formats/level_record.h"

namespace sb::test {

/// Three levels, two of them unlocked: 221 bytes with the default library name.
inline LevelRecord referenceRecord() {
  return LevelRecord{std::vector<std::int32_t>{3, 3, 0}, 0, std::vector<bool>{true, true, false}, false};
}

/// A hundred levels with varied stars and unlock flags.
inline LevelRecord hundredLevels() {
  LevelRecord record;
  record.stars.emplace();
  record.levels.emplace();
  for (int i = 0; i < 100; ++i) {
    record.stars->push_back(i % 4);
    record.levels->push_back(i < 37);
  }
  record.highScore = 123456;
  record.isGameStartedFirstTime = true;
  return record;
}

/// Bytes from hex digits; spaces are ignored and "'text'" inserts the text's bytes.
inline std::vector<std::uint8_t> bytes(std::string_view pattern) {
  std::vector<std::uint8_t> out;
  for (std::size_t i = 0; i < pattern.size();) {
    char c = pattern[i];
    if (c == ' ') {
      ++i;
    } else if (c == '\'') {
      std::size_t close = pattern.find('\'', i + 1);
      out.insert(out.end(), pattern.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                 pattern.begin() + static_cast<std::ptrdiff_t>(close));
      i = close + 1;
    } else {
      out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(pattern.substr(i, 2)), nullptr, 16)));
      i += 2;
    }
  }
  return out;
}

}  // namespace sb::test
