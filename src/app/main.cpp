// The schoolbus executable: the game in a window, the headless runner, and the save inspector.
#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/demo_script.h"
#include "app/game_setup.h"
#include "app/headless_runner.h"
#include "app/save_report.h"
#include "app/script.h"
#include "app/service_overrides.h"
#include "app/state_hash.h"
#include "app/window/window.h"
#include "platform/core/engine.h"
#include "platform/harness/play_harness.h"
#include "platform/harness/recorder.h"
#include "platform/sdk/notifications.h"
#include "platform/store/atomic_file.h"
#include "platform/store/data_folder.h"
#include "platform/store/safe_file.h"

namespace {

/// Largest play script read, in bytes.
constexpr std::size_t kMaxScriptBytes = std::size_t{1} << 20;

/// --seed as written: 0 to 2^64-1 in decimal, nothing else (no sign, no fraction, no exponent).
bool parseSeed(const std::string& text, std::uint64_t& out) {
  // Parsing stops at the first character that is no digit, so the p == end test refuses "1e3",
  // which reads as 1 and stops at the 'e'. 2^64 comes back as an error in ec. In the "1e3" case
  // out has already been set to 1, so a caller must not use it after false.
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return !text.empty() && ec == std::errc() && p == end;
}

struct Options {
  std::string dataDir;
  std::string script;
  std::string record;
  int fps = -1;  // frames per second; -1: chosen by the window
  std::uint64_t seed = 0x5eed;
  bool headless = false;
  bool fullscreen = false;
  bool mute = false;
  bool deliverReminders = false;
  std::vector<std::string> services;
};

// An empty dataDir can only mean that the option was absent, because main refuses an explicitly
// empty one. The engine and the save inspector both ask here, so they look at the same folder.
std::filesystem::path dataFolderOf(const Options& o) {
  return o.dataDir.empty() ? sb::defaultDataFolder() : std::filesystem::path(o.dataDir);
}

sb::EngineDef engineDef(const Options& o) {
  sb::EngineDef def;
  def.seed = o.seed;
  def.dataFolder = dataFolderOf(o);
  return def;
}

/// A recorder for `--record`, or none.
std::unique_ptr<sb::Recorder> recorderFor(const Options& o, sb::Engine& engine) {
  // Null is a normal result: runHeadless tests for it, and saveRecording counts it as success.
  if (o.record.empty()) return nullptr;
  auto recorder = std::make_unique<sb::Recorder>(engine);
  // The seed goes into the header because a replay under another seed would draw other random
  // numbers.
  recorder->addHeader("recorded by schoolbus --record; replay with: schoolbus --script FILE --seed " +
                      std::to_string(o.seed));
  return recorder;
}

/// Writes the recording; false (on stderr) when it cannot.
bool saveRecording(const Options& o, const sb::Recorder* recorder, sb::Engine& engine) {
  if (!recorder) return true;
  if (sb::writeFileAtomically(o.record, recorder->script(), engine.log())) {
    std::cerr << "schoolbus: recorded " << recorder->frameCount() << " frames into " << o.record << '\n';
    return true;
  }
  std::cerr << "schoolbus: cannot write the recording " << o.record << " (see the log)\n";
  return false;
}

int runHeadless(const Options& o) {
  std::string text(app::kDemoScript);
  if (!o.script.empty()) {
    // A regular file of bounded size: a folder, a FIFO or /dev/zero would run an empty script or read for ever.
    sb::SaveFileRead read = sb::readInputFile(o.script, kMaxScriptBytes);
    if (read.status != sb::SaveFileStatus::Ok) {
      std::cerr << "schoolbus: cannot read script " << o.script << ": it " << read.problem << '\n';
      return 2;
    }
    text = std::move(read.bytes);
  }
  app::ScriptError error;
  auto script = app::parseScript(text, error);
  if (!script) {
    std::cerr << o.script << ":" << error.line << ": " << error.message << '\n';
    return 2;
  }
  app::useHeadlessCalendar();
  sb::Engine engine(engineDef(o));
  if (!app::applyServiceOverrides(engine, o.services, std::cerr)) return 2;
  sb::PlayHarness harness(engine);
  app::startGame(engine);
  app::HeadlessRunner runner(engine, harness, app::gameHooks(), std::cout);
  auto recorder = recorderFor(o, engine);
  if (recorder) runner.record(*recorder);
  auto result = runner.run(*script);
  engine.shutdown();
  result = runner.finish(result);
  runner.printHash();
  if (!saveRecording(o, recorder.get(), engine) && result == app::RunResult::Passed) return 1;
  return static_cast<int>(result);
}

// A variable that is set but empty counts as no display. Either X11 or Wayland is enough.
bool hasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

/// What the session timer runs for a reminder: this executable showing what is due. Only for the usual data
/// folder, so that no path from the command line reaches the timer's arguments.
std::vector<std::string> reminderCommand(const Options& o) {
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || !o.dataDir.empty()) return {};
  return {self.string(), "--deliver-reminders"};
}

