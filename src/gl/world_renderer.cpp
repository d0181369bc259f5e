// The 3D pass: lights and batches per frame, then per camera opaque and cut-out draws, the sky, transparent
// draws, each with the shader variant it needs.
#include "gl/world_renderer.h"

#include <algorithm>
#include <cmath>

#include "gl/draw_order.h"
#include "gl/world_shaders.h"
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

// The inverse transpose keeps normals square to their surface under uneven scale: a scale of (2,
// 1, 1) multiplies a normal's x by 0.5, not 2. The nine values go out column by column, the layout
// glUniformMatrix3fv takes with GL_FALSE.
void normalMatrix(const sb::Matrix4x4& model, float out[9]) {
  const sb::Matrix4x4 n = model.inverse().transpose();
  // An entry that is not finite falls back to the identity's, 1 on the diagonal and 0 off it, so
  // no NaN or infinity reaches the shader.
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) out[c * 3 + r] = std::isfinite(n(r, c)) ? n(r, c) : (r == c ? 1.f : 0.f);
}

const float kIdentity3[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

}  // namespace

// Negative channels become 0 before squaring, so they cannot turn positive. 0.5 gives 0.25, values
// above 1 grow (2 gives 4), and alpha passes through unchanged.
sb::Color toLinear(sb::Color c) {
  // The shaders' curve: a gamma of 2.
  auto f = [](float x) { return std::max(x, 0.f) * std::max(x, 0.f); };
  return {f(c.r), f(c.g), f(c.b), c.a};
}

// Needs the GL context that made these objects to be current. Ids still at zero are skipped, so
// this also works after an init that stopped halfway.
WorldRenderer::~WorldRenderer() {
  for (Variant& v : variants_)
    if (v.program) glDeleteProgram(v.program);
  if (depth_.id) glDeleteProgram(depth_.id);
  if (depthCutout_.id) glDeleteProgram(depthCutout_.id);
  if (sky_.id) glDeleteProgram(sky_.id);
  if (nightSky_.id) glDeleteProgram(nightSky_.id);
  if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
  if (gridTexture_) glDeleteTextures(1, &gridTexture_);
}

