// Camera projection, point conversions and frustum culling.
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/render/render_world.h"

namespace sb {
namespace {

/// Keeps conversions finite for points on the camera plane.
constexpr float kMinDepth = 1e-6f;

}  // namespace

Camera* Camera::main(Engine& engine) {
  // Cameras come in the order their awake() registered them. A ref may resolve to null, so each
  // one is tested before use.
  for (const Ref<Camera>& ref : engine.service<RenderWorld>().cameraRefs())
    if (Camera* c = ref.get(); c && c->isActiveAndEnabled() && c->object().compareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras(Engine& engine) {
  std::vector<Camera*> out;
  for (Camera* c : engine.service<RenderWorld>().cameras())
    if (c->isActiveAndEnabled()) out.push_back(c);
  // A stable sort keeps cameras of equal depth in the render world's order, so which one ends on
  // top doesn't vary between calls.
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return out;
}

void Camera::awake() { engine().service<RenderWorld>().add(*this); }

Rect Camera::pixelRect() const {
  float w = targetTexture ? static_cast<float>(targetTexture->width()) : engine().screenWidth();
  float h = targetTexture ? static_cast<float>(targetTexture->height()) : engine().screenHeight();
  // Both edges are clamped, not the width, so a rect hanging off the screen loses the part
  // outside. With x = -0.25 and width = 0.5 on 800 pixels, the edges become 0 and 0.25, leaving
  // 200 pixels.
  float x0 = clamp01(rect.x), y0 = clamp01(rect.y);
  float x1 = clamp01(rect.x + rect.width), y1 = clamp01(rect.y + rect.height);
  return Rect::minMaxRect(x0 * w, y0 * h, x1 * w, y1 * h);
}

float Camera::aspect() const {
  Rect r = pixelRect();
  // An empty pixel rect gives 1, which keeps the divisions by aspect elsewhere finite.
  return r.height > 0 && r.width > 0 ? r.width / r.height : 1.f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  // The right-hand factor acts first: the camera moves to the origin, then its turn is undone.
  // Swapping the two would swing the position around the world origin.
  return Matrix4x4::rotate(transform().rotation().inverse()) * Matrix4x4::translate(-transform().position());
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
  return Matrix4x4::trs(transform().position(), transform().rotation(), Vector3::one());
}

Matrix4x4 Camera::projectionMatrix() const {
  float a = aspect();
  if (orthographic)
    return Matrix4x4::ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize, orthographicSize,
                            nearClipPlane, farClipPlane);
  return Matrix4x4::perspective(fieldOfView, a, nearClipPlane, farClipPlane);
}

Vector3 Camera::worldToViewportPoint(Vector3 world) const {
  Vector3 v = worldToCameraMatrix().multiplyPoint3x4(world);
  float a = aspect();
  float nx, ny;
  if (orthographic) {
    float size = orthographicSize != 0 ? orthographicSize : kMinDepth;
    nx = v.x / (size * a), ny = v.y / size;
  } else {
    // t is half the view height at distance 1. With a 60 degree field it is about 0.577, so at
    // depth 10 a point 5.77 units up gets ny = 1, the top edge.
    float t = std::tan(fieldOfView * 0.5f * kDeg2Rad);
    // The sign survives the clamp. Points behind the camera divide by a negative depth and come
    // out mirrored, so callers must check the returned z before using x and y.
    float z = std::fabs(v.z) < kMinDepth ? (v.z < 0 ? -kMinDepth : kMinDepth) : v.z;
    nx = v.x / (z * t * a), ny = v.y / (z * t);
  }
  // z stays the unclamped distance in units, not a clip-space depth, which is what viewToWorld()
  // needs to reverse the conversion.
  return {(nx + 1) * 0.5f, (ny + 1) * 0.5f, v.z};
}

Vector3 Camera::viewportToScreenPoint(Vector3 vp) const {
  Rect r = pixelRect();
  return {r.x + vp.x * r.width, r.y + vp.y * r.height, vp.z};
}

Vector3 Camera::screenToViewportPoint(Vector3 s) const {
  Rect r = pixelRect();
  return {r.width > 0 ? (s.x - r.x) / r.width : 0.f, r.height > 0 ? (s.y - r.y) / r.height : 0.f, s.z};
}

Vector3 Camera::worldToScreenPoint(Vector3 world) const { return viewportToScreenPoint(worldToViewportPoint(world)); }

// Undoes worldToViewportPoint(), taking x and y in -1..1. In perspective, distance 0 collapses
// every point onto the camera's position.
Vector3 Camera::viewToWorld(float nx, float ny, float distance) const {
  float a = aspect();
  Vector3 local;
  if (orthographic) {
    local = {nx * orthographicSize * a, ny * orthographicSize, distance};
  } else {
    float t = std::tan(fieldOfView * 0.5f * kDeg2Rad);
    local = {nx * distance * t * a, ny * distance * t, distance};
  }
  return transform().position() + transform().rotation() * local;
}

Vector3 Camera::viewportToWorldPoint(Vector3 vp) const { return viewToWorld(vp.x * 2 - 1, vp.y * 2 - 1, vp.z); }

Vector3 Camera::screenToWorldPoint(Vector3 s) const { return viewportToWorldPoint(screenToViewportPoint(s)); }

Ray Camera::viewportPointToRay(Vector3 vp) const {
  float nx = vp.x * 2 - 1, ny = vp.y * 2 - 1;
  Vector3 origin = viewToWorld(nx, ny, nearClipPlane);
  // Perspective rays fan out from the camera's position, so the point at distance 1 minus that
  // position gives the direction. Orthographic rays are parallel and differ only in origin. vp.z
  // plays no part.
  Vector3 dir = orthographic ? transform().forward() : (viewToWorld(nx, ny, 1) - transform().position()).normalized();
  return {origin, dir};
}

Ray Camera::screenPointToRay(Vector3 s) const { return viewportPointToRay(screenToViewportPoint(s)); }

Frustum Camera::frustum() const {
  Frustum f;
  // Written as a negated test so that a NaN clip distance also yields the empty frustum.
  if (!(farClipPlane > nearClipPlane) || pixelWidth() <= 0 || pixelHeight() <= 0) return f;
  const Matrix4x4 m = projectionMatrix() * worldToCameraMatrix();
  // Clip-space planes: w + x, w - x, w + y, w - y, w + z, w - z must all be >= 0 inside. The near plane
  // goes first: what lies behind the camera, most of a town, fails it and is done with.
  const int axes[6] = {2, 0, 0, 1, 1, 2};
  const float sides[6] = {1, 1, -1, 1, -1, -1};
  for (int plane = 0; plane < 6; ++plane) {
    const int axis = axes[plane];
    const float side = sides[plane];
    // Row 3 of the matrix yields w, and row `axis` yields x, y or z. The planes are not
    // normalized, so only the sign of a plane test has meaning, not its size as a distance.
    f.normals[plane] = {m(3, 0) + side * m(axis, 0), m(3, 1) + side * m(axis, 1), m(3, 2) + side * m(axis, 2)};
    f.offsets[plane] = m(3, 3) + side * m(axis, 3);
  }
  f.empty = false;
  return f;
}

bool Frustum::intersects(const Bounds& b) const {
  if (empty) return false;
  for (int plane = 0; plane < 6; ++plane) {
    const Vector3& n = normals[plane];
    // The box corner farthest along the plane normal; if even it is outside, the whole box is.
    Vector3 farthest{b.center.x + (n.x >= 0 ? b.extents.x : -b.extents.x),
                     b.center.y + (n.y >= 0 ? b.extents.y : -b.extents.y),
                     b.center.z + (n.z >= 0 ? b.extents.z : -b.extents.z)};
    // The test errs towards visible: a box beyond a frustum corner can pass although it lies
    // outside, as long as no single plane rejects it.
    if (dot(n, farthest) + offsets[plane] < 0) return false;
  }
  return true;
}

}  // namespace sb
