// An engine definition whose data folder is a given test folder.
#pragma once

#include <filesystem>

#include "platform/core/engine.h"

namespace sbtest {

inline sb::EngineDef engineIn(const std::filesystem::path& folder) {
  sb::EngineDef d;
  d.dataFolder = folder;
  return d;
}

}  // namespace sbtest
