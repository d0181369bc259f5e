// Draws the 3D world as one camera sees it: sky, sun shadows, static batches, meshes, sprites, lines and
// particles, lit in linear light with fog.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gl/gl.h"
#include "gl/gpu_cache.h"
#include "gl/light_list.h"
#include "gl/paint_pass.h"
#include "gl/shadow_map.h"
#include "gl/static_batcher.h"
#include "gl/world_shaders.h"
#include "platform/math/color.h"
#include "platform/math/matrix.h"

namespace sb {
class Camera;
class Engine;
class Light;
class Material;
class MeshRenderer;
class SpriteMask;
class SpriteRenderer;
class Texture;
struct RenderSettings;
}  // namespace sb

namespace gl {

/// Alpha below which a cut-out material (render queue 2450) drops a pixel, 0..1.
inline constexpr float kCutoutAlpha = 0.5f;
/// Share of the sky ambient that a surface facing straight down still gets when no ground colour is set.
inline constexpr float kGroundAmbientShare = 0.55f;
/// Sun intensity below which it casts no shadow (a faint moon), 0..
inline constexpr float kMinShadowSun = 0.3f;
/// Depth bias of the shadow pass: slope factor and constant units of glPolygonOffset.
inline constexpr float kShadowSlopeBias = 2.0f, kShadowConstantBias = 4.0f;
/// Casters thinner than this (roads, ground, markings) are left out of the shadow pass: they can shadow
/// nothing but themselves, and they would fill the whole map, units.
inline constexpr float kFlatCasterHeight = 0.3f;
/// Renderers whose box would cover fewer pixels than this across are not drawn (the bus's parts on the
/// minimap, far props), pixels.
inline constexpr float kMinFeaturePixels = 1.5f;
/// Shadow lookups start this many shadow texels out along the surface normal (against acne).
inline constexpr float kShadowNormalOffsetTexels = 1.5f;

/// sRGB colour to linear light.
sb::Color toLinear(sb::Color c);

class WorldRenderer {
 public:
  WorldRenderer(TextureCache& textures, MeshCache& meshes) : textures_(textures), meshes_(meshes) {}
  ~WorldRenderer();
  WorldRenderer(const WorldRenderer&) = delete;
  WorldRenderer& operator=(const WorldRenderer&) = delete;

  /// Compiles the shaders; false with a message when one fails.
  bool init(std::string& error);
  /// Once per frame before any camera: gathers lights and updates the batches (none without `batching`).
  void beginFrame(sb::Engine& engine, bool batching = true);
  /// Clears the camera's pixel rect by its clear flags (the sky for Skybox) and draws what it sees into
  /// the bound framebuffer. `shadows`: render the sun's shadow map for this camera first.
  void drawCamera(sb::Engine& engine, const sb::Camera& camera, bool shadows);
  /// Draw calls since the last call, and starts counting again.
  int takeDrawCalls() { return std::exchange(drawCalls_, 0); }
  const StaticBatcher& batcher() const { return batcher_; }
  const MovingBatcher& movers() const { return movers_; }

 private:
  struct Uniforms {
    GLint model, viewProj, normalMat, uvST, shadowMatrix, shadowNormalOffset, color, cutoff, emission, gloss,
        skyAmbient, groundAmbient, sunDir, sunColor, shadowStrength, shadowTexel, lightPos, lightColor, lightDir,
        lightGrid, lightGridRect, eye, fogMode, fogColor, fogParams, tex, shadowMap;
  };
  /// One compiled feature combination of the surface shader, with what it was last given.
  struct Variant {
    GLuint program = 0;
    bool tried = false;
    Uniforms u{};
    std::uint64_t stamp = 0;  ///< the camera pass whose scene values it holds
  };
  /// The scene's values for one camera pass, given to each variant when it is first used in that pass.
  struct SceneValues {
    sb::Matrix4x4 viewProj, shadowMatrix;
    float shadowNormalOffset = 0, shadowStrength = 0;
    sb::Color skyAmbient, groundAmbient, sunColor, fogColor;
    sb::Vector3 sunDir, eye, fogParams;
    int fogMode = 0;
    bool shadowOn = false, fog = false;
  };
  struct Vertex {
    float x, y, z, nx, ny, nz, u, v, r, g, b, a;
  };
  /// One draw of a camera pass, in draw order.
  struct Item {
    enum class Kind { Mesh, Batch, Sprite, Line, Particles } kind;
    const void* what;
    const sb::Material* material;
    int queue;
    int sortingOrder;
    float distance;
  };
  void collect(const sb::Camera& camera, std::vector<Item>& items) const;
  void setScene(const sb::Camera& camera, const sb::RenderSettings& settings, bool shadowOn);
  /// Binds the variant for `features` (compiling it on first use); null when it does not compile.
  Variant* use(unsigned features);
  void setMaterial(const sb::Material* material, bool cutout, bool bakedColor);
  void uploadLights();
  bool renderShadows(const sb::Camera& camera, const sb::RenderSettings& settings);
  void drawSky(const sb::Camera& camera, const sb::RenderSettings& settings);
  void drawItem(const Item& it, const sb::Camera& camera);
  void drawQuads(const Item& it, const sb::Camera& camera);
  /// Limits the next draw to the sprite's mask through the stencil; false (test off) when it has none.
  bool applySpriteMask(const sb::SpriteRenderer& sprite);
  void drawDynamic(const std::vector<Vertex>& vertices, GLuint texture, sb::Color tint);
  /// A mesh in a paint material, by the paint pass; false when it cannot draw it.
  bool drawPaint(const sb::MeshRenderer& mr, const GpuMesh& mesh, const sb::Material& m);

  TextureCache& textures_;
  MeshCache& meshes_;
  PaintPass paint_{textures_};
  std::array<Variant, shaders::kFeatureCombinations> variants_;
  Variant* current_ = nullptr;
  /// The mask whose shape the stencil holds in this camera pass.
  const sb::SpriteMask* stencilMask_ = nullptr;
  SceneValues scene_;
  std::uint64_t stamp_ = 0;
  struct DepthProgram {
    GLuint id = 0;
    GLint model = -1, viewProj = -1, uvST = -1, cutoff = -1, tex = -1;
  };
  DepthProgram depth_, depthCutout_;
  struct SkyProgram {
    GLuint id = 0;
    GLint invViewProj = -1, eye = -1, zenith = -1, horizon = -1, ground = -1, sunDir = -1, sunColor = -1;
  };
  SkyProgram sky_, nightSky_;
  GLuint skyVao_ = 0;
  DynamicBuffer dynamic_;
  std::shared_ptr<sb::Texture> particleTexture_;
  ShadowMap shadowMap_;
  /// The still batches' depth alone, for the sun view and batch state in `stillShadows_`.
  ShadowMap stillShadowMap_;
  struct StillShadows {
    sb::Matrix4x4 viewProj;
    int rebuilds = 0;
    std::size_t batches = 0;
    bool operator==(const StillShadows&) const = default;
  };
  StillShadows stillShadows_;
  bool stillShadowsValid_ = false;
  StaticBatcher batcher_;
  MovingBatcher movers_;
  /// Both batchers' batches for this frame.
  std::vector<const Batch*> batches_;
  std::vector<LocalLight> lights_;
  LightGrid grid_;
  GLuint gridTexture_ = 0;
  const sb::Light* sun_ = nullptr;
  int drawCalls_ = 0;
};

}  // namespace gl
