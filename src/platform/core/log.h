// The debug log: lines kept in memory for tests to read, with optional sinks to stderr or a file.
#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sb {

enum class LogLevel : std::uint8_t { Info, Warning, Error };

struct LogLine {
  LogLevel level = LogLevel::Info;
  std::string text;
};

/// The engine's debug log. Game code writes fixed texts that mark steps; tests read them back.
class Log {
 public:
  void info(std::string text) { write(LogLevel::Info, std::move(text)); }
  void warning(std::string text) { write(LogLevel::Warning, std::move(text)); }
  void error(std::string text) { write(LogLevel::Error, std::move(text)); }
  void write(LogLevel level, std::string text);

  const std::vector<LogLine>& lines() const { return lines_; }
  /// True when some line equals `text` exactly.
  bool has(std::string_view text) const;
  /// True when some line contains `fragment`.
  bool contains(std::string_view fragment) const;
  /// Number of lines equal to `text`.
  std::size_t count(std::string_view text) const;
  void clear() { lines_.clear(); }

  /// Echo every new line to stderr.
  void setStderrSink(bool on) { toStderr_ = on; }
  /// Append every new line to a file; an empty path closes the file sink.
  bool setFileSink(const std::string& path);
  /// Keep at most this many lines in memory (oldest dropped first); 0 keeps all.
  void setMemoryLimit(std::size_t lines) { memoryLimit_ = lines; }

 private:
  std::vector<LogLine> lines_;
  bool toStderr_ = false;
  std::unique_ptr<std::ofstream> file_;
  std::size_t memoryLimit_ = 0;
};

const char* toString(LogLevel level);

}  // namespace sb
