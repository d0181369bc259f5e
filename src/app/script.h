// Play scripts for the headless runner: one command a line, '#' comments, parsed with line numbers.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/input.h"

namespace app {

enum class Op {
  Wait, Frames, Scene, Click, Key, Drag, Autopilot, ExpectText, ExpectShown, ExpectHidden, ExpectKey,
  SetKey, Screenshot, Log,
  // These run no frame: they set input for the frames that follow (a recording writes them).
  Press, Release, Pointer, Axis, Scroll, Type, Focus, Touches, Ad, AppPause,
  Load
};

struct Command {
  Op op{};
  int line = 0;
  std::vector<std::string> args;  // words after the command, the last text argument keeps its spaces
  double seconds = 0;             // wait, key, drag, scene timeout
  int frames = 0;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // drag, pointer and scroll; x1 is an axis's value
  bool on = false;  // autopilot on, pointer down, axis held, focus gained, app-pause on
  std::vector<sb::Touch> touches;
};

struct ScriptError {
  int line = 0;
  std::string message;
};

struct Script {
  std::vector<Command> commands;
};

/// Parses a whole script; the first bad line gives an error with its number.
std::optional<Script> parseScript(std::string_view text, ScriptError& error);

std::string_view opName(Op op);

/// `type TEXT` writes a space as `\s` and a backslash as `\\`, so that text with spaces at its ends (SDL
/// gives one typed character at a time) survives a line's trimming.
std::string escapeTypedText(std::string_view text);

}  // namespace app