// Needs a current GL context. On failure it returns at once with the message in `error`; whatever
// was built before that stays in the members for the destructor to delete.
bool WorldRenderer::init(std::string& error) {
  // The richest variant, built now so that a shader fault shows at start-up rather than mid-game.
  const unsigned all = shaders::kFeatureCombinations - 1;
  // `all` is 127, all seven feature bits set. The probe program is thrown away once it links;
  // use() builds the variants that draws really ask for.
  const std::string vs = shaders::withFeatures(shaders::kSurfaceVertex, all);
  const std::string fs = shaders::withFeatures(shaders::kSurfaceFragment, all);
  const GLuint probe = buildProgram(vs.c_str(), fs.c_str(), error);
  if (!probe) return false;
  glDeleteProgram(probe);
  for (auto [program, fragment] : {std::pair{&depth_, shaders::kDepthFragment},
                                   std::pair{&depthCutout_, shaders::kDepthCutoutFragment}}) {
    program->id = buildProgram(shaders::kDepthVertex, fragment, error);
    if (!program->id) return false;
    // A uniform that a program lacks gets location -1, which GL ignores when it is set, so both
    // depth programs can share one set of names.
    auto at = [&](const char* name) { return glGetUniformLocation(program->id, name); };
    program->model = at("uModel"), program->viewProj = at("uViewProj"), program->uvST = at("uUvST");
    program->cutoff = at("uCutoff"), program->tex = at("uTex");
  }
  // Both skies come from the same sources and differ only in the NIGHT define, so their uniforms
  // are looked up by the same names.
  for (auto [program, night] : {std::pair{&sky_, false}, std::pair{&nightSky_, true}}) {
    const std::string fragment = night ? shaders::withDefine(shaders::kSkyFragment, "NIGHT") : shaders::kSkyFragment;
    program->id = buildProgram(shaders::kSkyVertex, fragment.c_str(), error);
    if (!program->id) return false;
    auto at = [&](const char* name) { return glGetUniformLocation(program->id, name); };
    program->invViewProj = at("uInvViewProj"), program->eye = at("uEye"), program->zenith = at("uZenith");
    program->horizon = at("uHorizon"), program->ground = at("uGround"), program->sunDir = at("uSunDir");
    program->sunColor = at("uSunColor");
  }
  glGenVertexArrays(1, &skyVao_);
  // Attributes 0 to 3 are position, normal, texture coordinates and colour. With 12 floats to a
  // vertex the stride is 48 bytes and the offsets are 0, 12, 24 and 32; they must follow the field
  // order of Vertex.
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

// Makes a variant ready for drawing in three steps: build it on first request, bind it if it is
// not already bound, and give it the scene values once per camera pass. Callers must check for
// null before touching current_.
WorldRenderer::Variant* WorldRenderer::use(unsigned features) {
  Variant& v = variants_[features % shaders::kFeatureCombinations];
  if (!v.tried) {
    // Set before the build, so a variant that fails is not compiled again on every later draw.
    v.tried = true;
    std::string error;
    const std::string vs = shaders::withFeatures(shaders::kSurfaceVertex, features);
    const std::string fs = shaders::withFeatures(shaders::kSurfaceFragment, features);
    v.program = buildProgram(vs.c_str(), fs.c_str(), error);
    auto at = [&](const char* name) { return glGetUniformLocation(v.program, name); };
    // The list fills Uniforms by position, so its order must match the field order in the struct
    // exactly; all fields are GLint and a swap would still compile.
    if (v.program)
      v.u = {at("uModel"),        at("uViewProj"),   at("uNormalMat"),    at("uUvST"),         at("uShadowMatrix"),
             at("uShadowNormalOffset"), at("uColor"), at("uCutoff"),     at("uEmission"),     at("uGloss"),
             at("uSkyAmbient"),   at("uGroundAmbient"), at("uSunDir"),    at("uSunColor"),     at("uShadowStrength"),
             at("uShadowTexel"), at("uLightPos"), at("uLightColor"),   at("uLightDir"),     at("uLightGrid"),
             at("uLightGridRect"), at("uEye"),      at("uFogMode"),      at("uFogColor"),     at("uFogParams"),
             at("uTex"),          at("uShadowMap")};
  }
  // Clearing current_ makes the next successful use() bind its program again.
  if (!v.program) return current_ = nullptr;
  if (current_ != &v) glUseProgram(v.program);
  current_ = &v;
  // GL keeps uniform values inside each program, so one upload lasts for the whole pass. Stamps
  // start at 0 and setScene raises stamp_ before the first draw, so a new variant never matches by
  // accident.
  if (v.stamp != stamp_) {
    const SceneValues& sv = scene_;
    const Uniforms& u = v.u;
    // These units must match the bindings in drawCamera: 0 for the material's texture, 1 for the
    // shadow map, 2 for the light grid.
    glUniform1i(u.tex, 0);
    glUniform1i(u.shadowMap, 1);
    glUniform1i(u.lightGrid, 2);
    glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, sv.viewProj.data());
    glUniformMatrix4fv(u.shadowMatrix, 1, GL_FALSE, sv.shadowMatrix.data());
    glUniform1f(u.shadowNormalOffset, sv.shadowNormalOffset);
    glUniform1f(u.shadowStrength, sv.shadowStrength);
    glUniform2f(u.shadowTexel, 1.f / kShadowMapSize, 1.f / kShadowMapSize);
    glUniform3f(u.skyAmbient, sv.skyAmbient.r, sv.skyAmbient.g, sv.skyAmbient.b);
    glUniform3f(u.groundAmbient, sv.groundAmbient.r, sv.groundAmbient.g, sv.groundAmbient.b);
    glUniform3f(u.sunDir, sv.sunDir.x, sv.sunDir.y, sv.sunDir.z);
    glUniform3f(u.sunColor, sv.sunColor.r, sv.sunColor.g, sv.sunColor.b);
    glUniform3f(u.eye, sv.eye.x, sv.eye.y, sv.eye.z);
    glUniform1i(u.fogMode, sv.fogMode);
    glUniform3f(u.fogColor, sv.fogColor.r, sv.fogColor.g, sv.fogColor.b);
    glUniform3f(u.fogParams, sv.fogParams.x, sv.fogParams.y, sv.fogParams.z);
    // uploadLights writes through current_, so it has to come after current_ is set above.
    // Variants without the light feature skip the work.
    if (features & shaders::kLights) uploadLights();
    v.stamp = stamp_;
  }
  return &v;
}

