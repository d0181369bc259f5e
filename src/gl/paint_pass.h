// Draws meshes whose material names a paint shader, with the paint programs of their own.
#pragma once

#include <string>
#include <string_view>

#include "gl/gl.h"
#include "gl/gpu_cache.h"
#include "platform/math/color.h"
#include "platform/math/matrix.h"
#include "platform/math/vector.h"

namespace sb {
class Material;
}

namespace gl {

/// Shader names a material gives to be painted: the plain coat, and the coat laid over "_MainTexture"
/// where "_PaintMask" is light.
inline constexpr std::string_view kPaintPlainShader = "Paint/Plain";
inline constexpr std::string_view kPaintCustomShader = "Paint/Custom";
/// Texture units the paint binds, clear of the 3D pass's main, shadow and light-grid units.
inline constexpr int kPaintMainUnit = 3, kPaintMaskUnit = 4;

class PaintPass {
 public:
  /// What a camera pass knows of its scene, in linear light.
  struct Scene {
    sb::Matrix4x4 viewProj;
    sb::Vector3 eye, sunDir;
    sb::Color sunColor, skyAmbient, groundAmbient, fogColor;
    sb::Vector3 fogParams;  ///< density, start, end
    int fogMode = 0;        ///< 0 none, 1 linear, 2 exponential, 3 squared exponential
  };

  explicit PaintPass(TextureCache& textures) : textures_(textures) {}
  ~PaintPass();
  PaintPass(const PaintPass&) = delete;
  PaintPass& operator=(const PaintPass&) = delete;

  static bool handles(const sb::Material& m);
  /// Draws one mesh; false when its program does not compile (logged once through `error`). Leaves the
  /// paint program bound and texture unit 0 active.
  bool draw(const Scene& scene, const sb::Material& m, const GpuMesh& mesh, const sb::Matrix4x4& model,
            const float normalMatrix[9]);
  const std::string& error() const { return error_; }

 private:
  struct Program {
    GLuint id = 0;
    bool tried = false;
    GLint model = -1, viewProj = -1, normalMat = -1, color = -1, metallic = -1, roughness = -1, sky = -1,
          ground = -1, sunDir = -1, sunColor = -1, eye = -1, fogColor = -1, fogParams = -1, fogMode = -1,
          mainTex = -1, mask = -1, body = -1, hasBody = -1;
  };
  Program* program(bool custom);

  TextureCache& textures_;
  Program plain_, custom_;
  std::string error_;
};

}  // namespace gl