int deliverReminders(const Options& o) {
  sb::Engine engine(engineDef(o));
  engine.log().setStderrSink(true);
  auto& reminders = engine.service<sb::Notifications>();
  reminders.setDesktopDelivery(true);
  reminders.deliverDue();
  return 0;
}

int runWindowed(const Options& o) {
  sb::Engine engine(engineDef(o));
  engine.log().setStderrSink(true);
  if (!app::applyServiceOverrides(engine, o.services, std::cerr)) return 2;
  engine.service<sb::Notifications>().setDesktopDelivery(true, reminderCommand(o));
  app::startGame(engine);
  app::WindowOptions w;
  w.fullscreen = o.fullscreen;
  w.mute = o.mute;
  w.fps = o.fps;
  auto recorder = recorderFor(o, engine);
  w.recorder = recorder.get();
  const int status = app::runWindow(engine, w);
  engine.shutdown();
  // What a replay of the recording must reach.
  if (recorder) std::cout << "state hash: " << std::hex << std::setw(16) << std::setfill('0') << app::stateHash(engine)
                          << std::dec << '\n';
  if (!saveRecording(o, recorder.get(), engine) && status == 0) return 1;
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"schoolbus: drive the school bus"};
  Options o;
  cli.set_version_flag("--version", std::string("schoolbus ") + SB_VERSION);
  cli.add_option("--data-dir", o.dataDir, "Where saves live");
  cli.add_option("--fps", o.fps, "Frame-rate cap of the window (default: the display's with vsync, else 60; 0: none)")
      ->check(CLI::Range(0, 1000));
  cli.add_option("--record", o.record, "Write what the player did as a play script into FILE");
  std::string seed;  // as written: the option parser's own conversion takes -1 and 2^64 for 2^64-1
  cli.add_option("--seed", seed, "Seed of the game's random source, 0 to 18446744073709551615");
  cli.add_flag("--headless", o.headless, "Run without a display at a fixed 60 Hz");
  cli.add_option("--script", o.script, "A play script for the headless runner");
  cli.add_flag("--fullscreen", o.fullscreen, "Start in full screen");
  cli.add_flag("--mute", o.mute, "No sound");
  cli.add_flag("--deliver-reminders", o.deliverReminders, "Show the reminders that are due on the desktop, then end");
  cli.add_option("--service", o.services,
                 "A setting of the simulated services over services.json, e.g. ads.fillRate=0.5");
  auto* saves = cli.add_subcommand("saves", "Look at the saved files");
  auto* show = saves->add_subcommand("show", "Print every persisted key and progress file as JSON");
  saves->require_subcommand(1);
  // `saves show --data-dir DIR` as well as `--data-dir DIR saves show`: the subcommands hand options
  // they do not know to the main command.
  saves->fallthrough();
  show->fallthrough();
  CLI11_PARSE(cli, argc, argv);
  if (cli.count("--data-dir") > 0 && o.dataDir.empty()) {
    std::cerr << "schoolbus: --data-dir needs a folder, not an empty text\n";
    return 2;
  }
  if (cli.count("--seed") > 0 && !parseSeed(seed, o.seed)) {
    std::cerr << "schoolbus: --seed needs a whole number from 0 to 18446744073709551615, not '" << seed << "'\n";
    return 2;
  }

  if (show->parsed()) return app::runSaveInspector(dataFolderOf(o), std::cout);
  if (o.deliverReminders) return deliverReminders(o);
  if (o.headless || !o.script.empty()) return runHeadless(o);
  if (!hasDisplay()) {
    std::cout << "schoolbus: no display found; running the demo headless (see --headless --script)\n";
    return runHeadless(o);
  }
  return runWindowed(o);
}
