// The 3D pass: one shader for lit meshes and unlit sprites, lines and particle billboards.
#include "gl/world_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/render/bounds.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_world.h"
#include "platform/render/renderer.h"

namespace gl {

namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform vec4 uUvST;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
  vec4 w = uModel * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vNormal = uNormalMat * aNormal;
  vUv = aUv * uUvST.xy + uUvST.zw;
  vColor = aColor;
  gl_Position = uViewProj * w;
}
)";

const char* kFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform vec4 uColor;
uniform int uLit;
uniform float uCutoff;
uniform vec3 uAmbient;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform int uPointCount;
uniform vec4 uPointPos[8];
uniform vec4 uPointColor[8];
uniform vec4 uPointDir[8];
uniform vec3 uEye;
uniform int uFogMode;
uniform vec4 uFogColor;
uniform vec3 uFogParams;
out vec4 fragColor;
void main() {
  vec4 base = texture(uTex, vUv) * uColor * vColor;
  if (base.a < uCutoff) discard;
  vec3 rgb = base.rgb;
  if (uLit == 1) {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 light = uAmbient + uLightColor * max(dot(n, -uLightDir), 0.0);
    for (int i = 0; i < uPointCount; ++i) {
      vec3 d = uPointPos[i].xyz - vWorld;
      float dist = length(d);
      vec3 l = d / max(dist, 1e-4);
      float att = clamp(1.0 - dist / uPointPos[i].w, 0.0, 1.0);
      att *= att;
      if (uPointColor[i].w > -1.5) {
        float c = dot(-l, uPointDir[i].xyz);
        att *= smoothstep(uPointColor[i].w, mix(uPointColor[i].w, 1.0, 0.25), c);
      }
      light += uPointColor[i].rgb * att * max(dot(n, l), 0.0);
    }
    rgb *= light;
  }
  if (uFogMode != 0) {
    float dist = length(vWorld - uEye);
    float f = 1.0;
    if (uFogMode == 1) f = clamp((uFogParams.z - dist) / max(uFogParams.z - uFogParams.y, 1e-4), 0.0, 1.0);
    else if (uFogMode == 2) f = exp(-uFogParams.x * dist);
    else f = exp(-pow(uFogParams.x * dist, 2.0));
    rgb = mix(uFogColor.rgb, rgb, f);
  }
  fragColor = vec4(rgb, base.a);
}
)";

constexpr int kOpaqueQueue = 2000, kCutoutQueue = 2450, kTransparentQueue = 3000;

bool liveOnActive(const sb::Component& c) { return c.isActiveAndEnabled(); }

void normalMatrix(const sb::Matrix4x4& model, float out[9]) {
  const sb::Matrix4x4 n = model.inverse().transpose();
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) out[c * 3 + r] = std::isfinite(n(r, c)) ? n(r, c) : (r == c ? 1.f : 0.f);
}

struct Item {
  enum class Kind { Mesh, Sprite, Line, Particles } kind;
  const sb::Component* what;
  int queue;
  int sortingOrder;
  float distance;
};

}  // namespace

WorldRenderer::~WorldRenderer() {
  if (program_) glDeleteProgram(program_);
}

bool WorldRenderer::init(std::string& error) {
  program_ = buildProgram(kVertex, kFragment, error);
  if (!program_) return false;
  auto at = [&](const char* name) { return glGetUniformLocation(program_, name); };
  u_ = {at("uModel"),      at("uViewProj"),   at("uNormalMat"), at("uUvST"),      at("uColor"),
        at("uLit"),        at("uCutoff"),     at("uAmbient"),   at("uLightDir"),  at("uLightColor"),
        at("uPointCount"), at("uPointPos"),   at("uPointColor"), at("uPointDir"), at("uEye"),
        at("uFogMode"),    at("uFogColor"),   at("uFogParams"), at("uTex")};
  dynamic_.create([] {
    const GLsizei stride = sizeof(Vertex);
    const int sizes[4] = {3, 3, 2, 4};
    std::size_t offset = 0;
    for (GLuint i = 0; i < 4; ++i) {
      glEnableVertexAttribArray(i);
      glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
      offset += static_cast<std::size_t>(sizes[i]) * sizeof(float);
    }
  });
  particleTexture_ = sb::Texture::radial("Default-Particle", sb::Color::white(), 32);
  return true;
}

