// The play-script parser.
#include "app/script.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "platform/core/input.h"
#include "platform/harness/recorder.h"

namespace app {

namespace {

// Turns the text of a play script into a list of commands, or stops at the first bad line with its
// number and a message. Each line loses its comment and outer spaces, its first word is looked up
// in a table, and a switch then takes the arguments off the remaining text word by word. Whatever
// the switch leaves over is an error, so branches that take free text must empty the remainder
// themselves. Ranges and fixed words are checked during parsing, before any command runs.
struct OpSpec {
  std::string_view name;
  Op op;
};
// Read in both directions: parseScript goes from name to Op, opName from Op to name. An Op without
// a row here cannot be written in a script, and opName shows it as "?".
constexpr OpSpec kOps[] = {
    {"wait", Op::Wait},           {"frames", Op::Frames},           {"scene", Op::Scene},
    {"click", Op::Click},         {"key", Op::Key},                 {"drag", Op::Drag},
    {"autopilot", Op::Autopilot}, {"expect-text", Op::ExpectText},  {"expect-shown", Op::ExpectShown},
    {"expect-hidden", Op::ExpectHidden}, {"expect-key", Op::ExpectKey}, {"set-key", Op::SetKey},
    {"screenshot", Op::Screenshot}, {"log", Op::Log},
    {"press", Op::Press},         {"release", Op::Release},         {"pointer", Op::Pointer},
    {"axis", Op::Axis},           {"scroll", Op::Scroll},           {"type", Op::Type},
    {"focus", Op::Focus},         {"load", Op::Load},               {"touches", Op::Touches},
    {"ad", Op::Ad},               {"app-pause", Op::AppPause},
};

// Dropping '\r' as well lets files with Windows line ends parse. Spaces inside the text stay.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

/// Longest wait, key hold or drag a script may ask for, in seconds of game time (a day).
constexpr double kMaxScriptSeconds = 86400;
/// Most frames one `frames` line may run: a day at 60 Hz.
constexpr int kMaxScriptFrames = 86400 * 60;
/// Largest drag, pointer or touch coordinate, axis value or wheel step, in pixels (or units) either way.
constexpr double kMaxScriptPixels = 1e6;

/// '#' at the start of a line or of a word starts a comment; inside a word (a path, a text) it is kept.
std::string_view withoutComment(std::string_view line) {
  // In `click Road/#3 # open it` the first '#' follows a slash and stays, while the second follows
  // a space and starts the comment.
  for (std::size_t i = 0; i < line.size(); ++i)
    if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
  return line;
}

/// Splits off the first word; the rest stays as it is (trimmed).
std::string_view nextWord(std::string_view& rest) {
  // "key Space 2" gives "key" and leaves "Space 2". When nothing is left the word is empty, which
  // is how callers notice a missing argument.
  rest = trim(rest);
  std::size_t end = rest.find_first_of(" \t");
  std::string_view word = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view{} : trim(rest.substr(end));
  return word;
}

// The whole word must be the number, so "1.5x" fails. from_chars also accepts "inf" and "nan",
// hence the isfinite test.
bool toDouble(std::string_view s, double& out) {
  if (s.empty()) return false;
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end && std::isfinite(out);
}

/// Straight to float, so that a recorded position reads back as the very same float.
bool toFloat(std::string_view s, float& out) {
  if (s.empty()) return false;
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  // Pointer and touch pixels, axis values and wheel notches alike: within a bound no screen comes near.
  return ec == std::errc() && p == end && std::isfinite(out) && std::fabs(out) <= kMaxScriptPixels;
}

// "2.5" fails because parsing stops at the dot, and a value beyond int's range fails through ec.
bool toInt(std::string_view s, int& out) {
  if (s.empty()) return false;
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end;
}

}  // namespace

// The backslash is escaped too, or a typed backslash followed by 's' would come back as a space. A
// space and a backslash come out as `\s\\`; unescapeTypedText reverses this.
std::string escapeTypedText(std::string_view text) {
  std::string out;
  for (char ch : text) {
    if (ch == ' ') out += "\\s";
    else if (ch == '\\') out += "\\\\";
    else out += ch;
  }
  return out;
}

namespace {
// Reads from left to right and takes each pair as one unit: `\\s` gives a backslash and then a
// plain 's', not a space. A backslash before another character, or at the end, is kept as it is.
std::string unescapeTypedText(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 's' || text[i + 1] == '\\')) {
      out += text[i + 1] == 's' ? ' ' : '\\';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}
}  // namespace

std::string_view opName(Op op) {
  for (const auto& s : kOps)
    if (s.op == op) return s.name;
  return "?";
}

