// The shared wheel catalogue: every wheel set on offer, entry 0 being a bus's own wheels.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "garage/changable_wheels.h"

namespace sb {
class Engine;
class Log;
}  // namespace sb

class WheelCatalogue {
 public:
  std::vector<ChangableWheels> wheels;

  /// The run's catalogue, read from the file the scenes named on first use and kept; null when there is
  /// none (logged once).
  static std::shared_ptr<const WheelCatalogue> Get(sb::Engine& engine);
  /// Reads a catalogue file; null, with a log line naming the file and the fault, when it is not one.
  static std::shared_ptr<WheelCatalogue> FromFile(const std::filesystem::path& file, sb::Log& log);
  /// The same from parsed JSON; `source` names it in log lines.
  static std::shared_ptr<WheelCatalogue> FromJson(const nlohmann::json& doc, const std::string& source, sb::Log& log);

  /// The entry at `index`, or null when there is none.
  const ChangableWheels* at(int index) const;
};
