// OpenGL 3.3 core entry points (Mesa's libGL exports them) and small helpers for shaders and buffers.
#pragma once

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>

#include <string>

namespace gl {

/// A linked program; 0 (with the compiler's message in `error`) when a stage fails.
GLuint buildProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

/// A vertex array with one dynamic vertex buffer, for geometry rebuilt every draw (UI quads, lines).
class DynamicBuffer {
 public:
  DynamicBuffer() = default;
  ~DynamicBuffer();
  DynamicBuffer(const DynamicBuffer&) = delete;
  DynamicBuffer& operator=(const DynamicBuffer&) = delete;

  /// Creates the GL objects; `layout` is called with the buffer bound to set the attributes.
  template <class F>
  void create(F&& layout) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    layout();
    glBindVertexArray(0);
  }
  /// Uploads `bytes` and binds the vertex array for drawing.
  void upload(const void* data, std::size_t bytes);

 private:
  GLuint vao_ = 0, vbo_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace gl