// On failure the result is empty and `error` holds the line and message; commands parsed before
// the bad line are dropped with the local script.
std::optional<Script> parseScript(std::string_view text, ScriptError& error) {
  Script script;
  int lineNo = 0;
  // Returns nullopt so that `return fail(...)` both fills the error and leaves the parser. lineNo
  // is captured by reference, so it is the current line.
  auto fail = [&](std::string message) {
    error = {lineNo, std::move(message)};
    return std::nullopt;
  };
  while (!text.empty()) {
    // Counted before blank and comment lines are skipped, so that the numbers match those in an
    // editor.
    ++lineNo;
    std::size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    // A last line without a newline empties the text here, which ends the loop.
    text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    line = trim(withoutComment(line));
    if (line.empty()) continue;

    std::string_view rest = line;
    std::string_view name = nextWord(rest);
    const OpSpec* entry = nullptr;
    for (const auto& s : kOps)
      if (s.name == name) entry = &s;
    if (!entry) return fail("unknown command '" + std::string(name) + "'");

    Command c;
    c.op = entry->op;
    c.line = lineNo;
    // Reports through fail but returns a bool, so it can stand in a condition; the comma drops
    // fail's nullopt, and the caller must return nullopt itself.
    auto needSeconds = [&](std::string_view word, const char* what) {
      const bool ok = toDouble(word, c.seconds) && c.seconds >= 0 && c.seconds <= kMaxScriptSeconds;
      return ok ? true : (fail(std::string(what)), false);
    };
    switch (c.op) {
      case Op::Wait:
        if (!needSeconds(nextWord(rest), "wait needs SECONDS (a number from 0 to 86400)")) return std::nullopt;
        break;
      case Op::Frames:
        // The upper limit is 86400 * 60 = 5184000 frames.
        if (!toInt(nextWord(rest), c.frames) || c.frames < 0 || c.frames > kMaxScriptFrames)
          return fail("frames needs N (a whole number from 0 to " + std::to_string(kMaxScriptFrames) + ")");
        break;
      case Op::Scene:
        if (rest.empty()) return fail("scene needs NAME");
        c.args.emplace_back(rest);  // scene names have spaces ("Hill Road")
        // The timeout is fixed, as everything after the command belongs to the name and leaves no
        // place for a number.
        c.seconds = 60;
        rest = {};
        break;
      case Op::Click:
      case Op::ExpectShown:
      case Op::ExpectHidden:
        if (rest.empty()) return fail(std::string(name) + " needs PATH");
        // The path takes the whole remainder and may have spaces. In `drag` and `expect-text` it
        // is a single word, because more arguments follow it.
        c.args.emplace_back(rest);
        rest = {};
        break;
      case Op::Key: {
        std::string_view key = nextWord(rest);
        if (key.empty()) return fail("key needs NAME SECONDS");
        c.args.emplace_back(key);
        if (!needSeconds(nextWord(rest), "key needs NAME SECONDS (a number from 0 to 86400)")) return std::nullopt;
        break;
      }
      case Op::Drag: {
        std::string_view path = nextWord(rest);
        // X1, Y1, X2, Y2 and SECONDS in that order. The pixel bound is applied to all five; it
        // does no harm to the seconds, whose own limit of 86400 is lower and is tested after the
        // loop.
        double v[5];
        for (double& d : v)
          if (!toDouble(nextWord(rest), d) || std::abs(d) > kMaxScriptPixels)
            return fail("drag needs PATH X1 Y1 X2 Y2 SECONDS (pixels within 1e6, seconds from 0 to 86400)");
        if (path.empty() || v[4] < 0 || v[4] > kMaxScriptSeconds)
          return fail("drag needs PATH X1 Y1 X2 Y2 SECONDS (pixels within 1e6, seconds from 0 to 86400)");
        c.args.emplace_back(path);
        c.x1 = float(v[0]), c.y1 = float(v[1]), c.x2 = float(v[2]), c.y2 = float(v[3]), c.seconds = v[4];
        break;
      }
      case Op::Autopilot:
      case Op::AppPause: {
        std::string_view w = nextWord(rest);
        if (w != "on" && w != "off") return fail(std::string(name) + " needs on or off");
        c.on = w == "on";
        break;
      }
      case Op::ExpectText: {
        std::string_view path = nextWord(rest);
        if (path.empty()) return fail("expect-text needs PATH TEXT");
        c.args.emplace_back(path);
        // Pushed even when empty, so the command has two arguments in either case.
        c.args.emplace_back(rest);  // the text may be empty or have spaces
        rest = {};
        break;
      }
      case Op::ExpectKey: {
        std::string_view key = nextWord(rest);
        // Unlike the text of `expect-text`, the value may not be empty.
        if (key.empty() || rest.empty()) return fail("expect-key needs NAME VALUE");
        c.args.emplace_back(key);
        c.args.emplace_back(rest);
        rest = {};
        break;
      }
      case Op::SetKey: {
        std::string_view key = nextWord(rest);
        std::string_view type = nextWord(rest);
        if (key.empty() || (type != "int" && type != "float" && type != "text"))
          return fail("set-key needs NAME int|float|text VALUE");
        // d and i serve only the checks below; the command keeps the value as it was written.
        double d = 0;
        int i = 0;
        if (type == "int" && !toInt(rest, i))
          return fail("set-key int needs a whole number from -2147483648 to 2147483647");
        if (type == "float" && (!toDouble(rest, d) || std::abs(d) > std::numeric_limits<float>::max()))
          return fail("set-key float needs a number within a float's range (about 3.4e38 either way)");
        // Looking at the last command is enough: the first set-key has nothing before it, and each
        // later one must follow another set-key. Even a `log` line in front is refused.
        if (!script.commands.empty() && script.commands.back().op != Op::SetKey)
          return fail("set-key must come before the first frame (at the top of the script)");
        c.args = {std::string(key), std::string(type), std::string(rest)};
        rest = {};
        break;
      }
      case Op::Screenshot:
        if (rest.empty()) return fail("screenshot needs FILE");
        c.args.emplace_back(rest);
        rest = {};
        break;
      // Takes no arguments; the check after the switch catches any that follow.
      case Op::Log:
        break;
      case Op::Press:
      case Op::Release: {
        std::string_view key = nextWord(rest);
        if (key.empty()) return fail(std::string(name) + " needs NAME");
        // Looked up here so that a misspelt key fails with its line number before the run starts.
        if (!sb::keyFromName(key)) return fail("unknown key '" + std::string(key) + "'");
        c.args.emplace_back(key);
        break;
      }
      case Op::Pointer: {
        // If X is bad, Y is not read and `state` holds the wrong word, but then ok is false and
        // the line is refused anyway.
        const bool ok = toFloat(nextWord(rest), c.x1) && toFloat(nextWord(rest), c.y1);
        std::string_view state = nextWord(rest);
        if (!ok || (state != "down" && state != "up")) return fail("pointer needs X Y down|up");
        c.on = state == "down";
        break;
      }
      case Op::Axis: {
        std::string_view axis = nextWord(rest);
        std::string_view value = nextWord(rest);
        // A missing value is not "off", so it goes on to toFloat, which refuses the empty word.
        // With "off", x1 stays 0.
        c.on = value != "off";
        if (axis.empty() || (c.on && !toFloat(value, c.x1))) return fail("axis needs NAME VALUE|off");
        c.args.emplace_back(axis);
        break;
      }
      case Op::Scroll:
        if (!toFloat(nextWord(rest), c.x1) || !toFloat(nextWord(rest), c.y1)) return fail("scroll needs X Y");
        break;
      case Op::Type:
        if (rest.empty()) return fail("type needs TEXT");
        // Unescaped only now, after the trimming, so `type \s` yields a single space.
        c.args.push_back(unescapeTypedText(rest));
        rest = {};
        break;
      case Op::Focus: {
        std::string_view w = nextWord(rest);
        if (w != "lost" && w != "gained") return fail("focus needs lost or gained");
        c.on = w == "gained";
        break;
      }
      case Op::Touches: {
        constexpr std::string_view kUsage = "touches needs none or groups of ID X Y DX DY began|moved|stationary|ended|canceled";
        // Leaves the touch list empty, which is different from a bare `touches`: that is an error.
        if (rest == "none") {
          rest = {};
          break;
        }
        if (rest.empty()) return fail(std::string(kUsage));
        // Each round takes one group of six words or fails, so the loop ends. A group cut short
        // gives empty words, which the number and phase checks refuse.
        while (!rest.empty()) {
          sb::Touch t;
          const bool ok = toInt(nextWord(rest), t.fingerId) && toFloat(nextWord(rest), t.position.x) &&
                          toFloat(nextWord(rest), t.position.y) && toFloat(nextWord(rest), t.deltaPosition.x) &&
                          toFloat(nextWord(rest), t.deltaPosition.y);
          // The phase is read only after five good numbers, so the one test below covers both
          // kinds of error.
          const auto phase = ok ? sb::touchPhaseFromName(nextWord(rest)) : std::nullopt;
          if (!phase) return fail(std::string(kUsage));
          t.phase = *phase;
          c.touches.push_back(t);
        }
        break;
      }
      case Op::Ad: {
        std::string_view w = nextWord(rest);
        if (w != "close" && w != "skip" && w != "click") return fail("ad needs close, skip or click");
        c.args.emplace_back(w);
        break;
      }
      case Op::Load:
        if (rest.empty()) return fail("load needs SCENE");
        c.args.emplace_back(rest);
        rest = {};
        break;
    }
    // One check for all commands: `wait 1 2` leaves "2" and is refused.
    if (!rest.empty()) return fail("unexpected '" + std::string(rest) + "' after " + std::string(name));
    script.commands.push_back(std::move(c));
  }
  return script;
}

}  // namespace app
