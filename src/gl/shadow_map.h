// The sun's shadow map: a depth texture over the area around the camera, seen along the sun's direction.
#pragma once

#include "gl/gl.h"
#include "platform/math/matrix.h"
#include "platform/math/vector.h"
#include "platform/render/camera.h"

namespace gl {

/// Shadow map side, texels.
inline constexpr int kShadowMapSize = 1024;

/// Where the sun's depth is taken from for one camera.
struct SunView {
  sb::Matrix4x4 viewProj;
  /// World units one texel covers.
  float texelWorld = 0;
};

/// An orthographic view along `sunDir` covering a disc of `distance` ahead of and around the eye, snapped
/// to whole texels so that shadow edges do not crawl while the camera moves.
SunView fitSunView(sb::Vector3 eye, sb::Vector3 forward, sb::Vector3 sunDir, float distance, int mapSize);

/// The six planes of any view-projection matrix (OpenGL clip conventions).
sb::Frustum frustumOf(const sb::Matrix4x4& viewProj);

class ShadowMap {
 public:
  ShadowMap() = default;
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  /// Binds the depth target and clears it; false when the driver refuses it.
  bool begin();
  GLuint texture() const { return texture_; }

 private:
  GLuint fbo_ = 0, texture_ = 0;
  bool failed_ = false;
};

}  // namespace gl