// Rebuilds the state that the frame's cameras share: the sun, the local lights with their grid,
// and the batch list. The batchers must be updated here before collect() asks them which renderers
// they hold.
void WorldRenderer::beginFrame(sb::Engine& engine, bool batching) {
  lights_.clear();
  sun_ = nullptr;
  auto* world = engine.findService<sb::RenderWorld>();
  if (!world) return;
  for (const sb::Light* l : world->lights()) {
    if (!liveOnActive(*l) || l->intensity <= 0) continue;
    // Only the strongest directional light becomes the sun; on a tie the first one stays. The
    // others are dropped, not turned into local lights.
    if (l->type == sb::LightType::Directional) {
      if (!sun_ || l->intensity > sun_->intensity) sun_ = l;
      continue;
    }
    LocalLight local;
    if (toLocalLight(*l, local)) lights_.push_back(local);
  }
  grid_ = LightGrid::build(lights_);
  if (!grid_.empty()) {
    if (!gridTexture_) {
      glGenTextures(1, &gridTexture_);
      glBindTexture(GL_TEXTURE_2D, gridTexture_);
      // Integer textures cannot be filtered linearly, and the default minifying filter expects
      // mipmaps, which this texture does not have; without nearest filtering it would be
      // incomplete.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    glBindTexture(GL_TEXTURE_2D, gridTexture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The unsigned integer format hands the shader each byte as a whole number from 0 to 255
    // instead of a fraction from 0 to 1. It needs GL_RGBA_INTEGER as the source format.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8UI, grid_.width, grid_.depth, 0, GL_RGBA_INTEGER, GL_UNSIGNED_BYTE,
                 grid_.cells.data());
  }
  std::vector<const sb::MeshRenderer*> candidates;
  // Without batching the list is empty, so both batchers are updated with no candidates and
  // collect() lists every mesh by itself.
  for (sb::Renderer* rd : batching ? world->renderers() : std::vector<sb::Renderer*>{}) {
    // One material slot, and a material in it: batches take their look from it.
    if (!liveOnActive(*rd) || !rd->hasContent() || rd->sharedMaterials.size() != 1 || !rd->sharedMaterials.front())
      continue;
    const auto* mr = dynamic_cast<const sb::MeshRenderer*>(rd);
    if (!mr || dynamic_cast<const sb::SkinnedMeshRenderer*>(rd) || mr->mesh->indices().empty()) continue;
    // Transparent surfaces have to be sorted from far to near one by one, which a merged batch
    // cannot do.
    if (transparentMaterial(mr->sharedMaterials.front().get())) continue;
    if (PaintPass::handles(*mr->sharedMaterials.front())) continue;  // paint has programs of its own
    candidates.push_back(mr);
  }
  // The static batcher goes first, and only what it did not take is offered to the moving one, so
  // no renderer ends up in both.
  batcher_.update(candidates);
  std::vector<const sb::MeshRenderer*> moving;
  for (const sb::MeshRenderer* mr : candidates)
    if (!batcher_.batched(*mr)) moving.push_back(mr);
  movers_.update(moving);
  batches_ = batcher_.batches();
  for (const Batch* b : movers_.batches()) batches_.push_back(b);
}

