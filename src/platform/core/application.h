// Application services: links, quitting, the screen-sleep setting, focus and the persistent data folder.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace sb {

class Log;

enum class SleepTimeout { SystemSetting, NeverSleep };

class Application {
 public:
  Application(Log& log, std::filesystem::path dataFolder) : log_(log), dataFolder_(std::move(dataFolder)) {}

  /// Opens http, https and market links with the desktop's opener (no shell); anything else is logged and
  /// refused. Returns whether the link was handed on.
  bool openUrl(const std::string& url);
  /// Replaces how accepted links are opened (tests record them; headless runs only log them).
  void setLinkOpener(std::function<void(const std::string&)> opener) { opener_ = std::move(opener); }
  const std::vector<std::string>& openedLinks() const { return opened_; }

  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  SleepTimeout sleepTimeout = SleepTimeout::SystemSetting;
  bool focused() const { return focused_; }
  bool paused() const { return paused_; }

  const std::filesystem::path& persistentDataPath() const { return dataFolder_; }
  /// Reverse-domain identifier of the game, a setting.
  std::string identifier = "com.schoolbus.game";
  std::string version = "1.0";

  /// True for links this game accepts to open.
  static bool isOpenableLink(const std::string& url);

 private:
  friend class Engine;
  Log& log_;
  std::filesystem::path dataFolder_;
  std::function<void(const std::string&)> opener_;
  std::vector<std::string> opened_;
  std::vector<int> openers_;  // link-opener processes not yet reaped
  bool quitRequested_ = false;
  bool focused_ = true;
  bool paused_ = false;
};

}  // namespace sb
