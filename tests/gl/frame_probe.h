// Offscreen frames for the render tests: draw the engine's frame, then read pixels and mean luminance.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gl/frame_renderer.h"
#include "gl/screenshot.h"
#include "platform/core/engine.h"
#include "platform/math/rect.h"

namespace gl_test {

struct Rgb {
  int r, g, b;
};

/// One drawn frame, addressed in engine screen pixels (origin bottom-left).
struct Frame {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  ///< top row first

  Rgb at(float x, float y) const {
    const int px = std::clamp(static_cast<int>(x), 0, width - 1);
    const int py = std::clamp(height - 1 - static_cast<int>(y), 0, height - 1);
    const std::size_t i = (static_cast<std::size_t>(py) * static_cast<std::size_t>(width) + static_cast<std::size_t>(px)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
  }
  /// Relative luminance 0..255 of the sRGB pixel (Rec. 709 weights on the stored values).
  float luminance(float x, float y) const {
    const Rgb c = at(x, y);
    return 0.2126f * static_cast<float>(c.r) + 0.7152f * static_cast<float>(c.g) + 0.0722f * static_cast<float>(c.b);
  }
  float meanLuminance(const sb::Rect& r) const {
    double sum = 0;
    int n = 0;
    for (float y = std::max(r.y, 0.f); y < std::min(r.yMax(), static_cast<float>(height)); y += 1)
      for (float x = std::max(r.x, 0.f); x < std::min(r.xMax(), static_cast<float>(width)); x += 1, ++n)
        sum += luminance(x, y);
    return n ? static_cast<float>(sum / n) : 0.f;
  }
};

/// Draws the engine's current frame offscreen; nullopt (with `skipReason`) when no GL context exists.
inline std::optional<Frame> drawFrame(sb::Engine& engine, int width, int height, std::string& skipReason) {
  auto& offscreen = engine.service<gl::OffscreenRendering>();
  Frame f{width, height, offscreen.render(width, height)};
  if (f.rgba.empty()) {
    skipReason = "no OpenGL context could be created: " + offscreen.error();
    return std::nullopt;
  }
  return f;
}

/// The draw calls of the last frame drawn through `engine`'s offscreen renderer.
inline gl::FrameStats lastStats(sb::Engine& engine) {
  const auto* r = engine.service<gl::OffscreenRendering>().renderer();
  return r ? r->stats() : gl::FrameStats{};
}

}  // namespace gl_test

#define DRAW_OR_SKIP(var, engine, w, h)                        \
  std::string var##Skip;                                      \
  auto var##Frame = gl_test::drawFrame(engine, w, h, var##Skip); \
  if (!var##Frame) GTEST_SKIP() << var##Skip;                 \
  const gl_test::Frame& var = *var##Frame
