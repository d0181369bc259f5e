// The headless runner: commands against the play harness, a transcript, and the exit status.
#include "app/headless_runner.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iomanip>

#include "app/state_hash.h"
#include "platform/core/engine.h"
#include "platform/harness/play_harness.h"
#include "platform/harness/recorder.h"
#include "platform/sdk/ad_sdk.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"

namespace app {

namespace {
/// How long `scene NAME` waits for the scene, in seconds of game time.
constexpr double kSceneTimeout = 60;
}  // namespace

// Engine, harness and stream are held by reference, so all three must outlive the runner. The
// hooks are taken by value and moved in, and either of them may be empty, since execute() tests
// for that.
HeadlessRunner::HeadlessRunner(sb::Engine& engine, sb::PlayHarness& harness, RunnerHooks hooks,
                               std::ostream& out)
    : engine_(engine), harness_(harness), hooks_(std::move(hooks)), out_(out) {}

// Call this before run(): notes go to the recorder only once recorder_ is set, so set-key lines
// executed earlier would be lacking from the recording. Both recorder_ and the harness callback
// refer to the caller's object, which must live for as long as the harness runs frames.
void HeadlessRunner::record(sb::Recorder& recorder) {
  recorder_ = &recorder;
  harness_.afterFrame = [&recorder] { recorder.afterFrame(); };
}

RunResult HeadlessRunner::run(const Script& script) {
  std::size_t i = 0;
  // Takes just the unbroken set-key lines at the top, and leaves i at the first other command. A
  // set-key further down runs in its place in the loop below. The result can be dropped here
  // because the SetKey case has no failing return.
  for (; i < script.commands.size() && script.commands[i].op == Op::SetKey; ++i) execute(script.commands[i]);
  noteSceneChange();
  for (; i < script.commands.size(); ++i) {
    const Command& c = script.commands[i];
    // A failed command is counted and the script goes on, so one transcript can show several
    // failures.
    if (!execute(c)) ++failures_;
    noteSceneChange();
    noteSaveNotice();
  }
  return failures_ == 0 ? RunResult::Passed : RunResult::Failed;
}

// lastScene_ starts empty, so the first call prints the start-up scene, and later calls print only
// when the name differs. The loops in execute() call this after each frame; otherwise a scene that
// came and went within one wait would not be listed.
void HeadlessRunner::noteSceneChange() {
  std::string now = harness_.sceneName();
  if (now == lastScene_) return;
  out_ << "scene: " << now << '\n';
  lastScene_ = now;
}

void HeadlessRunner::noteSaveNotice() {
  if (auto notice = engine_.prefs().saveHealth().takeNotice()) out_ << "notice: " << *notice << '\n';
}

// Must follow engine.shutdown(), whose flush settles what is still pending. A Failed result stays
// Failed, though the unsaved line is still printed.
RunResult HeadlessRunner::finish(RunResult result) {
  noteSaveNotice();
  sb::SaveHealth& health = engine_.prefs().saveHealth();
  // The shutdown flush reported a failed prefs write to the health; dirty() also covers a store never flushed.
  const std::size_t unsaved = std::max<std::size_t>(health.pending(), engine_.prefs().dirty() ? 1 : 0);
  if (unsaved == 0) return result;
  out_ << "could not save: " << unsaved << (unsaved == 1 ? " file is" : " files are") << " not on disk\n";
  return result == RunResult::Passed ? RunResult::CouldNotSave : result;
}

// logShown_ is the index of the first line not yet printed, kept between calls: with 5 lines shown
// and 8 in the log, this prints the last 3.
void HeadlessRunner::printNewLog() {
  const auto& lines = engine_.log().lines();
  for (; logShown_ < lines.size(); ++logShown_) out_ << "  log: " << lines[logShown_].text << '\n';
}

bool HeadlessRunner::execute(const Command& c) {
  // Returns false so that cases can write `check || failed(...)`; the message is then built and
  // printed only when the check does not hold.
  auto failed = [&](const std::string& why) {
    out_ << "FAILED line " << c.line << ": " << opName(c.op) << ": " << why << '\n';
    return false;
  };
  auto framesFor = [](double seconds) { return sb::PlayHarness::framesIn(seconds); };
  // Does nothing unless record() was called. A frame count is passed by Load alone, as that
  // command runs a frame of its own.
  auto note = [&](std::string command, int frames = 0) {
    if (recorder_) recorder_->note(std::move(command), frames);
  };
  // These two write their own output: SetKey its `set-key` line, Log the log lines.
  if (c.op != Op::SetKey && c.op != Op::Log) {
    out_ << "> " << opName(c.op);
    for (const auto& a : c.args) out_ << ' ' << a;
    if (c.op == Op::Wait || c.op == Op::Key) out_ << ' ' << c.seconds;
    if (c.op == Op::Frames) out_ << ' ' << c.frames;
    if (c.op == Op::Pointer) out_ << ' ' << c.x1 << ' ' << c.y1 << (c.on ? " down" : " up");
    if (c.op == Op::Axis) out_ << ' ' << (c.on ? std::to_string(c.x1) : "off");
    if (c.op == Op::Scroll) out_ << ' ' << c.x1 << ' ' << c.y1;
    if (c.op == Op::Focus) out_ << (c.on ? " gained" : " lost");
    if (c.op == Op::AppPause || c.op == Op::Autopilot) out_ << (c.on ? " on" : " off");
    out_ << '\n';
  }
  switch (c.op) {
    case Op::Wait:
      // Frames run one at a time rather than in one call, so that each scene change on the way is
      // noticed.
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
      // The name is tested before each frame, so a scene that is already active costs no frames.
      // At 60 Hz the limit of 60 s is 3600 frames.
      for (int f = framesFor(kSceneTimeout); f > 0 && harness_.sceneName() != c.args[0]; --f) {
        harness_.runFrames(1);
        noteSceneChange();
      }
      if (harness_.sceneName() == c.args[0]) return true;
      return failed("the active scene is '" + harness_.sceneName() + "', not '" + c.args[0] + "' after " +
                    std::to_string(int(kSceneTimeout)) + " s");
    }
    case Op::Click: {
      // An input field (or any other control without a button) takes the click itself: it gains the focus.
      const sb::Object* o = engine_.find(c.args[0]);
      // An object with both a button and an input field is pressed as a button, and so is a path
      // that finds nothing.
      if (o && !o->getComponent<sb::Button>() && o->getComponent<sb::InputField>())
        return harness_.click(c.args[0]) || failed("cannot click '" + c.args[0] + "' (see log)");
      return harness_.press(c.args[0]) || failed("cannot press '" + c.args[0] + "' (see log)");
    }
    case Op::Key: {
      auto key = sb::keyFromName(c.args[0]);
      if (!key) return failed("unknown key '" + c.args[0] + "'");
      harness_.holdKey(*key, c.seconds);
      return true;
    }
    case Op::Drag:
      return harness_.drag({c.x1, c.y1}, {c.x2, c.y2}, c.seconds) || failed("nothing to drag at the start point");
    case Op::Autopilot:
      // Calling an empty std::function throws, hence the test first. Switching off also fails when
      // the hook finds no pilot.
      if (!hooks_.autopilot || !hooks_.autopilot(engine_, c.on)) return failed("no autopilot in this scene");
      return true;
    case Op::ExpectText: {
      // A recording keeps the run's checks, so that its replay checks the same.
      note("expect-text " + c.args[0] + " " + c.args[1]);
      // The note is made before the check, here and in the other expect commands, so an
      // expectation that fails is recorded too.
      auto text = harness_.text(c.args[0]);
      if (!text) return failed("no text at '" + c.args[0] + "'");
      if (*text != c.args[1]) return failed("'" + c.args[0] + "' shows \"" + *text + "\", not \"" + c.args[1] + "\"");
      return true;
    }
    case Op::ExpectShown:
      note("expect-shown " + c.args[0]);
      return harness_.shown(c.args[0]) || failed("'" + c.args[0] + "' is not shown");
    case Op::ExpectHidden:
      note("expect-hidden " + c.args[0]);
      return !harness_.shown(c.args[0]) || failed("'" + c.args[0] + "' is shown");
    case Op::ExpectKey: {
      note("expect-key " + c.args[0] + " " + c.args[1]);
      auto& prefs = engine_.prefs();
      const std::string& key = c.args[0];
      auto type = prefs.typeOf(key);
      // A missing key reads as "(absent)", so a script can expect that very text.
      std::string actual = !type                              ? "(absent)"
                           : *type == sb::PrefType::Int       ? std::to_string(prefs.getInt(key))
                           : *type == sb::PrefType::Float     ? std::to_string(prefs.getFloat(key))
                                                              : prefs.getString(key);
      // Ints and strings must match as text: 2 is not "2.0". A float of 0.5 prints as "0.500000",
      // so an expected "0.5" misses here and is compared as a number below, within 1e-4. If stod
      // throws on the expected text, match stays false.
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
        // The parser checked the range; strtod, unlike stof, takes a value too small for a float as 0.
        prefs.setFloat(c.args[0], static_cast<float>(std::strtod(c.args[2].c_str(), nullptr)));
      else
        prefs.setString(c.args[0], c.args[2]);
      out_ << "set-key " << c.args[0] << " = " << c.args[2] << '\n';
      note("set-key " + c.args[0] + " " + c.args[1] + " " + c.args[2]);
      return true;
    }
    case Op::Screenshot:
      if (!hooks_.screenshot || !hooks_.screenshot(engine_, c.args[0])) return failed("cannot take a screenshot");
      return true;
    case Op::Log:
      printNewLog();
      return true;
    // From here to Touches, these cases only set input state and run no frame; a later command
    // such as wait or frames lets the game see it. A pressed key stays down until its release or a
    // loss of focus.
    case Op::Press:
    case Op::Release:
      // The parser has checked the name.
      engine_.input().setKey(sb::keyFromName(c.args[0]).value_or(sb::Key::None), c.op == Op::Press);
      return true;
    case Op::Pointer:
      engine_.input().setPointerPosition({c.x1, c.y1});
      engine_.input().setPointerButton(0, c.on);
      return true;
    case Op::Axis:
      if (c.on) engine_.input().holdAxis(c.args[0], c.x1);
      else engine_.input().releaseAxis(c.args[0]);
      return true;
    case Op::Scroll:
      engine_.input().addScroll({c.x1, c.y1});
      return true;
    case Op::Type:
      // The argument holds the plain text, so it is escaped again to form a script line.
      note("type " + escapeTypedText(c.args[0]));
      harness_.typeText(c.args[0]);
      return true;
    case Op::Focus:
      // As the window does: nothing stays held while another window has the keyboard.
      note(c.on ? "focus gained" : "focus lost");
      if (!c.on) engine_.input().releaseAll();
      engine_.setApplicationFocus(c.on);
      return true;
    case Op::AppPause:
      // As the window minimised and restored.
      note(c.on ? "app-pause on" : "app-pause off");
      engine_.setApplicationPause(c.on);
      return true;
    case Op::Touches:
      engine_.input().setTouches(c.touches);
      return true;
    case Op::Ad: {
      auto* ads = engine_.findService<sb::AdSdk>();
      // Tested before the note, so an ad command that found no ad is not recorded.
      if (!ads || !ads->overlay()) return failed("no ad is showing");
      note("ad " + c.args[0]);
      if (c.args[0] == "close") ads->closeAdEarly();
      else if (c.args[0] == "skip") ads->finishAd();
      else ads->clickAd();
      return true;
    }
    case Op::Load: {
      // A negative index means the name is not in the build list. Returning here keeps the load
      // out of both the engine and the recording.
      if (engine_.scenes().buildIndexOf(c.args[0]) < 0)
        return failed("no scene named '" + c.args[0] + "' in the build list");
      note("load " + c.args[0], 1);
      engine_.scenes().loadScene(c.args[0]);
      // The scene has this one frame to become active, unlike `scene`, which waits.
      harness_.runFrames(1);
      noteSceneChange();
      if (harness_.sceneName() != c.args[0])
        return failed("the active scene is '" + harness_.sceneName() + "', not '" + c.args[0] + "'");
      return true;
    }
  }
  // Reached only by an op without a case, since each case above returns.
  return true;
}

void HeadlessRunner::printHash() {
  // Pads to 16 hex digits, so 0x1f prints as 000000000000001f. The width applies to one value
  // only, but hex would stay on the stream, so dec is set again.
  out_ << "state hash: " << std::hex << std::setw(16) << std::setfill('0') << stateHash(engine_) << std::dec
       << '\n';
}

}  // namespace app
