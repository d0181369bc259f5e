// Sprite masks in the 2D stage: a mask's shape goes into the stencil once for the run of masked sprites that
// follow it, and each of them draws only inside (or only outside) it.
#include "gl/world_renderer.h"
#include "platform/core/object.h"
#include "platform/render/renderer.h"
#include "platform/render2d/sprite_mask.h"

namespace gl {

namespace {
// Limits sprites to the inside or outside of a mask through the stencil, which holds 1 where the
// mask's shape was drawn and 0 elsewhere. applySpriteMask redraws the shape only when the mask
// differs from stencilMask_, then sets the test for the sprite that follows. True leaves the
// stencil test enabled, so the caller has to disable it after drawing. As one mask is remembered,
// sprites alternating between two masks redraw the shape at each change.
const float kIdentity3[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
}  // namespace

bool WorldRenderer::applySpriteMask(const sb::SpriteRenderer& sprite) {
  const auto* interaction = sprite.object().getComponent<sb::SpriteMaskInteraction>();
  if (!interaction || !interaction->enabled() || interaction->interaction == sb::MaskInteraction::None) return false;
  const sb::SpriteMask* mask = interaction->mask();
  if (!mask) return false;
  glEnable(GL_STENCIL_TEST);
  if (mask != stencilMask_) {
    // The cutout variant discards texels under the cutoff, and discarded pixels leave the stencil
    // at 0.
    if (!use(shaders::kTextured | shaders::kCutout)) {
      glDisable(GL_STENCIL_TEST);
      return false;
    }
    stencilMask_ = mask;
    // glClear obeys the stencil write mask, which the end of the previous call left at 0.
    glStencilMask(0xFF);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    // The shape goes into the stencil alone: no colour is written, and with the depth test off no
    // depth is either.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDisable(GL_DEPTH_TEST);
    const Uniforms& u = current_->u;
    glUniformMatrix4fv(u.model, 1, GL_FALSE, sb::localToWorldMatrix(mask->object().transform()).data());
    glUniformMatrix3fv(u.normalMat, 1, GL_FALSE, kIdentity3);
    glUniform4f(u.uvST, 1, 1, 0, 0);
    glUniform3f(u.emission, 0, 0, 0);
    const sb::Sprite* shape = mask->sprite.get();
    const bool textured = shape && shape->texture;
    // Without a picture the whole rectangle is inside.
    glUniform1f(u.cutoff, textured ? mask->alphaCutoff : 0.f);
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (textured) {
      const float tw = static_cast<float>(shape->texture->width()), th = static_cast<float>(shape->texture->height());
      // Pixels to texture fractions: a rect from x 32 to 64 in a texture 128 wide gives u 0.25 to
      // 0.5.
      u0 = shape->rect.x / tw, v0 = shape->rect.y / th, u1 = shape->rect.xMax() / tw, v1 = shape->rect.yMax() / th;
    }
    const float x0 = mask->centre.x - mask->size.x / 2, x1 = mask->centre.x + mask->size.x / 2;
    const float y0 = mask->centre.y - mask->size.y / 2, y1 = mask->centre.y + mask->size.y / 2;
    const Vertex a{x0, y0, 0, 0, 0, -1, u0, v0, 1, 1, 1, 1}, b{x1, y0, 0, 0, 0, -1, u1, v0, 1, 1, 1, 1};
    const Vertex c{x1, y1, 0, 0, 0, -1, u1, v1, 1, 1, 1, 1}, d{x0, y1, 0, 0, 0, -1, u0, v1, 1, 1, 1, 1};
    drawDynamic({a, b, c, a, c, d}, textures_.get(textured ? shape->texture : nullptr), sb::Color::white());
    glEnable(GL_DEPTH_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  }
  // The sprites only read the stencil, so the shape survives for the next one with the same mask.
  glStencilMask(0x00);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  glStencilFunc(interaction->interaction == sb::MaskInteraction::VisibleInsideMask ? GL_EQUAL : GL_NOTEQUAL, 1, 0xFF);
  return true;
}

}  // namespace gl
