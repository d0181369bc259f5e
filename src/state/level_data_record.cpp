// LevelData to and from the progress file's record.
#include "state/level_data_record.h"

// Copies progress field by field between the in-memory form and the file form, converting the star
// counts to and from 32-bit integers. Reading needs both arrays to be present, and writing sets
// both, so a written record converts back.
std::optional<LevelData> levelDataFromRecord(const sb::LevelRecord& record) {
  if (!record.stars || !record.levels) return std::nullopt;
  LevelData data;
  data.setStars(std::vector<int>(record.stars->begin(), record.stars->end()));
  data.setHighScore(record.highScore);
  data.setLevels(*record.levels);
  data.setIsGameStartedFirstTime(record.isGameStartedFirstTime);
  return data;
}

sb::LevelRecord levelRecordFromData(const LevelData& data) {
  sb::LevelRecord record;
  record.stars = std::vector<std::int32_t>(data.getStars().begin(), data.getStars().end());
  record.highScore = data.getHighScore();
  record.levels = data.getLevels();
  record.isGameStartedFirstTime = data.getIsGameStartedFirstTime();
  return record;
}