sb::Color WorldRenderer::clearColorOf(const sb::Camera& camera, const sb::RenderSettings* settings) {
  if (camera.clearFlags == sb::CameraClearFlags::Skybox && settings) {
    sb::Color sky = settings->skybox ? settings->skybox->color * settings->skyboxColor : settings->skyboxColor;
    if (settings->night) sky = sky * kNightAmbientFactor;
    return sky;
  }
  return camera.backgroundColor;
}

void WorldRenderer::setLights(sb::Engine& engine, const sb::Camera& camera, const sb::RenderSettings& s) {
  const float night = s.night ? kNightAmbientFactor : 1.f;
  glUniform3f(u_.ambient, s.ambientLight.r * night, s.ambientLight.g * night, s.ambientLight.b * night);
  auto* world = engine.findService<sb::RenderWorld>();
  const sb::Light* sun = nullptr;
  std::vector<const sb::Light*> points;
  if (world)
    for (const sb::Light* l : world->lights()) {
      if (!liveOnActive(*l) || l->intensity <= 0) continue;
      if (l->type == sb::LightType::Directional) {
        if (!sun || l->intensity > sun->intensity) sun = l;
      } else {
        points.push_back(l);
      }
    }
  if (sun) {
    const sb::Vector3 d = sun->object().transform().forward().normalized();
    const float k = sun->intensity * (s.night ? kNightSunFactor : 1.f);
    glUniform3f(u_.lightDir, d.x, d.y, d.z);
    glUniform3f(u_.lightColor, sun->color.r * k, sun->color.g * k, sun->color.b * k);
  } else {
    glUniform3f(u_.lightDir, 0, -1, 0);
    glUniform3f(u_.lightColor, 0, 0, 0);
  }
  const sb::Vector3 eye = camera.object().transform().position();
  auto reach = [&](const sb::Light* l) { return sb::distance(l->object().transform().position(), eye) - l->range; };
  std::stable_sort(points.begin(), points.end(), [&](auto* a, auto* b) { return reach(a) < reach(b); });
  const int count = std::min<int>(static_cast<int>(points.size()), kMaxPointLights);
  float pos[4 * kMaxPointLights] = {}, col[4 * kMaxPointLights] = {}, dir[4 * kMaxPointLights] = {};
  for (int i = 0; i < count; ++i) {
    const sb::Light& l = *points[static_cast<std::size_t>(i)];
    const sb::Vector3 p = l.object().transform().position(), f = l.object().transform().forward().normalized();
    const float cosHalf = std::cos(sb::clamp(l.spotAngle, 1.f, 179.f) * 0.5f * 3.14159265f / 180.f);
    const float cone = l.type == sb::LightType::Spot ? cosHalf : -2.f;
    const float values[12] = {p.x, p.y, p.z, std::max(l.range, 0.01f), l.color.r * l.intensity, l.color.g * l.intensity,
                              l.color.b * l.intensity, cone, f.x, f.y, f.z, 0};
    std::copy(values, values + 4, pos + i * 4);
    std::copy(values + 4, values + 8, col + i * 4);
    std::copy(values + 8, values + 12, dir + i * 4);
  }
  glUniform1i(u_.pointCount, count);
  glUniform4fv(u_.pointPos, kMaxPointLights, pos);
  glUniform4fv(u_.pointColor, kMaxPointLights, col);
  glUniform4fv(u_.pointDir, kMaxPointLights, dir);
  glUniform3f(u_.eye, eye.x, eye.y, eye.z);
  if (s.fog) {
    const int mode = s.fogMode == sb::FogMode::Linear ? 1 : (s.fogMode == sb::FogMode::Exponential ? 2 : 3);
    const sb::Color fc = s.fogColor * night;
    glUniform1i(u_.fogMode, mode);
    glUniform4f(u_.fogColor, fc.r, fc.g, fc.b, 1);
    glUniform3f(u_.fogParams, s.fogDensity, s.fogStartDistance, s.fogEndDistance);
  } else {
    glUniform1i(u_.fogMode, 0);
  }
}

