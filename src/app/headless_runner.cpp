// The headless runner: commands against the play harness, a transcript, and the exit status.
#include "app/headless_runner.h"

#include <algorithm>
#include <cmath>
#include <iomanip>

#include "app/state_hash.h"
#include "platform/core/engine.h"
#include "platform/harness/play_harness.h"
#include "platform/store/prefs.h"

namespace app {

namespace {
/// How long `scene NAME` waits for the scene, in seconds of game time.
constexpr double kSceneTimeout = 60;
}  // namespace

HeadlessRunner::HeadlessRunner(sb::Engine& engine, sb::PlayHarness& harness, RunnerHooks hooks,
                               std::ostream& out)
    : engine_(engine), harness_(harness), hooks_(std::move(hooks)), out_(out) {}

RunResult HeadlessRunner::run(const Script& script) {
  std::size_t i = 0;
  for (; i < script.commands.size() && script.commands[i].op == Op::SetKey; ++i) execute(script.commands[i]);
  noteSceneChange();
  for (; i < script.commands.size(); ++i) {
    const Command& c = script.commands[i];
    if (!execute(c)) ++failures_;
    noteSceneChange();
    noteSaveNotice();
  }
  return failures_ == 0 ? RunResult::Passed : RunResult::Failed;
}

void HeadlessRunner::noteSceneChange() {
  std::string now = harness_.sceneName();
  if (now == lastScene_) return;
  out_ << "scene: " << now << '\n';
  lastScene_ = now;
}

void HeadlessRunner::noteSaveNotice() {
  if (auto notice = engine_.prefs().saveHealth().takeNotice()) out_ << "notice: " << *notice << '\n';
}

RunResult HeadlessRunner::finish(RunResult result) {
  noteSaveNotice();
  sb::SaveHealth& health = engine_.prefs().saveHealth();
  // The shutdown flush reported a failed prefs write to the health; dirty() also covers a store never flushed.
  const std::size_t unsaved = std::max<std::size_t>(health.pending(), engine_.prefs().dirty() ? 1 : 0);
  if (unsaved == 0) return result;
  out_ << "could not save: " << unsaved << (unsaved == 1 ? " file is" : " files are") << " not on disk\n";
  return result == RunResult::Passed ? RunResult::CouldNotSave : result;
}

void HeadlessRunner::printNewLog() {
  const auto& lines = engine_.log().lines();
  for (; logShown_ < lines.size(); ++logShown_) out_ << "  log: " << lines[logShown_].text << '\n';
}

bool HeadlessRunner::execute(const Command& c) {
  auto failed = [&](const std::string& why) {
    out_ << "FAILED line " << c.line << ": " << opName(c.op) << ": " << why << '\n';
    return false;
  };
  auto framesFor = [](double seconds) { return static_cast<int>(std::ceil(seconds * 60 - 1e-9)); };
  if (c.op != Op::SetKey && c.op != Op::Log) {
    out_ << "> " << opName(c.op);
    for (const auto& a : c.args) out_ << ' ' << a;
    if (c.op == Op::Wait || c.op == Op::Key) out_ << ' ' << c.seconds;
    out_ << '\n';
  }
  switch (c.op) {
    case Op::Wait:
      for (int f = framesFor(c.seconds); f > 0; --f) {
        harness_.runFrames(1);
        noteSceneChange();
      }
      return true;
    case Op::Frames:
      for (int f = c.frames; f > 0; --f) {
        harness_.runFrames(1);
        noteSceneChange();
      }
      return true;
    case Op::Scene: {
      for (int f = framesFor(kSceneTimeout); f > 0 && harness_.sceneName() != c.args[0]; --f) {
        harness_.runFrames(1);
        noteSceneChange();
      }
      if (harness_.sceneName() == c.args[0]) return true;
      return failed("the active scene is '" + harness_.sceneName() + "', not '" + c.args[0] + "' after " +
                    std::to_string(int(kSceneTimeout)) + " s");
    }
    case Op::Click:
      return harness_.press(c.args[0]) || failed("cannot press '" + c.args[0] + "' (see log)");
    case Op::Key: {
      auto key = sb::keyFromName(c.args[0]);
      if (!key) return failed("unknown key '" + c.args[0] + "'");
      harness_.holdKey(*key, c.seconds);
      return true;
    }
    case Op::Drag:
      return harness_.drag({c.x1, c.y1}, {c.x2, c.y2}, c.seconds) || failed("nothing to drag at the start point");
    case Op::Autopilot:
      if (!hooks_.autopilot || !hooks_.autopilot(engine_, c.on)) return failed("no autopilot in this scene");
      return true;
    case Op::ExpectText: {
      auto text = harness_.text(c.args[0]);
      if (!text) return failed("no text at '" + c.args[0] + "'");
      if (*text != c.args[1]) return failed("'" + c.args[0] + "' shows \"" + *text + "\", not \"" + c.args[1] + "\"");
      return true;
    }
    case Op::ExpectShown:
      return harness_.shown(c.args[0]) || failed("'" + c.args[0] + "' is not shown");
    case Op::ExpectHidden:
      return !harness_.shown(c.args[0]) || failed("'" + c.args[0] + "' is shown");
    case Op::ExpectKey: {
      auto& prefs = engine_.prefs();
      const std::string& key = c.args[0];
      auto type = prefs.typeOf(key);
      std::string actual = !type                              ? "(absent)"
                           : *type == sb::PrefType::Int       ? std::to_string(prefs.getInt(key))
                           : *type == sb::PrefType::Float     ? std::to_string(prefs.getFloat(key))
                                                              : prefs.getString(key);
      bool match = actual == c.args[1];
      if (!match && type && *type == sb::PrefType::Float) {
        try {
          match = std::abs(std::stod(c.args[1]) - prefs.getFloat(key)) < 1e-4;
        } catch (...) {
        }
      }
      return match || failed("key '" + key + "' is " + actual + ", not " + c.args[1]);
    }
    case Op::SetKey: {
      auto& prefs = engine_.prefs();
      if (c.args[1] == "int")
        prefs.setInt(c.args[0], std::stoi(c.args[2]));
      else if (c.args[1] == "float")
        prefs.setFloat(c.args[0], std::stof(c.args[2]));
      else
        prefs.setString(c.args[0], c.args[2]);
      out_ << "set-key " << c.args[0] << " = " << c.args[2] << '\n';
      return true;
    }
    case Op::Screenshot:
      if (!hooks_.screenshot || !hooks_.screenshot(engine_, c.args[0])) return failed("cannot take a screenshot");
      return true;
    case Op::Log:
      printNewLog();
      return true;
  }
  return true;
}

void HeadlessRunner::printHash() {
  out_ << "state hash: " << std::hex << std::setw(16) << std::setfill('0') << stateHash(engine_) << std::dec
       << '\n';
}

}  // namespace app
