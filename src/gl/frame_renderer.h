// The one renderer of a whole frame (world, minimap, UI, ad overlay), shared by the window and screenshots.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "gl/antialias.h"
#include "gl/framebuffer.h"
#include "gl/gpu_cache.h"
#include "gl/text_cache.h"
#include "gl/ui_renderer.h"
#include "gl/world_renderer.h"

namespace sb {
class Engine;
class Log;
class Texture;
}  // namespace sb

namespace gl {

/// Samples per pixel of the 3D pass when multisampling is chosen.
inline constexpr int kMsaaSamples = 4;

/// How the 3D image's edges are smoothed. The post pass is the default: a software rasterizer clears and
/// resolves a multisampled target at a cost of several milliseconds a frame.
enum class AntiAliasing { None, PostPass, Multisample };
/// Minimap margin from the screen's top-right corner, as a fraction of the screen height.
inline constexpr float kMinimapMarginFraction = 0.02f;
/// Engine frames between two drawings of a camera that renders into a texture (1: every frame).
inline constexpr int kTargetFrameInterval = 2;
/// Width of the route line on the minimap, pixels.
inline constexpr float kMinimapRouteWidth = 3;

/// What the last frame cost the GPU driver.
struct FrameStats {
  int worldDrawCalls = 0;
  int uiDrawCalls = 0;
  int drawCalls() const { return worldDrawCalls + uiDrawCalls; }
};

/// Quality switches, for slow machines and for measuring what each costs.
struct RenderOptions {
  AntiAliasing antiAliasing = AntiAliasing::PostPass;
  bool sunShadows = true;
  /// Merging of still and of small moving renderers into fewer draws (off: every renderer draws alone).
  bool batching = true;
};

/// Needs a current OpenGL 3.3 core context for its whole life.
class FrameRenderer {
 public:
  explicit FrameRenderer(sb::Log& log);

  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }

  /// Draws the engine's current frame into framebuffer `fbo` (0: the window) of width x height pixels,
  /// which should match the engine's screen size so that cameras and UI lay out on it.
  void draw(sb::Engine& engine, int width, int height, GLuint fbo = 0);
  const FrameStats& stats() const { return stats_; }
  RenderOptions options;
  const WorldRenderer& world() const { return world_; }
  const UiRenderer& ui() const { return ui_; }

  /// Drawn over everything else in the UI pass (the window's notices); may be empty.
  std::function<void(UiRenderer&)> overlay;

 private:
  void drawTargets(sb::Engine& engine);
  void drawMinimaps(sb::Engine& engine, int width, int height);

  TextureCache textures_;
  MeshCache meshes_;
  TextCache texts_;
  WorldRenderer world_;
  MultisampleBuffer multisample_;
  Framebuffer scene_;
  AntiAliasPass antiAlias_;
  UiRenderer ui_;
  bool ok_ = false;
  FrameStats stats_;
  std::string error_;
  struct Target {
    std::weak_ptr<sb::Texture> texture;
    std::unique_ptr<Framebuffer> buffer;
    bool drawn = false;
    std::uint64_t drawnAt = 0;  ///< the engine's frame count at the last drawing
  };
  std::map<const sb::Texture*, Target> targets_;
};

}  // namespace gl