void WorldRenderer::drawDynamic(const std::vector<Vertex>& vertices, GLuint texture, sb::Color tint) {
  if (vertices.empty()) return;
  glUniform4f(u_.color, tint.r, tint.g, tint.b, tint.a);
  glBindTexture(GL_TEXTURE_2D, texture);
  dynamic_.upload(vertices.data(), vertices.size() * sizeof(Vertex));
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
}

void WorldRenderer::drawCamera(sb::Engine& engine, const sb::Camera& camera) {
  auto* world = engine.findService<sb::RenderWorld>();
  const sb::RenderSettings defaults;
  const sb::RenderSettings& settings = world ? world->settings : defaults;
  const sb::Rect r = camera.pixelRect();
  if (r.width < 1 || r.height < 1) return;
  const auto vx = static_cast<GLint>(r.x), vy = static_cast<GLint>(r.y);
  const auto vw = static_cast<GLsizei>(r.width), vh = static_cast<GLsizei>(r.height);
  glViewport(vx, vy, vw, vh);
  glEnable(GL_SCISSOR_TEST);
  glScissor(vx, vy, vw, vh);
  glDepthMask(GL_TRUE);
  if (camera.clearFlags == sb::CameraClearFlags::Skybox || camera.clearFlags == sb::CameraClearFlags::SolidColor) {
    const sb::Color c = clearColorOf(camera, world ? &settings : nullptr);
    glClearColor(c.r, c.g, c.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (camera.clearFlags == sb::CameraClearFlags::Depth) {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  glDisable(GL_SCISSOR_TEST);
  if (!world) return;

  const sb::Matrix4x4 viewProj = camera.projectionMatrix() * camera.worldToCameraMatrix();
  const sb::Vector3 eye = camera.object().transform().position();
  const sb::Vector3 camRight = camera.object().transform().right(), camUp = camera.object().transform().up();

  std::vector<Item> items;
  for (sb::Renderer* rd : world->renderers()) {
    if (!liveOnActive(*rd) || !rd->hasContent() || !camera.seesLayer(rd->object().layer())) continue;
    const sb::Bounds b = rd->bounds();
    if (!camera.canSee(b)) continue;
    auto mat = rd->sharedMaterial();
    Item it{Item::Kind::Mesh, rd, mat ? mat->renderQueue : kOpaqueQueue, rd->sortingOrder, sb::distance(b.center, eye)};
    if (dynamic_cast<const sb::SpriteRenderer*>(rd)) {
      it.kind = Item::Kind::Sprite;
      it.queue = std::max(it.queue, kTransparentQueue);
    } else if (dynamic_cast<const sb::LineRenderer*>(rd)) {
      it.kind = Item::Kind::Line;
      it.queue = std::max(it.queue, kTransparentQueue);
    } else if (!dynamic_cast<const sb::MeshRenderer*>(rd)) {
      continue;
    } else if (mat && mat->color.a < 0.999f) {
      it.queue = std::max(it.queue, kTransparentQueue);
    }
    items.push_back(it);
  }
  for (sb::ParticleSystem* ps : world->particleSystems())
    if (liveOnActive(*ps) && ps->particleCount() > 0 && camera.seesLayer(ps->object().layer()))
      items.push_back({Item::Kind::Particles, ps, kTransparentQueue, ps->sortingOrder,
                       sb::distance(ps->object().transform().position(), eye)});
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    const bool ta = a.queue >= kTransparentQueue, tb = b.queue >= kTransparentQueue;
    if (a.queue != b.queue) return a.queue < b.queue;
    if (ta && tb && a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    return ta && tb ? a.distance > b.distance : a.distance < b.distance;
  });

  glUseProgram(program_);
  glUniform1i(u_.tex, 0);
  glActiveTexture(GL_TEXTURE0);
  glUniformMatrix4fv(u_.viewProj, 1, GL_FALSE, viewProj.data());
  setLights(engine, camera, settings);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glFrontFace(GL_CCW);
  glCullFace(GL_BACK);

  const float identity3[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  for (const Item& it : items) {
    const bool transparent = it.queue >= kTransparentQueue;
    if (transparent) {
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
    } else {
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
    }
    glUniform1f(u_.cutoff, it.queue >= kCutoutQueue && !transparent ? kCutoutAlpha : 0.004f);
    glUniform4f(u_.uvST, 1, 1, 0, 0);

    if (it.kind == Item::Kind::Mesh) {
      const auto& mr = static_cast<const sb::MeshRenderer&>(*it.what);
      const GpuMesh* gm = meshes_.get(*mr.mesh);
      if (!gm) continue;
      auto mat = mr.sharedMaterial();
      const sb::Color c = mat ? mat->color : sb::Color::white();
      const sb::Matrix4x4 model = sb::localToWorldMatrix(mr.object().transform());
      float nm[9];
      normalMatrix(model, nm);
      glEnable(GL_CULL_FACE);
      glUniform1i(u_.lit, 1);
      glUniformMatrix4fv(u_.model, 1, GL_FALSE, model.data());
      glUniformMatrix3fv(u_.normalMat, 1, GL_FALSE, nm);
      if (mat) {
        const sb::Vector2 sc = mat->mainTextureScale(), of = mat->mainTextureOffset();
        glUniform4f(u_.uvST, sc.x, sc.y, of.x, of.y);
      }
      glUniform4f(u_.color, c.r, c.g, c.b, c.a);
      glBindTexture(GL_TEXTURE_2D, textures_.get(mat ? mat->mainTexture() : nullptr));
      glBindVertexArray(gm->vao);
      glVertexAttrib4f(3, 1, 1, 1, 1);
      glDrawElements(GL_TRIANGLES, gm->indexCount, GL_UNSIGNED_INT, nullptr);
      continue;
    }

    glDisable(GL_CULL_FACE);
    glUniform1i(u_.lit, 0);
    glUniformMatrix3fv(u_.normalMat, 1, GL_FALSE, identity3);
    std::vector<Vertex> v;
    auto quad = [&v](sb::Vector3 p0, sb::Vector3 p1, sb::Vector3 p2, sb::Vector3 p3, float u0, float v0, float u1,
                     float v1, sb::Color c0, sb::Color c1) {
      const Vertex a{p0.x, p0.y, p0.z, 0, 0, -1, u0, v0, c0.r, c0.g, c0.b, c0.a};
      const Vertex b{p1.x, p1.y, p1.z, 0, 0, -1, u1, v0, c1.r, c1.g, c1.b, c1.a};
      const Vertex c{p2.x, p2.y, p2.z, 0, 0, -1, u1, v1, c1.r, c1.g, c1.b, c1.a};
      const Vertex d{p3.x, p3.y, p3.z, 0, 0, -1, u0, v1, c0.r, c0.g, c0.b, c0.a};
      v.insert(v.end(), {a, b, c, a, c, d});
    };
    if (it.kind == Item::Kind::Sprite) {
      const auto& sr = static_cast<const sb::SpriteRenderer&>(*it.what);
      const sb::Sprite& s = *sr.sprite;
      const sb::Matrix4x4 model = sb::localToWorldMatrix(sr.object().transform());
      glUniformMatrix4fv(u_.model, 1, GL_FALSE, model.data());
      const sb::Vector2 lo = s.minCorner(), size = s.size();
      const float tw = s.texture ? static_cast<float>(s.texture->width()) : 1.f;
      const float th = s.texture ? static_cast<float>(s.texture->height()) : 1.f;
      float u0 = s.texture ? s.rect.x / tw : 0, v0 = s.texture ? s.rect.y / th : 0;
      float u1 = s.texture ? s.rect.xMax() / tw : 1, v1 = s.texture ? s.rect.yMax() / th : 1;
      if (sr.flipX) std::swap(u0, u1);
      if (sr.flipY) std::swap(v0, v1);
      quad({lo.x, lo.y, 0}, {lo.x + size.x, lo.y, 0}, {lo.x + size.x, lo.y + size.y, 0}, {lo.x, lo.y + size.y, 0}, u0,
           v0, u1, v1, sr.color, sr.color);
      auto mat = sr.sharedMaterial();
      drawDynamic(v, textures_.get(s.texture), mat ? mat->color : sb::Color::white());
    } else if (it.kind == Item::Kind::Line) {
      const auto& lr = static_cast<const sb::LineRenderer&>(*it.what);
      glUniformMatrix4fv(u_.model, 1, GL_FALSE, sb::Matrix4x4::identity().data());
      const sb::Matrix4x4 toWorld = sb::localToWorldMatrix(lr.object().transform());
      std::vector<sb::Vector3> p;
      for (const sb::Vector3& q : lr.positions) p.push_back(lr.useWorldSpace ? q : toWorld.multiplyPoint3x4(q));
      const float n = static_cast<float>(std::max<std::size_t>(p.size() - 1, 1));
      for (std::size_t i = 0; i + 1 < p.size(); ++i) {
        const float t0 = static_cast<float>(i) / n, t1 = static_cast<float>(i + 1) / n;
        const sb::Vector3 dir = (p[i + 1] - p[i]).normalized();
        const sb::Vector3 toEye = (eye - (p[i] + p[i + 1]) * 0.5f).normalized();
        const sb::Vector3 side = sb::cross(dir, toEye).normalized();
        const float w0 = sb::lerp(lr.startWidth, lr.endWidth, t0) * 0.5f;
        const float w1 = sb::lerp(lr.startWidth, lr.endWidth, t1) * 0.5f;
        const sb::Color c0 = sb::lerp(lr.startColor, lr.endColor, t0), c1 = sb::lerp(lr.startColor, lr.endColor, t1);
        const Vertex a{p[i].x - side.x * w0, p[i].y - side.y * w0, p[i].z - side.z * w0, 0, 1, 0, 0, 0, c0.r, c0.g, c0.b, c0.a};
        const Vertex b{p[i].x + side.x * w0, p[i].y + side.y * w0, p[i].z + side.z * w0, 0, 1, 0, 1, 0, c0.r, c0.g, c0.b, c0.a};
        const sb::Vector3 q = p[i + 1];
        const Vertex c{q.x + side.x * w1, q.y + side.y * w1, q.z + side.z * w1, 0, 1, 0, 1, 1, c1.r, c1.g, c1.b, c1.a};
        const Vertex d{q.x - side.x * w1, q.y - side.y * w1, q.z - side.z * w1, 0, 1, 0, 0, 1, c1.r, c1.g, c1.b, c1.a};
        v.insert(v.end(), {a, b, c, a, c, d});
      }
      auto mat = lr.sharedMaterial();
      drawDynamic(v, textures_.get(mat ? mat->mainTexture() : nullptr), mat ? mat->color : sb::Color::white());
    } else {
      const auto& ps = static_cast<const sb::ParticleSystem&>(*it.what);
      glUniformMatrix4fv(u_.model, 1, GL_FALSE, sb::Matrix4x4::identity().data());
      for (const sb::Particle& pt : ps.particles()) {
        const sb::Vector3 c = ps.worldPosition(pt);
        const sb::Vector3 rx = camRight * (pt.size * 0.5f), uy = camUp * (pt.size * 0.5f);
        quad(c - rx - uy, c + rx - uy, c + rx + uy, c - rx + uy, 0, 0, 1, 1, pt.color, pt.color);
      }
      auto tex = ps.material && ps.material->mainTexture() ? ps.material->mainTexture() : particleTexture_;
      drawDynamic(v, textures_.get(tex), ps.material ? ps.material->color : sb::Color::white());
    }
  }
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
}

}  // namespace gl
