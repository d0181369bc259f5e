// PNG writing and the offscreen path used by the headless runner.
#include "gl/screenshot.h"

#include <ctime>
#include <string_view>

#include "gl/frame_renderer.h"
#include "gl/offscreen_context.h"
#include "platform/core/engine.h"
#include "platform/formats/png.h"
#include "platform/store/atomic_file.h"

namespace gl {

// Turns a frame into a PNG file. In a headless run, renderScreenshot asks the engine's
// OffscreenRendering service for pixels and hands them to savePng, which encodes them and replaces
// the file atomically. The service creates its GL context, renderer and framebuffer on the first
// render and reuses them. An empty pixel vector is the failure signal between the steps, with the
// reason kept in the service's error text.
bool savePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba,
             sb::Log& log) {
  const auto png = sb::encodePng(width, height, 4, rgba);
  if (png.empty()) {
    log.error("Screenshot: cannot encode a " + std::to_string(width) + "x" + std::to_string(height) + " picture");
    return false;
  }
  sb::AtomicWriteOptions options;
  options.keepBackup = false;
  const std::string_view bytes(reinterpret_cast<const char*>(png.data()), png.size());
  if (!sb::writeFileAtomically(file, bytes, log, options)) return false;
  log.info("Screenshot saved: " + file.string());
  return true;
}

std::filesystem::path screenshotPath(const std::filesystem::path& folder) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::filesystem::path p = folder / (std::string("screenshot-") + stamp + ".png");
  // The counter starts at 2, so three pictures within one second end in "-120000.png",
  // "-120000-2.png" and "-120000-3.png". The name is only looked up, not reserved.
  for (int i = 2; std::filesystem::exists(p); ++i)
    p = folder / (std::string("screenshot-") + stamp + "-" + std::to_string(i) + ".png");
  return p;
}

OffscreenRendering::OffscreenRendering(sb::Engine& engine) : Service(engine) {}

OffscreenRendering::~OffscreenRendering() {
  // GL objects can only be deleted while their context is current, so the framebuffer and renderer
  // are released before the context itself.
  if (context_) context_->makeCurrent();
  target_.reset();
  renderer_.reset();
  context_.reset();
}

std::vector<std::uint8_t> OffscreenRendering::render(int width, int height) {
  // Creation is attempted once: after a failure, later calls return empty at once instead of
  // starting SDL again for each picture.
  if (!tried_) {
    tried_ = true;
    context_ = OffscreenContext::create(error_);
    if (context_) {
      renderer_ = std::make_unique<FrameRenderer>(engine().log());
      target_ = std::make_unique<Framebuffer>();
      if (!renderer_->ok()) error_ = renderer_->error();
    }
  }
  if (!context_ || !renderer_ || !renderer_->ok() || width < 1 || height < 1) return {};
  context_->makeCurrent();
  if (!target_->resize(width, height)) {
    error_ = "cannot make a " + std::to_string(width) + "x" + std::to_string(height) + " framebuffer";
    return {};
  }
  sb::Engine& e = engine();
  // The engine may be laid out for a window of another size, so its own size is put back after the
  // drawing.
  const float oldW = e.screenWidth(), oldH = e.screenHeight();
  e.setScreenSize(static_cast<float>(width), static_cast<float>(height));
  renderer_->draw(e, width, height, target_->id());
  // Pixels are read from whichever framebuffer is bound, so the target is bound again in case
  // drawing left another one bound.
  glBindFramebuffer(GL_FRAMEBUFFER, target_->id());
  auto pixels = readPixelsTopDown(width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  e.setScreenSize(oldW, oldH);
  return pixels;
}

bool renderScreenshot(sb::Engine& engine, const std::string& file, int width, int height) {
  auto& offscreen = engine.service<OffscreenRendering>();
  const auto pixels = offscreen.render(width, height);
  if (pixels.empty()) {
    engine.log().error("Screenshot: cannot draw offscreen: " + offscreen.error());
    return false;
  }
  return savePng(file, width, height, pixels, engine.log());
}

}  // namespace gl
