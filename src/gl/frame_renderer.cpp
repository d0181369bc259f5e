// Frame order: cameras with target textures, screen cameras by depth, minimaps, canvases, the ad overlay.
#include "gl/frame_renderer.h"

#include <algorithm>

#include "gl/ad_overlay.h"
#include "platform/core/engine.h"
#include "platform/minimap/minimap_renderer.h"
#include "platform/minimap/minimap_route.h"
#include "platform/render/camera.h"
#include "platform/sdk/ad_sdk.h"

namespace gl {

// Initialisation stops at the first part that fails, and draw then returns at once because ok_ is
// false.
FrameRenderer::FrameRenderer(sb::Log& log) : texts_(log), world_(textures_, meshes_), ui_(textures_, texts_) {
  ok_ = world_.init(error_) && ui_.init(error_) && antiAlias_.init(error_);
  if (!ok_) log.error("Renderer: shader build failed: " + error_);
}

void FrameRenderer::drawTargets(sb::Engine& engine) {
  // Entries are keyed by raw pointer, so those whose texture is gone are dropped before a new
  // texture can turn up at the same address.
  for (auto it = targets_.begin(); it != targets_.end();)
    it = it->second.texture.expired() ? targets_.erase(it) : std::next(it);
  for (sb::Camera* cam : sb::Camera::allCameras(engine)) {
    if (!cam->targetTexture) continue;
    Target& t = targets_[cam->targetTexture.get()];
    // A fresh entry holds an empty weak pointer and so lands here too. Assigning a whole new
    // Target also resets its drawn state, which makes it due at once.
    if (t.texture.lock() != cam->targetTexture) t = {cam->targetTexture, std::make_unique<Framebuffer>()};
    // A texture camera (the minimap) is redrawn every kTargetFrameInterval frames: it costs a second pass
    // over the town's vertices, and a map a frame behind moves the route by under a pixel.
    const std::uint64_t frame = engine.time().frameCount();
    // A frame number below drawnAt means the counter has started again. Testing for that first
    // also keeps the unsigned subtraction from wrapping to a huge value. A changed texture size
    // forces a redraw as well.
    const bool due = !t.drawn || frame < t.drawnAt || frame - t.drawnAt >= kTargetFrameInterval ||
                     t.buffer->width() != cam->targetTexture->width() ||
                     t.buffer->height() != cam->targetTexture->height();
    if (due) {
      if (!t.buffer->resize(cam->targetTexture->width(), cam->targetTexture->height())) continue;
      t.drawn = true;
      t.drawnAt = frame;
      glBindFramebuffer(GL_FRAMEBUFFER, t.buffer->id());
      world_.drawCamera(engine, *cam, false);
    }
    // Done in the frames that skip the redraw too, handing on the image drawn earlier.
    textures_.setTarget(cam->targetTexture.get(), t.buffer->colorTexture());
  }
}

void FrameRenderer::drawMinimaps(sb::Engine& engine, int width, int height) {
  for (const sb::MinimapRenderer* m : engine.findObjectsOfType<sb::MinimapRenderer>()) {
    const sb::Camera* cam = m->camera();
    if (!cam || !cam->targetTexture || !cam->isActiveAndEnabled()) continue;
    // The side is a share of the screen height, so the map stays square: 0.25 on a 1080 pixel high
    // screen gives 270 pixels.
    const float h = static_cast<float>(height), side = std::clamp(m->screenSize, 0.f, 1.f) * h;
    const float margin = h * kMinimapMarginFraction;
    // The origin is at the bottom left, so this is the top right corner, one margin in from both
    // edges.
    const sb::Rect panel{static_cast<float>(width) - side - margin, h - side - margin, side, side};
    ui_.rect({panel.x - 2, panel.y - 2, side + 4, side + 4}, sb::Color{0, 0, 0, 0.6f});
    ui_.rect(panel, sb::Color::white(), textures_.get(cam->targetTexture.get()));
    const sb::MinimapRoute* route = m->route.get();
    if (!route) continue;
    // Route points beyond the camera's view map to places outside the panel; the clip keeps them
    // off the rest of the screen.
    ui_.setClip(panel);
    const auto& pts = route->route();
    std::vector<UiRenderer::Vertex> v;
    // Each pair of neighbouring points becomes a quad of two triangles, so four points give three
    // quads and 18 vertices. Writing i + 1 < size keeps an empty route from underflowing.
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
      const sb::Vector3 a = cam->worldToViewportPoint(pts[i]), b = cam->worldToViewportPoint(pts[i + 1]);
      const sb::Vector2 p{panel.x + a.x * side, panel.y + a.y * side}, q{panel.x + b.x * side, panel.y + b.y * side};
      const sb::Vector2 d = (q - p).normalized();
      // The direction turned by a quarter and cut to half the width, so the line extends equally
      // to both sides of the route.
      const sb::Vector2 n = sb::Vector2{-d.y, d.x} * (kMinimapRouteWidth / 2);
      const float c[4] = {0.1f, 0.6f, 1, 1};
      const UiRenderer::Vertex v0{p.x - n.x, p.y - n.y, 0, 0, c[0], c[1], c[2], c[3]};
      const UiRenderer::Vertex v1{p.x + n.x, p.y + n.y, 0, 0, c[0], c[1], c[2], c[3]};
      const UiRenderer::Vertex v2{q.x + n.x, q.y + n.y, 0, 0, c[0], c[1], c[2], c[3]};
      const UiRenderer::Vertex v3{q.x - n.x, q.y - n.y, 0, 0, c[0], c[1], c[2], c[3]};
      v.insert(v.end(), {v0, v1, v2, v0, v2, v3});
    }
    ui_.triangles(v, 0);
    ui_.setClip(std::nullopt);
  }
}

