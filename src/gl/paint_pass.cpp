// The paint programs: compiled on first use, given the scene and the material's coat per draw.
#include "gl/paint_pass.h"

#include <algorithm>

#include "gl/paint_shaders.h"
#include "gl/world_renderer.h"
#include "gl/world_shaders.h"
#include "platform/render/material.h"

namespace gl {

// Draws one mesh at a time with a plain or a custom paint program, chosen by the material's shader
// name. A program is built at its first draw and its uniform locations are kept; a failed build is
// remembered, and draw then returns false each time. Every draw sends the whole scene and material
// state again and takes its textures from the shared TextureCache. A current GL context is needed
// throughout, including at destruction.
PaintPass::~PaintPass() {
  for (Program* p : {&plain_, &custom_})
    if (p->id) glDeleteProgram(p->id);
}

// Ask this before draw, which takes every name other than the custom one as plain.
bool PaintPass::handles(const sb::Material& m) { return m.shader == kPaintPlainShader || m.shader == kPaintCustomShader; }

PaintPass::Program* PaintPass::program(bool custom) {
  Program& p = custom ? custom_ : plain_;
  if (!p.tried) {
    // Set before the build, so a failing shader is not compiled again on every draw.
    p.tried = true;
    const std::string fs = custom ? shaders::withDefine(shaders::kPaintFragment, "CUSTOM") : shaders::kPaintFragment;
    p.id = buildProgram(shaders::kPaintVertex, fs.c_str(), error_);
    if (p.id) {
      // A name the variant lacks gives location -1, which glUniform calls ignore, so one list
      // serves both variants.
      auto at = [&](const char* name) { return glGetUniformLocation(p.id, name); };
      p.model = at("uModel"), p.viewProj = at("uViewProj"), p.normalMat = at("uNormalMat"), p.color = at("uColor");
      p.metallic = at("uMetallic"), p.roughness = at("uRoughness"), p.sky = at("uSkyAmbient");
      p.ground = at("uGroundAmbient"), p.sunDir = at("uSunDir"), p.sunColor = at("uSunColor"), p.eye = at("uEye");
      p.fogColor = at("uFogColor"), p.fogParams = at("uFogParams"), p.fogMode = at("uFogMode");
      p.mainTex = at("uMainTexture"), p.mask = at("uPaintMask"), p.body = at("uBodyMask"), p.hasBody = at("uHasBody");
    }
  }
  return p.id ? &p : nullptr;
}

bool PaintPass::draw(const Scene& s, const sb::Material& m, const GpuMesh& mesh, const sb::Matrix4x4& model,
                     const float normalMatrix[9]) {
  const bool custom = m.shader == kPaintCustomShader;
  const Program* p = program(custom);
  // Leaves before any uniform or texture is set, so the caller can draw the mesh another way.
  if (!p) return false;
  glUseProgram(p->id);
  glUniformMatrix4fv(p->viewProj, 1, GL_FALSE, s.viewProj.data());
  glUniformMatrix4fv(p->model, 1, GL_FALSE, model.data());
  glUniformMatrix3fv(p->normalMat, 1, GL_FALSE, normalMatrix);
  const sb::Color c = toLinear(m.color);
  glUniform4f(p->color, c.r, c.g, c.b, c.a);
  glUniform1f(p->metallic, std::clamp(m.getFloat("_Metallic"), 0.f, 1.f));
  // Gloss is turned into its opposite: 0.8 gives roughness 0.2, and anything above 1 is clamped to
  // give 0.
  glUniform1f(p->roughness, 1.f - std::clamp(m.getFloat("_Glossiness"), 0.f, 1.f));
  glUniform3f(p->sky, s.skyAmbient.r, s.skyAmbient.g, s.skyAmbient.b);
  glUniform3f(p->ground, s.groundAmbient.r, s.groundAmbient.g, s.groundAmbient.b);
  glUniform3f(p->sunDir, s.sunDir.x, s.sunDir.y, s.sunDir.z);
  glUniform3f(p->sunColor, s.sunColor.r, s.sunColor.g, s.sunColor.b);
  glUniform3f(p->eye, s.eye.x, s.eye.y, s.eye.z);
  glUniform3f(p->fogColor, s.fogColor.r, s.fogColor.g, s.fogColor.b);
  glUniform3f(p->fogParams, s.fogParams.x, s.fogParams.y, s.fogParams.z);
  glUniform1i(p->fogMode, s.fogMode);
  glUniform1i(p->mainTex, kPaintMainUnit);
  // The unit is made active before the cache is asked, because get may bind a texture while
  // uploading and would otherwise disturb another unit.
  glActiveTexture(GL_TEXTURE0 + kPaintMainUnit);
  glBindTexture(GL_TEXTURE_2D, textures_.get(m.getTexture(custom ? "_MainTexture" : "_MainTex")));
  if (custom) {
    glUniform1i(p->mask, kPaintMaskUnit);
    glActiveTexture(GL_TEXTURE0 + kPaintMaskUnit);
    // No mask paints everywhere (the cache's stand-in is white).
    glBindTexture(GL_TEXTURE_2D, textures_.get(m.getTexture("_PaintMask")));
  } else {
    const std::shared_ptr<sb::Texture> body = m.getTexture("_BodyMask");
    // The cache returns white for a missing mask, which the shader could not tell from a real
    // white one, so the flag says whether there is a mask.
    glUniform1i(p->hasBody, body ? 1 : 0);
    // Both variants can share this unit, as a draw uses either the paint mask or the body mask.
    glUniform1i(p->body, kPaintMaskUnit);
    glActiveTexture(GL_TEXTURE0 + kPaintMaskUnit);
    glBindTexture(GL_TEXTURE_2D, textures_.get(body));
  }
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(mesh.vao);
  // The null pointer means offset 0 in the index buffer recorded by the mesh's vertex array.
  glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
  return true;
}

}  // namespace gl
