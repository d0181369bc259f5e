// Counting failed saves, keeping their retries, and giving the player's notice once.
#include "platform/store/save_health.h"

#include <vector>

namespace sb {

void SaveHealth::failed(const std::string& file, std::function<bool()> retry) {
  ++failures_;
  unsaved_[file] = std::move(retry);
}

void SaveHealth::failed(const std::string& file) {
  ++failures_;
  // The empty function keeps the file pending while retryPending passes over it, and drops any
  // older retry.
  unsaved_[file] = nullptr;
}

void SaveHealth::succeeded(const std::string& file) { unsaved_.erase(file); }

bool SaveHealth::retryPending(Log& log) {
  // Collected first and erased afterwards, since erasing inside the loop would invalidate its
  // iterator. For the same reason a retry must not call succeeded() for its own file.
  std::vector<std::string> mended;
  for (auto& [file, retry] : unsaved_) {
    if (!retry) continue;  // its owner retries by itself
    if (retry()) mended.push_back(file);
  }
  for (const auto& file : mended) {
    unsaved_.erase(file);
    log.info("store: saved " + file + " on a later try");
  }
  // Files whose owner retries count too, so this stays false until succeeded() is called for them.
  return unsaved_.empty();
}

std::optional<std::string> SaveHealth::takeNotice() {
  if (failures_ == 0 || noticeGiven_) return std::nullopt;
  noticeGiven_ = true;
  return std::string("Progress could not be saved (is the disk full or read-only?). The game tries again.");
}

}  // namespace sb
