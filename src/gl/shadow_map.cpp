// Shadow-map fitting and its depth target.
#include "gl/shadow_map.h"

#include <cmath>

namespace gl {

// Fits the sun's orthographic view to the ground near the camera and owns the depth texture drawn
// through it. fitSunView yields the view-projection matrix, frustumOf turns such a matrix into
// culling planes, and ShadowMap::begin prepares the target for the depth pass. The GL objects are
// created on the first begin, which therefore needs a current context, as does the destructor.
SunView fitSunView(sb::Vector3 eye, sb::Vector3 forward, sb::Vector3 sunDir, float distance, int mapSize) {
  const sb::Vector3 dir = sunDir.normalized().magnitude() > 0 ? sunDir.normalized() : sb::Vector3{0, -1, 0};
  sb::Vector3 flat{forward.x, 0, forward.z};
  flat = flat.magnitude() > 1e-3f ? flat.normalized() : sb::Vector3{0, 0, 1};
  // The covered disc sits mostly ahead of the camera, where the player looks.
  const float radius = distance * 0.6f;
  // With a distance of 100 the radius is 60 and the centre lies 40 ahead, so coverage runs from 20
  // behind the eye to 100 in front.
  const sb::Vector3 centre = eye + flat * (distance * 0.4f);
  // A nearly vertical sun is almost parallel to the usual up vector, which would leave the view's
  // sideways axis undefined.
  const sb::Vector3 up = std::fabs(dir.y) > 0.99f ? sb::Vector3{0, 0, 1} : sb::Vector3{0, 1, 0};
  const float depth = distance * 4;
  // The view sits at the world origin, not at the eye, so the texel grid stays fixed while the
  // camera moves; otherwise the snapping below would achieve nothing.
  const sb::Matrix4x4 view = sb::Matrix4x4::lookAt(sb::Vector3{0, 0, 0}, dir, up);
  // Snap the centre to whole texels in the light's plane.
  const float texel = 2 * radius / static_cast<float>(mapSize);
  sb::Vector3 c = view.multiplyPoint3x4(centre);
  c.x = std::floor(c.x / texel) * texel;
  c.y = std::floor(c.y / texel) * texel;
  const sb::Matrix4x4 proj = sb::Matrix4x4::ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius,
                                                  c.z - depth, c.z + depth);
  return {proj * view, texel};
}

sb::Frustum frustumOf(const sb::Matrix4x4& m) {
  sb::Frustum f;
  int plane = 0;
  for (int axis = 0; axis < 3; ++axis)
    for (float side : {1.f, -1.f}) {
      // Each plane is the matrix's last row plus or minus another row, from -w <= x <= w and
      // likewise for y and z. A point is inside where normal·p + offset >= 0. The normals are not
      // unit length, so only the sign is a reliable test, not the distance.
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

bool ShadowMap::begin() {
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
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    // There is no colour attachment, so colour drawing and reading are switched off.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      // A refusal is remembered, so later frames skip the shadow pass without retrying.
      failed_ = true;
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      return false;
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, kShadowMapSize, kShadowMapSize);
  // glClear obeys both the scissor box and the depth mask; state left by earlier drawing could
  // otherwise leave old depths in place.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  return true;
}

}  // namespace gl
