// Whether this run's saves reached the disk: the one notice a player gets, and the saves to try again.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/core/log.h"

namespace sb {

/// Every save that fails is reported here; the first failure of a run raises one notice for the player,
/// and each failed save is tried again at the next save point (every flush of the key/value store).
class SaveHealth {
 public:
  /// A failed save of `file`; `retry` makes it again and says whether it went through. A newer failure
  /// of the same file replaces the older retry, so only the latest content is written.
  void failed(const std::string& file, std::function<bool()> retry);
  /// A failed save whose owner retries by itself (the key/value store stays dirty).
  void failed(const std::string& file);
  /// A save of `file` that went through: an older retry of it is dropped.
  void succeeded(const std::string& file);

  /// Tries every pending save again; true when none is left.
  bool retryPending(Log& log);

  /// Saves that failed and have not gone through since.
  std::size_t pending() const { return unsaved_.size(); }
  /// Failed saves this run, whether or not a retry mended them.
  std::size_t failures() const { return failures_; }
  /// The text for the player, once per run, from the first failure on; nothing before it and after.
  std::optional<std::string> takeNotice();

 private:
  std::map<std::string, std::function<bool()>> unsaved_;
  std::size_t failures_ = 0;
  bool noticeGiven_ = false;
};

}  // namespace sb
