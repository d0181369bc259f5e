// Draws the 3D world as one camera sees it: meshes, sprites, lines and particles, lit and fogged.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gl/gl.h"
#include "gl/gpu_cache.h"
#include "platform/math/color.h"
#include "platform/math/matrix.h"

namespace sb {
class Camera;
class Engine;
class Texture;
struct RenderSettings;
}  // namespace sb

namespace gl {

/// Point and spot lights shaded per pixel at most.
inline constexpr int kMaxPointLights = 8;
/// Ambient light multiplier on night scenes (0..1).
inline constexpr float kNightAmbientFactor = 0.35f;
/// Sun (directional light) multiplier on night scenes (0..1).
inline constexpr float kNightSunFactor = 0.12f;
/// Alpha below which a cut-out material (render queue 2450) drops a pixel, 0..1.
inline constexpr float kCutoutAlpha = 0.5f;

class WorldRenderer {
 public:
  WorldRenderer(TextureCache& textures, MeshCache& meshes) : textures_(textures), meshes_(meshes) {}
  ~WorldRenderer();
  WorldRenderer(const WorldRenderer&) = delete;
  WorldRenderer& operator=(const WorldRenderer&) = delete;

  /// Compiles the shader; false with a message when it fails.
  bool init(std::string& error);
  /// Clears the camera's pixel rect by its clear flags and draws what it sees into the bound framebuffer.
  void drawCamera(sb::Engine& engine, const sb::Camera& camera);
  /// The colour a camera clears to (skybox or background).
  static sb::Color clearColorOf(const sb::Camera& camera, const sb::RenderSettings* settings);

 private:
  struct Vertex {
    float x, y, z, nx, ny, nz, u, v, r, g, b, a;
  };
  struct Uniforms {
    GLint model, viewProj, normalMat, uvST, color, lit, cutoff, ambient, lightDir, lightColor, pointCount,
        pointPos, pointColor, pointDir, eye, fogMode, fogColor, fogParams, tex;
  };
  void setLights(sb::Engine& engine, const sb::Camera& camera, const sb::RenderSettings& settings);
  void drawDynamic(const std::vector<Vertex>& vertices, GLuint texture, sb::Color tint);

  TextureCache& textures_;
  MeshCache& meshes_;
  GLuint program_ = 0;
  Uniforms u_{};
  DynamicBuffer dynamic_;
  std::shared_ptr<sb::Texture> particleTexture_;
};

}  // namespace gl
