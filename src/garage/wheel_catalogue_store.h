// Holds the run's wheel catalogue: where it is read from, and the copy read on first use.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/core/service.h"

class WheelCatalogue;

class WheelCatalogueStore : public sb::Service {
 public:
  explicit WheelCatalogueStore(sb::Engine& engine) : sb::Service(engine) {}

  /// The catalogue file; scenes set it before the first use.
  std::filesystem::path file;

  /// Reads `file` the first time; afterwards the same result, also when it was none.
  std::shared_ptr<const WheelCatalogue> get();
  /// Puts a catalogue built in code in place of the file's.
  void set(std::shared_ptr<const WheelCatalogue> catalogue);

 private:
  std::shared_ptr<const WheelCatalogue> catalogue_;
  bool loaded_ = false;
};