// Lists what this camera draws and sorts it. It relies on the batch state from beginFrame and
// changes none of it, so several cameras can follow one beginFrame.
void WorldRenderer::collect(const sb::Camera& camera, std::vector<Item>& items) const {
  auto* world = camera.engine().findService<sb::RenderWorld>();
  const sb::Vector3 eye = camera.object().transform().position();
  const sb::Frustum frustum = camera.frustum();
  // Pixels per unit of size at unit distance (perspective) or at any distance (orthographic).
  const float pixelsPerUnit = camera.orthographic
                                  ? camera.pixelHeight() / std::max(2 * camera.orthographicSize, 1e-4f)
                                  : camera.pixelHeight() / std::max(2 * std::tan(camera.fieldOfView * 0.5f * 3.14159265f / 180), 1e-4f);
  // Compares the box's diagonal in pixels with the limit, multiplying by distance instead of
  // dividing. With 1080 pixels of height and a 60 degree view, pixelsPerUnit is about 935; a box
  // with a 0.1 unit diagonal covers about 94 pixels at distance 1 and is dropped beyond about 62
  // units. The floor on distance keeps the limit above zero when the eye sits at the centre.
  auto tooSmall = [&](const sb::Bounds& b) {
    const float size = 2 * b.extents.magnitude() * pixelsPerUnit;
    if (camera.orthographic) return size < kMinFeaturePixels;
    return size < kMinFeaturePixels * std::max(sb::distance(b.center, eye), 1e-3f);
  };
  for (sb::Renderer* rd : world->renderers()) {
    if (!liveOnActive(*rd) || !rd->hasContent() || !camera.seesLayer(rd->object().layer())) continue;
    const auto* mr = dynamic_cast<const sb::MeshRenderer*>(rd);
    // These meshes come in through batches_ further down; listing them here as well would draw
    // them twice.
    if (mr && (batcher_.batched(*mr) || movers_.batched(*mr))) continue;
    const sb::Bounds b = rd->bounds();
    if (!frustum.intersects(b) || tooSmall(b)) continue;
    const float distance = sb::distance(b.center, eye);
    if (mr) {
      // Every material slot draws; slots past the mesh's one part draw it again (an overlay).
      const std::size_t slots = std::max<std::size_t>(rd->sharedMaterials.size(), 1);
      // A mesh with an empty material list still gets one item, with a null material and the
      // opaque queue.
      for (std::size_t i = 0; i < slots; ++i) {
        const sb::Material* m = i < rd->sharedMaterials.size() ? rd->sharedMaterials[i].get() : nullptr;
        int queue = m ? m->renderQueue : kOpaqueQueue;
        // Raises the queue to at least the transparent one, since drawItem decides on blending by
        // the queue alone. A higher queue set on the material is kept.
        if (transparentMaterial(m)) queue = std::max(queue, kTransparentQueue);
        items.push_back({Item::Kind::Mesh, rd, m, queue, rd->sortingOrder, distance});
      }
      continue;
    }
    const sb::Material* m = rd->sharedMaterial().get();
    // Sprites and lines always blend, so their queue never falls below the transparent one, even
    // with no material or an opaque one.
    const int queue = std::max(m ? m->renderQueue : kOpaqueQueue, kTransparentQueue);
    if (dynamic_cast<const sb::SpriteRenderer*>(rd))
      items.push_back({Item::Kind::Sprite, rd, m, queue, rd->sortingOrder, distance});
    else if (dynamic_cast<const sb::LineRenderer*>(rd))
      items.push_back({Item::Kind::Line, rd, m, queue, rd->sortingOrder, distance});
  }
  for (const Batch* b : batches_) {
    // A batch is culled as a whole by its joint box and is not put to the small-size test.
    if (!camera.seesLayer(b->layer) || !frustum.intersects(b->bounds)) continue;
    items.push_back({Item::Kind::Batch, b, b->material.get(), b->material ? b->material->renderQueue : kOpaqueQueue,
                     0, sb::distance(b->bounds.center, eye)});
  }
  // Particle systems skip the frustum and size tests. They are sorted by their object's position
  // and always use the transparent queue, whatever their material's queue says.
  for (sb::ParticleSystem* ps : world->particleSystems())
    if (liveOnActive(*ps) && ps->particleCount() > 0 && camera.seesLayer(ps->object().layer()))
      items.push_back({Item::Kind::Particles, ps, ps->material.get(), kTransparentQueue, ps->sortingOrder,
                       sb::distance(ps->object().transform().position(), eye)});
  // Opaque items run near to far, so hidden pixels fail the depth test early; transparent ones run
  // far to near, so they blend in the right order. Sorting order outranks distance only among
  // transparent items: order 0 draws before order 1 even when it is nearer. Stability matters
  // because the slots of one mesh share a distance and, within a queue, must keep their slot order
  // for overlays to land on top.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    const bool ta = a.queue >= kTransparentQueue, tb = b.queue >= kTransparentQueue;
    if (a.queue != b.queue) return a.queue < b.queue;
    if (ta && tb && a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    return ta && tb ? a.distance > b.distance : a.distance < b.distance;
  });
}

