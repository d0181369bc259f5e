// Anti-aliasing of the 3D image as a post pass (edge-directed blending), far cheaper than multisampling
// under a software rasterizer.
#pragma once

#include <string>

#include "gl/gl.h"

namespace gl {

class AntiAliasPass {
 public:
  AntiAliasPass() = default;
  ~AntiAliasPass();
  AntiAliasPass(const AntiAliasPass&) = delete;
  AntiAliasPass& operator=(const AntiAliasPass&) = delete;

  bool init(std::string& error);
  /// Draws `source` (a colour texture of width x height) into framebuffer `target`, edges smoothed.
  void apply(GLuint source, int width, int height, GLuint target);

 private:
  GLuint program_ = 0, vao_ = 0;
  GLint source_ = -1;
};

}  // namespace gl
