// The debug log's sinks and look-ups.
#include "platform/core/log.h"

#include <cstdio>

namespace sb {

const char* toString(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  // Reached only by a value outside the enumerators.
  return "info";
}

// The sinks come first because the text is moved into memory at the end.
void Log::write(LogLevel level, std::string text) {
  if (toStderr_) std::fprintf(stderr, "[%s] %s\n", toString(level), text.c_str());
  if (file_ && *file_) {
    *file_ << '[' << toString(level) << "] " << text << '\n';
    // Flushed per line so that the lines before a crash reach the file.
    file_->flush();
  }
  // With a limit of 3 and 3 lines held, the oldest goes and the new one becomes the third.
  if (memoryLimit_ != 0 && lines_.size() >= memoryLimit_) lines_.erase(lines_.begin());
  lines_.push_back({level, std::move(text)});
}

bool Log::has(std::string_view text) const {
  for (const auto& line : lines_)
    if (line.text == text) return true;
  return false;
}

bool Log::contains(std::string_view fragment) const {
  for (const auto& line : lines_)
    if (line.text.find(fragment) != std::string::npos) return true;
  return false;
}

std::size_t Log::count(std::string_view text) const {
  std::size_t n = 0;
  for (const auto& line : lines_)
    if (line.text == text) ++n;
  return n;
}

bool Log::setFileSink(const std::string& path) {
  // The old file closes even if the new one fails to open; write then skips the failed stream.
  file_.reset();
  if (path.empty()) return true;
  file_ = std::make_unique<std::ofstream>(path, std::ios::app);
  return static_cast<bool>(*file_);
}

}  // namespace sb
