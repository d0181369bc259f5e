// Reads and writes a LevelRecord in the binary remoting layout that a .NET BinaryFormatter uses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/formats/level_record.h"

namespace sb {

/// The library name a BinaryFormatter records for a class in the assembly Assembly-CSharp 0.0.0.0.
inline constexpr std::string_view kDefaultLibraryName =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

/// The bytes a BinaryFormatter writes for `record`, with the class filed under `libraryName`.
std::vector<std::uint8_t> writeLevelRecord(const LevelRecord& record,
                                           std::string_view libraryName = kDefaultLibraryName);

/// Why a read failed: the name of the check (e.g. "class.name", "array.length.truncated") and the byte
/// offset of the field it looked at.
struct ReadError {
  std::string check;
  std::size_t offset = 0;
};

/// Exactly one of `record` and `error` is set.
struct ReadResult {
  std::optional<LevelRecord> record;
  std::string libraryName;
  std::optional<ReadError> error;
};

/// Accepts only the record sequence of a LevelData (any library name); anything else is an error.
ReadResult readLevelRecord(std::span<const std::uint8_t> bytes);

/// "check X failed at byte N", for log lines.
std::string describe(const ReadError& error);

}  // namespace sb