void FrameRenderer::draw(sb::Engine& engine, int width, int height, GLuint fbo) {
  if (!ok_) return;
  world_.beginFrame(engine, options.batching);
  // Camera textures come before the screen cameras and the UI, which may show them in this same
  // frame.
  drawTargets(engine);
  std::vector<sb::Camera*> cameras;
  for (sb::Camera* cam : sb::Camera::allCameras(engine))
    if (!cam->targetTexture) cameras.push_back(cam);
  // The 3D pass draws into its own target, smoothed into `fbo` before the UI goes over it; a screen
  // without a 3D view skips all of that.
  const AntiAliasing aa = cameras.empty() ? AntiAliasing::None : options.antiAliasing;
  // When the extra target cannot be sized, both flags stay false and the scene is drawn straight
  // into fbo, without smoothing.
  const bool msaa = aa == AntiAliasing::Multisample && multisample_.resize(width, height, kMsaaSamples);
  const bool post = aa == AntiAliasing::PostPass && scene_.resize(width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, msaa ? multisample_.id() : post ? scene_.id() : fbo);
  glViewport(0, 0, width, height);
  // Clearing obeys the scissor box and the depth mask, so either one left over from an earlier
  // pass would leave old pixels or depths behind.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  for (sb::Camera* cam : cameras) world_.drawCamera(engine, *cam, options.sunShadows);
  // The scene has to be in fbo before the UI begins, both because the UI draws over it and because
  // this keeps text and panels out of the smoothing.
  if (msaa) multisample_.resolveInto(fbo);
  if (post) antiAlias_.apply(scene_.colorTexture(), width, height, fbo);

  ui_.begin(width, height);
  drawMinimaps(engine, width, height);
  ui_.drawCanvases(engine);
  if (const auto* ads = engine.findService<sb::AdSdk>(); ads && ads->overlay())
    drawAdOverlay(ui_, *ads, engine.time().realtimeSinceStartup(), width, height);
  // The caller's hook runs last and so draws on top of the canvases and the ad.
  if (overlay) overlay(ui_);
  ui_.end();

  stats_.worldDrawCalls = world_.takeDrawCalls();
  stats_.uiDrawCalls = ui_.drawCalls();
  textures_.endFrame();
  meshes_.endFrame();
  texts_.endFrame();
}

}  // namespace gl
