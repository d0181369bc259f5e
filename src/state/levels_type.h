// Per-mode configuration of the level list: which progress file and how many levels.
#pragma once

#include <string_view>

/// Names the progress file of a mode (the name + ".dat").
enum class LevelSceneType { nightMode = 0, dayMode = 1, hillMode = 2, parkingMode = 3, carWash = 4, rampMode = 5 };

/// The file name stem of a type; "unknown" for a value outside the list.
constexpr std::string_view levelSceneTypeName(LevelSceneType type) {
  switch (type) {
    case LevelSceneType::nightMode: return "nightMode";
    case LevelSceneType::dayMode: return "dayMode";
    case LevelSceneType::hillMode: return "hillMode";
    case LevelSceneType::parkingMode: return "parkingMode";
    case LevelSceneType::carWash: return "carWash";
    case LevelSceneType::rampMode: return "rampMode";
  }
  return "unknown";
}

struct LevelsType {
  LevelSceneType levelSceneType = LevelSceneType::dayMode;
  /// Levels in the mode.
  int NoOfLevels = 0;
};