// Call it before the pass's first use(), which copies these values into the variants. It leaves
// shadowMatrix and shadowNormalOffset as they stand.
void WorldRenderer::setScene(const sb::Camera& camera, const sb::RenderSettings& s, bool shadowOn) {
  SceneValues& sv = scene_;
  sv.viewProj = camera.projectionMatrix() * camera.worldToCameraMatrix();
  const sb::Color sky = toLinear(s.ambientLight);
  // An alpha above zero marks the ground colour as set. Otherwise both ambients come from the sky
  // colour, 0.55 and 1.45 times it: a linear 0.4 gives 0.22 below and 0.58 above, whose mean is
  // 0.4 again.
  sv.groundAmbient = s.ambientGroundColor.a > 0 ? toLinear(s.ambientGroundColor) : sky * kGroundAmbientShare;
  // Sideways-facing surfaces get the sky ambient as set; up-facing ones a little more.
  sv.skyAmbient = s.ambientGroundColor.a > 0 ? sky : sky * (2 - kGroundAmbientShare);
  if (sun_) {
    sv.sunDir = sun_->object().transform().forward().normalized();
    sv.sunColor = toLinear(sun_->color) * sun_->intensity;
  } else {
    // With no sun the direction is still a unit vector, so normal arithmetic on it stays valid,
    // and the black colour adds no light.
    sv.sunDir = {0, -1, 0};
    sv.sunColor = sb::Color::black();
  }
  sv.shadowOn = shadowOn;
  sv.shadowStrength = std::clamp(s.shadowStrength, 0.f, 1.f);
  sv.eye = camera.object().transform().position();
  sv.fog = s.fog;
  // Any mode other than linear or exponential becomes 3. Whether fog applies at all is decided by
  // the kFog feature bit, not by this number.
  sv.fogMode = s.fogMode == sb::FogMode::Linear ? 1 : (s.fogMode == sb::FogMode::Exponential ? 2 : 3);
  sv.fogColor = toLinear(s.fogColor);
  sv.fogParams = {s.fogDensity, s.fogStartDistance, s.fogEndDistance};
  // Every variant's stamp is now out of date, so each one takes the new values at its next use().
  ++stamp_;
}

// Needs a successful use() first, since it writes through current_. With `bakedColor` the uniform
// stays white: the colour is already in the batch, and applying it here would multiply it in
// twice.
void WorldRenderer::setMaterial(const sb::Material* m, bool cutout, bool bakedColor) {
  const Uniforms& u = current_->u;
  const sb::Color c = m && !bakedColor ? toLinear(m->color) : sb::Color::white();
  glUniform4f(u.color, c.r, c.g, c.b, c.a);
  glUniform1f(u.cutoff, cutout ? kCutoutAlpha : 0.f);
  const sb::Color e = m ? toLinear(m->emissionColor()) : sb::Color::black();
  glUniform3f(u.emission, e.r, e.g, e.b);
  glUniform1f(u.gloss, m ? std::clamp(m->glossiness(), 0.f, 1.f) : 0.f);
  if (m) {
    const sb::Vector2 sc = m->mainTextureScale(), of = m->mainTextureOffset();
    glUniform4f(u.uvST, sc.x, sc.y, of.x, of.y);
  } else {
    glUniform4f(u.uvST, 1, 1, 0, 0);
  }
  // Binds to the active texture unit, which must be 0; drawCamera leaves it so.
  glBindTexture(GL_TEXTURE_2D, textures_.get(m ? m->mainTexture() : nullptr));
}

