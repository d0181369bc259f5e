// The window loop: events to input and focus, a tick per frame at the real frame time, draw, sound.
#include "app/window/window.h"

#include <SDL2/SDL.h>

#include <map>
#include <memory>

#include "gl/ad_overlay.h"
#include "app/window/audio_mixer.h"
#include "app/window/bindings.h"
#include "gl/frame_renderer.h"
#include "app/window/input_mapper.h"
#include "app/window/save_notice.h"
#include "gl/screenshot.h"
#include "platform/core/engine.h"
#include "platform/sdk/ad_sdk.h"
#include "platform/store/prefs.h"
#include "platform/ui/event_system.h"

namespace app {

namespace {

/// Frame time of the first frame, seconds.
constexpr double kFirstFrameSeconds = 1.0 / 60;
/// Pause between frames while minimised, milliseconds (nothing is seen, so spare the CPU).
constexpr Uint32 kMinimisedDelayMs = 30;

struct Sdl {
  explicit Sdl(Uint32 flags) : ok(SDL_Init(flags) == 0) {}
  ~Sdl() { SDL_Quit(); }
  bool ok;
};

struct GlWindow {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  ~GlWindow() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
  }
};

}  // namespace

bool renderScreenshot(sb::Engine& engine, const std::string& file, int width, int height) {
  return gl::renderScreenshot(engine, file, width, height);
}

int runWindow(sb::Engine& engine, const WindowOptions& options) {
  sb::Log& log = engine.log();
  Sdl sdl(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | (options.mute ? 0u : SDL_INIT_AUDIO));
  if (!sdl.ok) {
    log.error(std::string("Window: SDL could not start: ") + SDL_GetError());
    return 1;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  GlWindow gw;
  gw.window = SDL_CreateWindow("School Bus", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, flags);
  if (gw.window) gw.context = SDL_GL_CreateContext(gw.window);
  if (!gw.context) {
    log.error(std::string("Window: no OpenGL 3.3 core context: ") + SDL_GetError());
    return 1;
  }
  SDL_GL_SetSwapInterval(1);

  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(gw.window, &width, &height);
  engine.setScreenSize(static_cast<float>(width), static_cast<float>(height));

  {
    gl::FrameRenderer renderer(log);
    if (!renderer.ok()) return 1;
    const auto dataFolder = engine.application().persistentDataPath();
    window::InputMapper mapper(window::loadBindings(dataFolder, log));
    std::unique_ptr<window::AudioMixer> mixer;
    if (!options.mute) {
      mixer = std::make_unique<window::AudioMixer>(log, std::filesystem::path(SB_ASSETS_DIR) / "sounds");
      if (!mixer->open()) mixer.reset();
    }
    std::map<SDL_JoystickID, SDL_GameController*> pads;
    SDL_StartTextInput();

    bool screenshot = false, minimised = false, running = true;
    window::SaveNotice saveNotice;
    renderer.overlay = [&](gl::UiRenderer& ui) {
      const double now = engine.time().realtimeSinceStartup();
      saveNotice.update(engine.prefs().saveHealth(), now);
      saveNotice.draw(ui, now, width, height);
    };
    engine.onDraw = [&] {
      renderer.draw(engine, width, height, 0);
      if (!screenshot) return;
      screenshot = false;
      glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
      glReadBuffer(GL_BACK);
      gl::savePng(gl::screenshotPath(dataFolder), width, height, gl::readPixelsTopDown(width, height), log);
    };

    Uint64 last = SDL_GetPerformanceCounter();
    double dt = kFirstFrameSeconds;
    while (running && !engine.application().quitRequested()) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
        switch (e.type) {
          case SDL_QUIT:
            running = false;
            break;
          case SDL_WINDOWEVENT:
            switch (e.window.event) {
              case SDL_WINDOWEVENT_SIZE_CHANGED:
                SDL_GL_GetDrawableSize(gw.window, &width, &height);
                engine.setScreenSize(static_cast<float>(width), static_cast<float>(height));
                break;
              case SDL_WINDOWEVENT_FOCUS_LOST:
                mapper.releaseAll(engine.input());
                engine.setApplicationFocus(false);
                break;
              case SDL_WINDOWEVENT_FOCUS_GAINED:
                engine.setApplicationFocus(true);
                break;
              case SDL_WINDOWEVENT_MINIMIZED:
                minimised = true;
                engine.setApplicationPause(true);
                break;
              case SDL_WINDOWEVENT_RESTORED:
                if (minimised) engine.setApplicationPause(false);
                minimised = false;
                break;
              default:
                break;
            }
            break;
          case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
              pads[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
            break;
          case SDL_CONTROLLERDEVICEREMOVED:
            mapper.handle(e, engine.input(), height, nullptr);
            if (auto it = pads.find(e.cdevice.which); it != pads.end()) {
              SDL_GameControllerClose(it->second);
              pads.erase(it);
            }
            break;
          case SDL_MOUSEBUTTONDOWN:
            if (auto* ads = engine.findService<sb::AdSdk>(); ads && ads->overlay()) {
              // The ad covers the game: the press is the ad's, not the game's.
              const sb::Vector2 p{static_cast<float>(e.button.x), static_cast<float>(height - 1 - e.button.y)};
              gl::pressAdOverlay(*ads, p, width, height);
              break;
            }
            [[fallthrough]];
          default:
            if (mapper.handle(e, engine.input(), height, engine.findService<sb::EventSystem>()) ==
                window::WindowRequest::Screenshot)
              screenshot = true;
            break;
        }
      }
      engine.tick(dt);
      SDL_GL_SwapWindow(gw.window);
      if (mixer) mixer->update(engine);
      if (minimised) SDL_Delay(kMinimisedDelayMs);
      const Uint64 now = SDL_GetPerformanceCounter();
      dt = static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
      last = now;
    }
    engine.onDraw = nullptr;
    SDL_StopTextInput();
    mixer.reset();
    for (auto& [id, pad] : pads) SDL_GameControllerClose(pad);
  }
  return 0;
}

}  // namespace app
