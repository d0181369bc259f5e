// An offscreen framebuffer: a colour texture and a depth buffer of one size.
#pragma once

#include <cstdint>
#include <vector>

#include "gl/gl.h"

namespace gl {

class Framebuffer {
 public:
  Framebuffer() = default;
  ~Framebuffer() { release(); }
  Framebuffer(const Framebuffer&) = delete;
  Framebuffer& operator=(const Framebuffer&) = delete;

  /// (Re)creates the buffers when the size changed; false when the driver refuses.
  bool resize(int width, int height);
  GLuint id() const { return fbo_; }
  GLuint colorTexture() const { return color_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void release();
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
};

/// A multisampled colour and depth target that the 3D pass draws into, resolved into a plain framebuffer.
class MultisampleBuffer {
 public:
  MultisampleBuffer() = default;
  ~MultisampleBuffer() { release(); }
  MultisampleBuffer(const MultisampleBuffer&) = delete;
  MultisampleBuffer& operator=(const MultisampleBuffer&) = delete;

  /// (Re)creates the buffers for a size and sample count (clamped to what the driver allows); false when
  /// it refuses.
  bool resize(int width, int height, int samples);
  GLuint id() const { return fbo_; }
  /// Copies the averaged colour into framebuffer `target` of the same size.
  void resolveInto(GLuint target) const;

 private:
  void release();
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0, samples_ = 0;
};

/// RGBA rows of the bound read framebuffer, top row first (as PNG wants them).
std::vector<std::uint8_t> readPixelsTopDown(int width, int height);

}  // namespace gl
