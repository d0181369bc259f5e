// Framebuffer creation and read-back.
#include "gl/framebuffer.h"

#include <algorithm>
#include <cstring>

namespace gl {

// Creates, resizes and frees offscreen render targets and reads finished pixels back to memory.
// Both target classes work alike: resize keeps matching buffers, otherwise it releases the old
// ones, builds new ones and asks the driver whether the set is complete. A rebuild leaves
// framebuffer 0 bound, so callers bind id() afterwards. Refused buffers are released at once, so
// id() is then 0 and the next resize tries again.
bool Framebuffer::resize(int width, int height) {
  width = std::max(width, 1), height = std::max(height, 1);
  if (fbo_ && width == width_ && height == height_) return true;
  release();
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glGenTextures(1, &color_);
  glBindTexture(GL_TEXTURE_2D, color_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  width_ = width, height_ = height;
  if (!ok) release();
  return ok;
}

// Zeroing the names and sizes lets resize and the destructor call this in any state, and makes the
// next resize rebuild.
void Framebuffer::release() {
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  if (color_) glDeleteTextures(1, &color_);
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  fbo_ = color_ = depth_ = 0;
  width_ = height_ = 0;
}

std::vector<std::uint8_t> readPixelsTopDown(int width, int height) {
  const auto w = static_cast<std::size_t>(std::max(width, 0)), h = static_cast<std::size_t>(std::max(height, 0));
  std::vector<std::uint8_t> bottomUp(w * h * 4), out(w * h * 4);
  // Negative sizes were clamped to 0 above, so an empty or negative area returns here before GL
  // sees it.
  if (out.empty()) return out;
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  const std::size_t row = w * 4;
  // GL's row 0 is the bottom one: with h = 3, output row 0 comes from GL row 2.
  for (std::size_t y = 0; y < h; ++y) std::memcpy(out.data() + y * row, bottomUp.data() + (h - 1 - y) * row, row);
  return out;
}

bool MultisampleBuffer::resize(int width, int height, int samples) {
  width = std::max(width, 1), height = std::max(height, 1);
  GLint most = 1;
  glGetIntegerv(GL_MAX_SAMPLES, &most);
  // The clamped count is what gets stored and compared: asking for 16 where the driver allows 8
  // matches samples_ = 8 next time, instead of rebuilding on every call.
  samples = std::clamp(samples, 1, std::max(most, 1));
  if (fbo_ && width == width_ && height == height_ && samples == samples_) return true;
  release();
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glGenRenderbuffers(1, &color_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  width_ = width, height_ = height, samples_ = samples;
  if (!ok) release();
  return ok;
}

void MultisampleBuffer::resolveInto(GLuint target) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
  // A multisampled source can't be scaled by a blit, hence the equal rectangles. Depth is not
  // carried over.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  // Leaves the target bound for both reading and drawing, so later passes continue on the resolved
  // image.
  glBindFramebuffer(GL_FRAMEBUFFER, target);
}

void MultisampleBuffer::release() {
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  fbo_ = color_ = depth_ = 0;
  width_ = height_ = samples_ = 0;
}

}  // namespace gl
