// The world's camera-facing and flat quads drawn unlit: sprites, line strips and particle billboards.
#include <algorithm>

#include "gl/world_renderer.h"
#include "platform/core/object.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"

namespace gl {

namespace {

// Column-major identity for the normal matrix: the quads' normals are passed on unrotated.
const float kIdentity3[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

}  // namespace

// Builds the item's quads on the CPU as one vertex list and hands it to drawDynamic in a single
// call, so a whole strip or particle system shares one texture and one material colour. Sprites
// stay in local space and use their model matrix; lines and particles are built in world space
// under an identity one.
void WorldRenderer::drawQuads(const Item& it, const sb::Camera& camera) {
  const unsigned fog = scene_.fog ? shaders::kFog : 0u;
  const sb::Vector3 eye = camera.object().transform().position();
  // When this returns true the stencil test has to be switched off again on every way out,
  // including the early return below; otherwise later draws would be masked too.
  const bool masked = it.kind == Item::Kind::Sprite && applySpriteMask(*static_cast<const sb::SpriteRenderer*>(it.what));
  if (!use(fog | shaders::kTextured)) {
    if (masked) glDisable(GL_STENCIL_TEST);
    return;
  }
  // Valid only after use() has succeeded, which is what sets the current program.
  const Uniforms& u = current_->u;
  // Quads have to show from both sides, as a sprite can be turned away from the camera.
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  glUniform1f(u.cutoff, 0);
  glUniform3f(u.emission, 0, 0, 0);
  glUniform4f(u.uvST, 1, 1, 0, 0);
  glUniformMatrix3fv(u.normalMat, 1, GL_FALSE, kIdentity3);
  const sb::Transform& camT = camera.object().transform();
  const sb::Vector3 camRight = camT.right(), camUp = camT.up();
  std::vector<Vertex> v;
  auto quad = [&v](sb::Vector3 p0, sb::Vector3 p1, sb::Vector3 p2, sb::Vector3 p3, float u0, float v0, float u1,
                   float v1, sb::Color c0, sb::Color c1) {
    const Vertex a{p0.x, p0.y, p0.z, 0, 0, -1, u0, v0, c0.r, c0.g, c0.b, c0.a};
    const Vertex b{p1.x, p1.y, p1.z, 0, 0, -1, u1, v0, c1.r, c1.g, c1.b, c1.a};
    const Vertex c{p2.x, p2.y, p2.z, 0, 0, -1, u1, v1, c1.r, c1.g, c1.b, c1.a};
    const Vertex d{p3.x, p3.y, p3.z, 0, 0, -1, u0, v1, c0.r, c0.g, c0.b, c0.a};
    // Two triangles share the diagonal from a to c, giving six vertices per quad and no index
    // buffer.
    v.insert(v.end(), {a, b, c, a, c, d});
  };
  if (it.kind == Item::Kind::Sprite) {
    const auto& sr = *static_cast<const sb::SpriteRenderer*>(it.what);
    const sb::Sprite& s = *sr.sprite;
    glUniformMatrix4fv(u.model, 1, GL_FALSE, sb::localToWorldMatrix(sr.object().transform()).data());
    const sb::Vector2 lo = s.minCorner(), size = s.size();
    const float tw = s.texture ? static_cast<float>(s.texture->width()) : 1.f;
    const float th = s.texture ? static_cast<float>(s.texture->height()) : 1.f;
    // Converts the sprite's pixel rectangle to texture shares: x 32 and width 32 in a texture 128
    // wide give 0.25 to 0.5. Without a texture the full 0 to 1 range is used.
    float u0 = s.texture ? s.rect.x / tw : 0, v0 = s.texture ? s.rect.y / th : 0;
    float u1 = s.texture ? s.rect.xMax() / tw : 1, v1 = s.texture ? s.rect.yMax() / th : 1;
    // Flipping swaps texture coordinates and leaves the corners alone, so the sprite mirrors in
    // place.
    if (sr.flipX) std::swap(u0, u1);
    if (sr.flipY) std::swap(v0, v1);
    quad({lo.x, lo.y, 0}, {lo.x + size.x, lo.y, 0}, {lo.x + size.x, lo.y + size.y, 0}, {lo.x, lo.y + size.y, 0}, u0,
         v0, u1, v1, sr.color, sr.color);
    drawDynamic(v, textures_.get(s.texture), it.material ? it.material->color : sb::Color::white());
    if (masked) glDisable(GL_STENCIL_TEST);
  } else if (it.kind == Item::Kind::Line) {
    const auto& lr = *static_cast<const sb::LineRenderer*>(it.what);
    glUniformMatrix4fv(u.model, 1, GL_FALSE, sb::Matrix4x4::identity().data());
    const sb::Matrix4x4 toWorld = sb::localToWorldMatrix(lr.object().transform());
    std::vector<sb::Vector3> p;
    // Local points are transformed here because the model matrix is identity; world-space points
    // pass through as they are.
    for (const sb::Vector3& q : lr.positions) p.push_back(lr.useWorldSpace ? q : toWorld.multiplyPoint3x4(q));
    // Counts segments, so four points give t values of 0, 1/3, 2/3 and 1. The lower bound of 1
    // avoids dividing by zero for a single point, which draws no segment.
    const float n = static_cast<float>(std::max<std::size_t>(p.size() - 1, 1));
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
      const float t0 = static_cast<float>(i) / n, t1 = static_cast<float>(i + 1) / n;
      const sb::Vector3 dir = (p[i + 1] - p[i]).normalized();
      const sb::Vector3 toEye = (eye - (p[i] + p[i + 1]) * 0.5f).normalized();
      // Perpendicular to both the segment and the direction to the eye from its midpoint, so the
      // ribbon turns its flat side to the camera. Each segment works out its own side, so
      // neighbours at a bend are not joined by a shared edge.
      const sb::Vector3 side = sb::cross(dir, toEye).normalized();
      // Halved because the ribbon extends to both sides of the line: widths 0.4 to 0.2 at t 0.5
      // give 0.3, or 0.15 each way.
      const float w0 = sb::lerp(lr.startWidth, lr.endWidth, t0) * 0.5f;
      const float w1 = sb::lerp(lr.startWidth, lr.endWidth, t1) * 0.5f;
      const sb::Color c0 = sb::lerp(lr.startColor, lr.endColor, t0), c1 = sb::lerp(lr.startColor, lr.endColor, t1);
      quad(p[i] - side * w0, p[i] + side * w0, p[i + 1] + side * w1, p[i + 1] - side * w1, 0, 0, 1, 1, c0, c1);
    }
    drawDynamic(v, textures_.get(it.material ? it.material->mainTexture() : nullptr),
                it.material ? it.material->color : sb::Color::white());
  } else {
    // Reached for any kind that is neither sprite nor line, so the cast relies on such items
    // pointing to a particle system.
    const auto& ps = *static_cast<const sb::ParticleSystem*>(it.what);
    glUniformMatrix4fv(u.model, 1, GL_FALSE, sb::Matrix4x4::identity().data());
    for (const sb::Particle& pt : ps.particles()) {
      const sb::Vector3 c = ps.worldPosition(pt);
      // Half the size along the camera's own axes keeps each billboard parallel to the view plane;
      // a size of 2 reaches 1 unit each way from the centre.
      const sb::Vector3 rx = camRight * (pt.size * 0.5f), uy = camUp * (pt.size * 0.5f);
      quad(c - rx - uy, c + rx - uy, c + rx + uy, c - rx + uy, 0, 0, 1, 1, pt.color, pt.color);
    }
    // A missing material or one without a texture falls back to the default particle texture; the
    // colour below falls back to white only when the material itself is missing.
    auto tex = ps.material && ps.material->mainTexture() ? ps.material->mainTexture() : particleTexture_;
    drawDynamic(v, textures_.get(tex), ps.material ? ps.material->color : sb::Color::white());
  }
}

}  // namespace gl
