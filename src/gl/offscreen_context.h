// An OpenGL 3.3 core context with nothing on screen, for screenshots, tests and benchmarks.
#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace gl {

/// True when an X or Wayland display is named in the environment.
bool hasDisplay();

class OffscreenContext {
 public:
  /// A hidden window's context; with no display, SDL's offscreen (EGL) driver. Null with a reason.
  static std::unique_ptr<OffscreenContext> create(std::string& error);
  ~OffscreenContext();
  OffscreenContext(const OffscreenContext&) = delete;
  OffscreenContext& operator=(const OffscreenContext&) = delete;

  void makeCurrent();

 private:
  OffscreenContext() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
};

}  // namespace gl
