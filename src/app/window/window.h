// The game window: SDL2 with an OpenGL 3.3 core context, running the engine's frame loop.
#pragma once

#include <string>

namespace sb {
class Engine;
class Recorder;
}

namespace app {

struct WindowOptions {
  bool fullscreen = false;
  bool mute = false;
  int width = 1280;   ///< pixels
  int height = 720;   ///< pixels
  /// Frame-rate cap, frames per second: -1 picks one (the display's refresh rate when vsync is on, to
  /// catch drivers that ignore it; 60 when vsync is off or the rate unknown); 0 none.
  int fps = -1;
  /// When set, every frame is recorded into it and frames run at a fixed 1/60 s (what a replay runs).
  sb::Recorder* recorder = nullptr;
};

/// Draws the current frame offscreen (no display needed) into a PNG file; false (logged) when it cannot.
bool renderScreenshot(sb::Engine& engine, const std::string& file, int width, int height);

/// Opens the window and runs frames until it is closed or the game quits; 0 then, 1 when no window or
/// GL context could be made. The caller shuts the engine down afterwards.
int runWindow(sb::Engine& engine, const WindowOptions& options);

}  // namespace app
