// The window loop: events to input and focus, a tick per frame at the real frame time, draw, sound,
// and a cap on the frame rate.
#include "app/window/window.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <thread>

#include "app/script.h"
#include "app/window/audio_mixer.h"
#include "app/window/bindings.h"
#include "app/window/frame_pacer.h"
#include "gl/ad_overlay.h"
#include "gl/frame_renderer.h"
#include "app/window/input_mapper.h"
#include "app/window/save_notice.h"
#include "gl/screenshot.h"
#include "platform/core/engine.h"
#include "platform/core/key_bindings.h"
#include "platform/harness/recorder.h"
#include "platform/sdk/ad_sdk.h"
#include "platform/store/prefs.h"
#include "platform/ui/event_system.h"

namespace app {

namespace {

/// Frame time of the first frame, seconds.
constexpr double kFirstFrameSeconds = 1.0 / 60;
/// Pause between frames while minimised, milliseconds (nothing is seen, so spare the CPU).
constexpr Uint32 kMinimisedDelayMs = 30;
/// Frame-rate cap without vsync, or when the display's rate is unknown, frames per second.
constexpr int kDefaultFps = 60;
/// Frame time while recording, seconds: the replay's fixed frame.
constexpr double kRecordedFrameSeconds = 1.0 / 60;

/// The cap: the player's choice, else the display's rate behind vsync (some drivers accept vsync and
/// do not wait for it), else kDefaultFps.
int frameCap(const WindowOptions& options, SDL_Window* window, bool vsync) {
  // A cap of 0 or more wins outright, even while recording, and 0 itself means no cap; a negative
  // one goes on to the choices below.
  if (options.fps >= 0) return options.fps;
  // A recording steps 1/60 s a frame: at another rate its game time would run off real time.
  if (options.recorder) return kDefaultFps;
  // Without vsync the display is not queried at all. A failed query, or a refresh rate of 0 (SDL's
  // "unspecified"), ends at kDefaultFps.
  SDL_DisplayMode mode{};
  if (vsync && SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
  return kDefaultFps;
}

// A steady clock does not jump when the system time is set, so the pacer's waits stay right. The
// value has no fixed zero: use it for differences.
double steadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// SDL's lifetime as an object: runWindow declares it before GlWindow, so it is destroyed after it
// and SDL_Quit runs on every return path once the window is gone.
struct Sdl {
  explicit Sdl(Uint32 flags) : ok(SDL_Init(flags) == 0) {}
  ~Sdl() { SDL_Quit(); }
  bool ok;
};

// Null members are skipped, so an early return with a window but no context cleans up correctly.
// The context goes before the window it was made for.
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
  // The 2D stage's sprite masks draw through the stencil.
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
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
  const bool vsync = SDL_GL_SetSwapInterval(1) == 0;
  window::FramePacer pacer({static_cast<double>(frameCap(options, gw.window, vsync))});
  log.info("Window: vsync " + std::string(vsync ? "on" : "off") + ", frame cap " +
           (pacer.period() > 0 ? std::to_string(static_cast<int>(std::lround(1 / pacer.period()))) + " fps" : "none"));
  sb::Recorder* recorder = options.recorder;

  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(gw.window, &width, &height);
  engine.setScreenSize(static_cast<float>(width), static_cast<float>(height));
  // The headless replay runs at 1280x720: another size lays the screens out elsewhere.
  if (recorder)
    recorder->addHeader("window " + std::to_string(width) + "x" + std::to_string(height) +
                        " pixels; a replay matches when this is 1280x720 and the window was not resized");

  {
    gl::FrameRenderer renderer(log);
    if (!renderer.ok()) return 1;
    const auto dataFolder = engine.application().persistentDataPath();
    auto& bindings = engine.service<sb::KeyBindings>();
    bindings.load(dataFolder);
    window::InputMapper mapper(bindings);
    mapper.setWindowSize(width, height);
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
                mapper.setWindowSize(width, height);
                break;
              case SDL_WINDOWEVENT_FOCUS_LOST:
                // Nothing stays held and the sound stops (the mixer hears the focus) until it returns.
                if (recorder) recorder->note("focus lost");
                mapper.releaseAll(engine.input());
                engine.setApplicationFocus(false);
                break;
              case SDL_WINDOWEVENT_FOCUS_GAINED:
                if (recorder) recorder->note("focus gained");
                engine.setApplicationFocus(true);
                break;
              case SDL_WINDOWEVENT_MINIMIZED:
                if (recorder && !minimised) recorder->note("app-pause on");
                minimised = true;
                engine.setApplicationPause(true);
                break;
              case SDL_WINDOWEVENT_RESTORED:
                if (minimised) {
                  if (recorder) recorder->note("app-pause off");
                  engine.setApplicationPause(false);
                }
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
              const gl::AdPress press = gl::pressAdOverlay(*ads, p, width, height);
              if (recorder && press != gl::AdPress::None)
                recorder->note(press == gl::AdPress::Close  ? "ad close"
                               : press == gl::AdPress::Skip ? "ad skip"
                                                            : "ad click");
              break;
            }
            [[fallthrough]];
          case SDL_FINGERDOWN:
          case SDL_FINGERMOTION:
          case SDL_FINGERUP:
            // Under an ad new fingers are the ad's (its press comes as SDL's touch-made mouse event); a
            // finger lifted then is still let go of.
            if ((e.type == SDL_FINGERDOWN || e.type == SDL_FINGERMOTION) && engine.findService<sb::AdSdk>() &&
                engine.findService<sb::AdSdk>()->overlay())
              break;
            [[fallthrough]];
          default:
            if (recorder && e.type == SDL_TEXTINPUT) recorder->note("type " + escapeTypedText(e.text.text));
            if (mapper.handle(e, engine.input(), height, engine.findService<sb::EventSystem>()) ==
                window::WindowRequest::Screenshot)
              screenshot = true;
            break;
        }
      }
      mapper.beginFrame(engine.input());
      engine.tick(recorder ? kRecordedFrameSeconds : dt);
      if (recorder) recorder->afterFrame();
      SDL_GL_SwapWindow(gw.window);
      if (mixer) mixer->update(engine);
      if (minimised) SDL_Delay(kMinimisedDelayMs);
      if (const double wait = pacer.delayAfterFrame(steadySeconds()); wait > 0)
        std::this_thread::sleep_for(std::chrono::duration<double>(wait));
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
