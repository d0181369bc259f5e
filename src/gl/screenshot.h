// Screenshots: PNG files of the back buffer (window) or of a frame drawn offscreen (headless runs).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "gl/framebuffer.h"
#include "platform/core/service.h"

namespace sb {
class Engine;
class Log;
}  // namespace sb

namespace gl {

class FrameRenderer;
class OffscreenContext;

/// Encodes top-down RGBA rows as PNG and replaces `file` atomically; false (logged) on failure.
bool savePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba,
             sb::Log& log);

/// "screenshot-YYYYMMDD-HHMMSS.png" (local time) in `folder`, with a counter when taken.
std::filesystem::path screenshotPath(const std::filesystem::path& folder);

/// The engine's offscreen GL context and renderer, made on first use and kept while the engine lives.
class OffscreenRendering : public sb::Service {
 public:
  explicit OffscreenRendering(sb::Engine& engine);
  ~OffscreenRendering() override;

  /// Draws the current frame at width x height; top-down RGBA, or empty (with `error`) when no GL
  /// context can be made. The engine's screen size is width x height while drawing, then restored.
  std::vector<std::uint8_t> render(int width, int height);
  const std::string& error() const { return error_; }
  /// The renderer, once a frame was drawn (null before or without GL).
  FrameRenderer* renderer() const { return renderer_.get(); }

 private:
  std::unique_ptr<OffscreenContext> context_;
  std::unique_ptr<FrameRenderer> renderer_;
  std::unique_ptr<Framebuffer> target_;
  std::string error_;
  bool tried_ = false;
};

/// Draws the current frame offscreen into a PNG file; false (logged) when it cannot.
bool renderScreenshot(sb::Engine& engine, const std::string& file, int width, int height);

}  // namespace gl
