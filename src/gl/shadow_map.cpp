// Shadow-map fitting and its depth target.
#include "gl/shadow_map.h"

#include <algorithm>
#include <cmath>

namespace gl {

// Builds the sun's orthographic view and owns the depth texture drawn through it. fitSunView
// chooses the matrix and rounds its centre, so that small camera moves yield the same view;
// frustumOf turns a matrix like it into planes. ShadowMap makes its GL objects on the first begin,
// which therefore needs a current context, as does the destructor. begin leaves the framebuffer
// bound and the viewport changed, so the caller has to set both again before drawing elsewhere.
SunView fitSunView(sb::Vector3 eye, sb::Vector3 forward, sb::Vector3 sunDir, float distance, int mapSize,
                   float stepShare) {
  // A zero sun direction falls back to straight down, as lookAt needs a real direction.
  const sb::Vector3 dir = sunDir.normalized().magnitude() > 0 ? sunDir.normalized() : sb::Vector3{0, -1, 0};
  sb::Vector3 flat{forward.x, 0, forward.z};
  flat = flat.magnitude() > 1e-3f ? flat.normalized() : sb::Vector3{0, 0, 1};
  // The covered disc sits mostly ahead of the camera, where the player looks.
  const float needed = distance * 0.6f;
  // The slack is half the diagonal of a step of needed * stepShare. With distance 100 and share
  // 0.125, needed is 60 and the radius about 65.3.
  const float radius = needed * (1 + std::max(stepShare, 0.f) * 0.7072f);
  const sb::Vector3 centre = eye + flat * (distance * 0.4f);
  // An up vector parallel to the view direction would leave lookAt without a sideways axis.
  const sb::Vector3 up = std::fabs(dir.y) > 0.99f ? sb::Vector3{0, 0, 1} : sb::Vector3{0, 1, 0};
  const float depth = distance * 4;
  // Looking from the origin keeps the snapping grid fixed in the world; a view placed at the eye
  // would drag the grid along.
  const sb::Matrix4x4 view = sb::Matrix4x4::lookAt(sb::Vector3{0, 0, 0}, dir, up);
  // Snap the centre to whole texels (or whole steps of them) in the light's plane, and to steps in depth.
  const float texel = 2 * radius / static_cast<float>(mapSize);
  // A whole number of texels per step: in the example above 7.5 / 0.1275 rounds to 59.
  const float step = texel * std::max(1.f, std::round(needed * stepShare / texel));
  sb::Vector3 c = view.multiplyPoint3x4(centre);
  // Rounded, so that the needed disc is never more than half a step's diagonal off the centre.
  c.x = std::round(c.x / step) * step;
  c.y = std::round(c.y / step) * step;
  if (stepShare > 0) c.z = std::round(c.z / step) * step;
  const sb::Matrix4x4 proj = sb::Matrix4x4::ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius,
                                                  c.z - depth, c.z + depth);
  return {proj * view, texel};
}

sb::Frustum frustumOf(const sb::Matrix4x4& m) {
  sb::Frustum f;
  int plane = 0;
  for (int axis = 0; axis < 3; ++axis)
    for (float side : {1.f, -1.f}) {
      // Clip space keeps -w <= x <= w, so each plane is the matrix's last row plus or minus an
      // axis row, positive inside. The normals are not unit length: the sign is usable, the value
      // is no distance.
      f.normals[plane] = {m(3, 0) + side * m(axis, 0), m(3, 1) + side * m(axis, 1), m(3, 2) + side * m(axis, 2)};
      f.offsets[plane] = m(3, 3) + side * m(axis, 3);
      ++plane;
    }
  f.empty = false;
  return f;
}

ShadowMap::~ShadowMap() {
  if (texture_) glDeleteTextures(1, &texture_);
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
}

bool ShadowMap::begin(bool clear) {
  if (failed_) return false;
  if (!fbo_) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With comparison on, a shadow sampler returns filtered pass or fail results instead of raw
    // depth.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    // There is no colour attachment, so colour drawing and reading are switched off.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      // Remembered, so that later calls give up at once instead of creating the objects again.
      failed_ = true;
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      return false;
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, kShadowMapSize, kShadowMapSize);
  // A leftover scissor box or a closed depth mask would also restrict the clear below.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  if (clear) glClear(GL_DEPTH_BUFFER_BIT);
  return true;
}

bool ShadowMap::copyFrom(const ShadowMap& other) {
  if (!other.fbo_ || !begin(false)) return false;
  // begin has bound this map for both reading and drawing, so the source is bound after it.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, other.fbo_);
  glBlitFramebuffer(0, 0, kShadowMapSize, kShadowMapSize, 0, 0, kShadowMapSize, kShadowMapSize, GL_DEPTH_BUFFER_BIT,
                    GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  return true;
}

}  // namespace gl
