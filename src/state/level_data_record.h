// Conversion between the game's LevelData and the progress file's record.
#pragma once

#include <optional>

#include "platform/formats/level_record.h"
#include "state/level_data.h"

/// Nothing when either array is null: such a record cannot say which levels are open.
std::optional<LevelData> levelDataFromRecord(const sb::LevelRecord& record);
sb::LevelRecord levelRecordFromData(const LevelData& data);
