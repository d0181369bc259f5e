// The game window: SDL2 with an OpenGL 3.3 core context, running the engine's frame loop.
#pragma once

#include <string>

namespace sb {
class Engine;
}

namespace app {

struct WindowOptions {
  bool fullscreen = false;
  bool mute = false;
  int width = 1280;   ///< pixels
  int height = 720;   ///< pixels
};

/// Draws the current frame offscreen (no display needed) into a PNG file; false (logged) when it cannot.
bool renderScreenshot(sb::Engine& engine, const std::string& file, int width, int height);

/// Opens the window and runs frames until it is closed or the game quits; 0 then, 1 when no window or
/// GL context could be made. The caller shuts the engine down afterwards.
int runWindow(sb::Engine& engine, const WindowOptions& options);

}  // namespace app
