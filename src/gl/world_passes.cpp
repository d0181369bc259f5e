// The world renderer's full-frame passes: the sun's shadow map and the sky.
#include <algorithm>

#include "gl/draw_order.h"
#include "gl/world_renderer.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/render_world.h"
#include "platform/render/renderer.h"

namespace gl {

// Fills the sun's shadow map in two layers: the still batches are drawn into stillShadowMap_ and
// copied into shadowMap_, then the moving casters are drawn over the copy. Returns true only once
// scene_ holds the matching matrix and normal offset; with no sun, a dim one, shadows off or no
// shadow distance it returns false before touching GL.
bool WorldRenderer::renderShadows(const sb::Camera& camera, const sb::RenderSettings& s) {
  if (!sun_ || sun_->shadows == sb::LightShadows::None || sun_->intensity < kMinShadowSun || s.shadowDistance <= 0)
    return false;
  const sb::Transform& t = camera.object().transform();
  // The shorter of the two distances wins: a shadow distance of 150 with a far plane at 100 fits
  // the view to 100.
  const SunView view = fitSunView(t.position(), t.forward(), sun_->object().transform().forward(),
                                  std::min(s.shadowDistance, camera.farClipPlane), kShadowMapSize, kShadowStepShare);
  GLint target = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
  // The still batches' depth is drawn once per sun view and batch change, and copied under the moving
  // casters every frame: most of the map's cost is the town, which stands still.
  const StillShadows key{view.viewProj, batcher_.rebuilds(), batcher_.batches().size()};
  // Reuse needs the same sun matrix, rebuild count and batch count; a change in any one redraws
  // the still layer.
  const bool reuse = stillShadowsValid_ && key == stillShadows_;
  if (!reuse && !stillShadowMap_.begin()) return false;
  const sb::Frustum frustum = frustumOf(view.viewProj);
  for (const DepthProgram* p : {&depth_, &depthCutout_}) {
    glUseProgram(p->id);
    glUniformMatrix4fv(p->viewProj, 1, GL_FALSE, view.viewProj.data());
    glUniform1i(p->tex, 0);
    glUniform1f(p->cutoff, kCutoutAlpha);
  }
  // The loop above leaves depthCutout_ bound, so tracking must start there; starting at depth_
  // would skip the first switch and draw plain casters with the cut-out program.
  const DepthProgram* bound = &depthCutout_;
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // The bias pushes stored depths to keep lit surfaces from shadowing themselves. It is global
  // state, so both exits below switch it off.
  glPolygonOffset(kShadowSlopeBias, kShadowConstantBias);
  // Binds the plain or the cut-out depth program for a material, with its texture when it cuts.
  auto cutoutOf = [&](const sb::Material* m) {
    // A null material, an earlier queue or a missing texture all take the plain program, which
    // needs no texture.
    const bool cut = m && m->renderQueue >= kCutoutQueue && m->mainTexture();
    const DepthProgram* want = cut ? &depthCutout_ : &depth_;
    if (want != bound) glUseProgram(want->id);
    bound = want;
    if (cut) {
      const sb::Vector2 sc = m->mainTextureScale(), of = m->mainTextureOffset();
      // Set even when the program stays bound, since two cut-out materials in a row can differ in
      // texture and scale.
      glUniform4f(want->uvST, sc.x, sc.y, of.x, of.y);
      glBindTexture(GL_TEXTURE_2D, textures_.get(m->mainTexture()));
    }
    return want;
  };
  auto drawBatches = [&](const std::vector<const Batch*>& batches) {
    for (const Batch* b : batches) {
      if (!b->castShadows || b->tallest < kFlatCasterHeight || !frustum.intersects(b->bounds)) continue;
      // Batch vertices are already in world space, so the model matrix is identity.
      glUniformMatrix4fv(cutoutOf(b->material.get())->model, 1, GL_FALSE, sb::Matrix4x4::identity().data());
      glBindVertexArray(b->gpu.vao);
      glDrawElements(GL_TRIANGLES, b->gpu.indexCount, GL_UNSIGNED_INT, nullptr);
      ++drawCalls_;
    }
  };
  if (!reuse) {
    drawBatches(batcher_.batches());
    stillShadows_ = key;
    stillShadowsValid_ = true;
  }
  if (!shadowMap_.copyFrom(stillShadowMap_)) {
    // Dropping the key makes the next call redraw the still layer instead of trusting it.
    stillShadowsValid_ = false;
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    return false;
  }
  drawBatches(movers_.batches());
  auto* world = camera.engine().findService<sb::RenderWorld>();
  for (sb::Renderer* rd : world->renderers()) {
    if (!rd->castShadows || !liveOnActive(*rd) || !rd->hasContent()) continue;
    const auto* mr = dynamic_cast<const sb::MeshRenderer*>(rd);
    // Batched meshes went in with their batch; drawing them here would repeat them.
    if (!mr || batcher_.batched(*mr) || movers_.batched(*mr)) continue;
    const sb::Material* m = rd->sharedMaterial().get();
    if (transparentMaterial(m)) continue;
    const sb::Bounds bounds = rd->bounds();
    // Extents are half sizes, so 0.1 in y means a caster 0.2 high.
    if (bounds.extents.y * 2 < kFlatCasterHeight || !frustum.intersects(bounds)) continue;
    const GpuMesh* gm = meshes_.get(*mr->mesh);
    if (!gm) continue;
    glUniformMatrix4fv(cutoutOf(m)->model, 1, GL_FALSE, sb::localToWorldMatrix(rd->object().transform()).data());
    glBindVertexArray(gm->vao);
    glDrawElements(GL_TRIANGLES, gm->indexCount, GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
  // The depth programs were bound without going through current_, so it is cleared to make the
  // next surface draw bind its own.
  current_ = nullptr;
  // Clip space of the sun's view; the shader maps it to texture space.
  scene_.shadowMatrix = view.viewProj;
  // Turns an offset counted in texels into world units: texels 0.05 wide and an offset of 2 give
  // 0.1.
  scene_.shadowNormalOffset = view.texelWorld * kShadowNormalOffsetTexels;
  return true;
}

void WorldRenderer::drawSky(const sb::Camera& camera, const sb::RenderSettings& s) {
  sb::Color zenith = s.skybox ? s.skybox->color * s.skyboxColor : s.skyboxColor;
  // Colours are made linear before they are mixed below.
  zenith = toLinear(zenith);
  const sb::Color white{1, 1, 1, 1};
  // With fog the horizon takes the fog colour, so fogged distance blends into the sky. Otherwise
  // it lies 45% of the way from the zenith to a grey: a day zenith channel of 0.2 gives 0.2 + 0.45
  // * (0.85 - 0.2), about 0.49.
  const sb::Color horizon = s.fog ? toLinear(s.fogColor) : sb::lerp(zenith, white * (s.night ? 0.08f : 0.85f), 0.45f);
  const sb::Color groundAmbient = toLinear(s.ambientLight) * kGroundAmbientShare;
  const sb::Color ground = sb::lerp(horizon, groundAmbient, 0.6f);
  const sb::Matrix4x4 inv = (camera.projectionMatrix() * camera.worldToCameraMatrix()).inverse();
  const sb::Vector3 eye = camera.object().transform().position();
  const SkyProgram& p = s.night ? nightSky_ : sky_;
  glUseProgram(p.id);
  glUniformMatrix4fv(p.invViewProj, 1, GL_FALSE, inv.data());
  glUniform3f(p.eye, eye.x, eye.y, eye.z);
  glUniform3f(p.zenith, zenith.r, zenith.g, zenith.b);
  glUniform3f(p.horizon, horizon.r, horizon.g, horizon.b);
  glUniform3f(p.ground, ground.r, ground.g, ground.b);
  // Without a sun the direction still gets a valid unit vector, and the black colour removes its
  // light.
  const sb::Vector3 d = sun_ ? sun_->object().transform().forward().normalized() : sb::Vector3{0, -1, 0};
  const sb::Color sc = sun_ ? toLinear(sun_->color) : sb::Color::black();
  glUniform3f(p.sunDir, d.x, d.y, d.z);
  glUniform3f(p.sunColor, sc.r, sc.g, sc.b);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // The sky is tested against depth but must not write it. The mask is restored after the draw,
  // because it would also block later depth writes and clears.
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(skyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++drawCalls_;
  glDepthMask(GL_TRUE);
  current_ = nullptr;
}

}  // namespace gl
