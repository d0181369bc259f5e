// The level progress the game keeps between runs, as plain data.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace sb {

/// One player's progress. An absent array is a null array in the file, not an empty one.
struct LevelRecord {
  std::optional<std::vector<std::int32_t>> stars;
  std::int32_t highScore = 0;
  std::optional<std::vector<bool>> levels;
  bool isGameStartedFirstTime = false;

  bool operator==(const LevelRecord&) const = default;
};

}  // namespace sb
