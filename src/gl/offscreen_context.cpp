// Hidden-window GL contexts, falling back to SDL's offscreen driver when no display works.
#include "gl/offscreen_context.h"

#include <SDL2/SDL.h>

#include <cstdlib>

namespace gl {

namespace {

bool tryCreate(SDL_Window*& window, SDL_GLContext& context, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("video: ") + SDL_GetError();
    return false;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // The 2D stage's sprite masks draw through the stencil.
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  window = SDL_CreateWindow("schoolbus offscreen", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (window) context = SDL_GL_CreateContext(window);
  if (window && context) return true;
  error = std::string("GL context: ") + SDL_GetError();
  if (window) SDL_DestroyWindow(window);
  window = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return false;
}

}  // namespace

bool hasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

std::unique_ptr<OffscreenContext> OffscreenContext::create(std::string& error) {
  std::unique_ptr<OffscreenContext> c(new OffscreenContext());
  SDL_GLContext gl = nullptr;
  bool ok = false;
  if (hasDisplay()) ok = tryCreate(c->window_, gl, error);
  if (!ok) {
    // No display (or a broken one): EGL through the offscreen driver needs no server.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // A failure here overwrites the first attempt's reason. After a success `error` may still hold
    // that reason, so callers must judge by the returned pointer.
    ok = tryCreate(c->window_, gl, error);
    // Any later video start in this process chooses its driver normally again.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  }
  if (!ok) return nullptr;
  c->context_ = gl;
  return c;
}

OffscreenContext::~OffscreenContext() {
  // The context goes before the window it was created for, and video shuts down last.
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void OffscreenContext::makeCurrent() { SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)); }

}  // namespace gl