// Packs each light into three vec4s, using the fourth components for range, outer cone cosine and
// inner cone cosine.
void WorldRenderer::uploadLights() {
  const Uniforms& u = current_->u;
  // Lights beyond kMaxSceneLights are not uploaded.
  const int count = std::min<int>(static_cast<int>(lights_.size()), kMaxSceneLights);
  std::vector<float> pos(4 * static_cast<std::size_t>(count)), col(pos.size()), dir(pos.size());
  for (int i = 0; i < count; ++i) {
    const LocalLight& l = lights_[static_cast<std::size_t>(i)];
    // Four floats per light: light 2 starts at index 8 in each array.
    const auto at = static_cast<std::size_t>(i) * 4;
    const float p[4] = {l.position.x, l.position.y, l.position.z, l.range};
    const float c[4] = {l.color.r, l.color.g, l.color.b, l.cosOuter};
    const float d[4] = {l.direction.x, l.direction.y, l.direction.z, l.cosInner};
    std::copy(p, p + 4, pos.begin() + static_cast<std::ptrdiff_t>(at));
    std::copy(c, c + 4, col.begin() + static_cast<std::ptrdiff_t>(at));
    std::copy(d, d + 4, dir.begin() + static_cast<std::ptrdiff_t>(at));
  }
  if (count > 0) {
    glUniform4fv(u.lightPos, count, pos.data());
    glUniform4fv(u.lightColor, count, col.data());
    glUniform4fv(u.lightDir, count, dir.data());
  }
  // The cell size goes in as its reciprocal, so a position becomes a cell by multiplication: a
  // size of 8 is passed as 0.125.
  glUniform3f(u.lightGridRect, grid_.origin.x, grid_.origin.y, 1.f / grid_.cellSize);
}

// Draws plain triangles, three vertices each, with the variant that use() bound. It overwrites the
// colour and texture that setMaterial set, so it has to come after it. Only the tint is converted
// to linear here; vertex colours are uploaded as given.
void WorldRenderer::drawDynamic(const std::vector<Vertex>& vertices, GLuint texture, sb::Color tint) {
  if (vertices.empty()) return;
  const sb::Color c = toLinear(tint);
  glUniform4f(current_->u.color, c.r, c.g, c.b, c.a);
  glBindTexture(GL_TEXTURE_2D, texture);
  dynamic_.upload(vertices.data(), vertices.size() * sizeof(Vertex));
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
  ++drawCalls_;
}

