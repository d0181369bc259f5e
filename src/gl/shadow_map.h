// The sun's shadow map: a depth texture over the area around the camera, seen along the sun's direction.
#pragma once

#include "gl/gl.h"
#include "platform/math/matrix.h"
#include "platform/math/vector.h"
#include "platform/render/camera.h"

namespace gl {

/// Shadow map side, texels.
inline constexpr int kShadowMapSize = 1024;
/// The sun's view moves in steps of this share of its radius, so that the still casters' depth can be
/// kept for many frames while the camera drives on; the view is widened by half a step's diagonal so that
/// what the camera needs is always inside, 0..1 (0: it follows every texel).
inline constexpr float kShadowStepShare = 0.125f;

/// Where the sun's depth is taken from for one camera.
struct SunView {
  sb::Matrix4x4 viewProj;
  /// World units one texel covers.
  float texelWorld = 0;
};

/// An orthographic view along `sunDir` covering a disc of `distance` ahead of and around the eye, snapped
/// to whole texels so that shadow edges do not crawl while the camera moves, and to steps of `stepShare`
/// of its radius (in depth too), so that it stays the same while the camera moves within a step.
SunView fitSunView(sb::Vector3 eye, sb::Vector3 forward, sb::Vector3 sunDir, float distance, int mapSize,
                   float stepShare = 0);

/// The six planes of any view-projection matrix (OpenGL clip conventions).
sb::Frustum frustumOf(const sb::Matrix4x4& viewProj);

class ShadowMap {
 public:
  ShadowMap() = default;
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  /// Binds the depth target and clears it (or keeps what it holds); false when the driver refuses it.
  bool begin(bool clear = true);
  /// Copies `other`'s depth into this map (both the same size); leaves this map's target bound.
  bool copyFrom(const ShadowMap& other);
  GLuint texture() const { return texture_; }

 private:
  GLuint fbo_ = 0, texture_ = 0;
  bool failed_ = false;
};

}  // namespace gl
