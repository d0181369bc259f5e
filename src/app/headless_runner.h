// Runs a play script against the game with no display, at a fixed 60 Hz, and reports a transcript.
#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "app/script.h"

namespace sb {
class Engine;
class PlayHarness;
class Recorder;
}  // namespace sb

namespace app {

/// What the runner cannot do by itself; the game and the renderer fill these in.
struct RunnerHooks {
  /// Switches the autopilot of the active level; false when there is none.
  std::function<bool(sb::Engine&, bool on)> autopilot;
  /// Renders the current frame into a PNG file; false when it cannot.
  std::function<bool(sb::Engine&, const std::string& file)> screenshot;
};

/// CouldNotSave: every expectation held, but some save was still not on disk when the run ended.
enum class RunResult { Passed = 0, Failed = 1, BadScript = 2, CouldNotSave = 3 };

class HeadlessRunner {
 public:
  HeadlessRunner(sb::Engine& engine, sb::PlayHarness& harness, RunnerHooks hooks, std::ostream& out);

  /// Applies the script's set-key lines (before the first frame), then runs the rest.
  RunResult run(const Script& script);
  /// Records the run into `recorder`: every frame the harness runs and the commands that are not input.
  void record(sb::Recorder& recorder);
  /// Writes the state hash line: persisted keys, progress files, the active scene, body positions.
  void printHash();
  /// After the engine's shutdown flush: `result`, or CouldNotSave (with a transcript line) when a passed
  /// run left a save unwritten.
  RunResult finish(RunResult result);

 private:
  bool execute(const Command& c);
  void noteSceneChange();
  void printNewLog();
  void noteSaveNotice();

  sb::Engine& engine_;
  sb::PlayHarness& harness_;
  RunnerHooks hooks_;
  std::ostream& out_;
  sb::Recorder* recorder_ = nullptr;
  std::string lastScene_;
  std::size_t logShown_ = 0;
  int failures_ = 0;
};

}  // namespace app