void WorldRenderer::drawCamera(sb::Engine& engine, const sb::Camera& camera, bool shadows) {
  auto* world = engine.findService<sb::RenderWorld>();
  // Lets a camera without a render world still clear its rectangle with default settings.
  const sb::RenderSettings defaults;
  const sb::RenderSettings& settings = world ? world->settings : defaults;
  const sb::Rect r = camera.pixelRect();
  if (r.width < 1 || r.height < 1) return;
  // Runs ahead of the viewport, texture and current_ setup below, so those end up right for this
  // camera whatever the shadow pass binds.
  const bool shadowOn = world && shadows && renderShadows(camera, settings);
  const auto vx = static_cast<GLint>(r.x), vy = static_cast<GLint>(r.y);
  const auto vw = static_cast<GLsizei>(r.width), vh = static_cast<GLsizei>(r.height);
  glViewport(vx, vy, vw, vh);
  // glClear ignores the viewport but obeys the scissor; without it a camera covering part of the
  // target would wipe the rest.
  glEnable(GL_SCISSOR_TEST);
  glScissor(vx, vy, vw, vh);
  // glClear leaves depth untouched while depth writes are off, so they are turned on first.
  glDepthMask(GL_TRUE);
  const bool sky = camera.clearFlags == sb::CameraClearFlags::Skybox && world;
  if (sky) {
    // Colour is left alone because the sky will cover each pixel that nothing opaque hides.
    glClear(GL_DEPTH_BUFFER_BIT);
  } else if (camera.clearFlags == sb::CameraClearFlags::Skybox || camera.clearFlags == sb::CameraClearFlags::SolidColor) {
    const sb::Color c = camera.clearFlags == sb::CameraClearFlags::Skybox ? settings.skyboxColor : camera.backgroundColor;
    glClearColor(c.r, c.g, c.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (camera.clearFlags == sb::CameraClearFlags::Depth) {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  glDisable(GL_SCISSOR_TEST);
  if (!world) return;

  std::vector<Item> items;
  collect(camera, items);

  // Other programs may have been bound since the last pass, so use() must bind afresh; likewise no
  // mask shape from an earlier camera may be taken as still in the stencil.
  current_ = nullptr;
  stencilMask_ = nullptr;
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, gridTexture_);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowOn ? shadowMap_.texture() : 0);
  glActiveTexture(GL_TEXTURE0);
  setScene(camera, settings, shadowOn);
  glEnable(GL_DEPTH_TEST);
  // Equal depth has to pass, or a mesh's further material slots, drawn over the same triangles,
  // would all be rejected.
  glDepthFunc(GL_LEQUAL);
  glCullFace(GL_BACK);
  // The sky goes in after the opaque things, where the depth buffer is still clear: only what shows is shaded.
  bool skyDrawn = !sky;
  for (const Item& it : items) {
    if (!skyDrawn && it.queue >= kTransparentQueue) {
      drawSky(camera, settings);
      skyDrawn = true;
    }
    drawItem(it, camera);
  }
  // Covers the case with no transparent item, where the loop never reached the point that draws
  // the sky.
  if (!skyDrawn) drawSky(camera, settings);
  glBindVertexArray(0);
  // The last item may have been transparent and left depth writes off; this and the lines after it
  // put back the state that later drawing starts from.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glFrontFace(GL_CCW);
}

void WorldRenderer::drawItem(const Item& it, const sb::Camera& camera) {
  const bool transparent = it.queue >= kTransparentQueue;
  if (transparent) {
    glEnable(GL_BLEND);
    // Colour blends as usual, while alpha adds up as coverage: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5
    // = 0.75. Weighting the source alpha by itself would give only 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent items are tested against depth but do not write it, so overlapping ones cannot
    // cut holes in each other.
    glDepthMask(GL_FALSE);
  } else {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
  const bool cutout = it.queue >= kCutoutQueue && !transparent;
  const sb::Vector3 eye = camera.object().transform().position();
  const sb::Material* m = it.material;
  const unsigned fog = scene_.fog ? shaders::kFog : 0u;

  if (it.kind == Item::Kind::Batch || it.kind == Item::Kind::Mesh) {
    const bool batch = it.kind == Item::Kind::Batch;
    const auto* mr = batch ? nullptr : static_cast<const sb::MeshRenderer*>(it.what);
    const auto* b = batch ? static_cast<const Batch*>(it.what) : nullptr;
    const GpuMesh* gm = batch ? &b->gpu : meshes_.get(*mr->mesh);
    if (!gm) return;
    // When the paint pass declines, the mesh goes on to the ordinary surface shader below.
    if (!batch && m && PaintPass::handles(*m) && drawPaint(*mr, *gm, *m)) return;
    const bool lit = !(m && m->unlit());
    // The pick only decides whether this draw pays for the light feature; the shader itself gets
    // the scene's list and grid from uploadLights.
    const LightPick pick =
        lit ? pickLights(lights_, batch ? b->bounds : mr->bounds(), eye, batch ? b->layer : mr->object().layer())
            : LightPick{};
    // The bits add up to the variant's index: textured (1), lit (4) and fogged (32) give 37. Unlit
    // materials never get shadows, lights or gloss, but still get fog.
    unsigned features = fog | (cutout ? shaders::kCutout : 0u) | (m && m->mainTexture() ? shaders::kTextured : 0u);
    if (lit) {
      features |= shaders::kLit;
      if (scene_.shadowOn && (batch || mr->receiveShadows)) features |= shaders::kShadows;
      if (pick.count > 0 && !grid_.empty()) features |= shaders::kLights;
      if (m && m->glossiness() > 0) features |= shaders::kGloss;
    }
    if (!use(features)) return;
    const Uniforms& u = current_->u;
    setMaterial(m, cutout, batch);
    glEnable(GL_CULL_FACE);
    if (batch) {
      glFrontFace(GL_CCW);
      // Batch vertices are already in world space, so neither positions nor normals need a
      // transform.
      glUniformMatrix4fv(u.model, 1, GL_FALSE, sb::Matrix4x4::identity().data());
      glUniformMatrix3fv(u.normalMat, 1, GL_FALSE, kIdentity3);
    } else {
      const sb::Matrix4x4 model = sb::localToWorldMatrix(mr->object().transform());
      float nm[9];
      normalMatrix(model, nm);
      // A mirrored object's triangles wind the other way on screen.
      glFrontFace(model.determinant() < 0 ? GL_CW : GL_CCW);
      glUniformMatrix4fv(u.model, 1, GL_FALSE, model.data());
      glUniformMatrix3fv(u.normalMat, 1, GL_FALSE, nm);
    }
    glBindVertexArray(gm->vao);
    glDrawElements(GL_TRIANGLES, gm->indexCount, GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
    return;
  }

  // What is left is sprites, lines and particles, drawn with the blend and depth state chosen
  // above.
  drawQuads(it, camera);
}

}  // namespace gl
