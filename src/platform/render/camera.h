// Cameras: projection settings, the main camera, conversions between world, viewport and screen, and culling.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/math/color.h"
#include "platform/math/matrix.h"
#include "platform/math/rect.h"
#include "platform/render/bounds.h"
#include "platform/render/light.h"  // scene code builds cameras and lights together
#include "platform/render/texture.h"

namespace sb {

class Engine;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

/// A camera's six clip planes taken at one moment, so many boxes can be tested without rebuilding them.
struct Frustum {
  /// Inside is where dot(normal, p) + offset >= 0 for every plane.
  Vector3 normals[6];
  float offsets[6] = {};
  /// A camera with no pixels or no depth range sees nothing.
  bool empty = true;

  /// Whether the box lies at least partly inside.
  bool intersects(const Bounds& worldBounds) const;
};

/// A view of the world. Screen points are pixels from the bottom-left corner of the screen (or of
/// targetTexture), with z the distance in front of the camera along its forward axis.
class Camera : public Component {
  SB_COMPONENT(Camera)
 public:
  float fieldOfView = 60;         ///< vertical, degrees
  float nearClipPlane = 0.3f;     ///< units
  float farClipPlane = 1000;      ///< units
  bool orthographic = false;
  float orthographicSize = 5;     ///< half the view height, units
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 0};
  /// Cameras draw in increasing depth; later ones on top.
  float depth = 0;
  /// Bit per object layer; objects on layers whose bit is clear are neither drawn nor seen.
  int cullingMask = ~0;
  /// Fraction of the screen, (0, 0, 1, 1) the whole of it.
  Rect rect{0, 0, 1, 1};
  /// Draws into this texture instead of the screen (a minimap); its size is the pixel size.
  std::shared_ptr<Texture> targetTexture;

  /// The first enabled camera on an active object tagged "MainCamera", in creation order; null if none.
  static Camera* main(Engine& engine);
  /// Every enabled camera on an active object, by increasing depth.
  static std::vector<Camera*> allCameras(Engine& engine);

  Rect pixelRect() const;
  float pixelWidth() const { return pixelRect().width; }
  float pixelHeight() const { return pixelRect().height; }
  float aspect() const;

  /// World to camera space (+Z forward); scale on the camera's object is ignored.
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 cameraToWorldMatrix() const;
  Matrix4x4 projectionMatrix() const;

  Vector3 worldToScreenPoint(Vector3 world) const;
  Vector3 worldToViewportPoint(Vector3 world) const;
  /// z is the distance in front of the camera.
  Vector3 screenToWorldPoint(Vector3 screen) const;
  Vector3 viewportToWorldPoint(Vector3 viewport) const;
  Vector3 screenToViewportPoint(Vector3 screen) const;
  Vector3 viewportToScreenPoint(Vector3 viewport) const;
  /// From the near plane through the screen point.
  Ray screenPointToRay(Vector3 screen) const;
  Ray screenPointToRay(Vector2 screen) const { return screenPointToRay(Vector3{screen.x, screen.y, 0}); }
  Ray viewportPointToRay(Vector3 viewport) const;

  /// Whether the box lies at least partly inside the view frustum.
  bool canSee(const Bounds& worldBounds) const { return frustum().intersects(worldBounds); }
  /// The view frustum as it stands now.
  Frustum frustum() const;
  bool seesLayer(int layer) const { return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1) != 0; }

  void awake() override;

 private:
  Vector3 viewToWorld(float ndcX, float ndcY, float distance) const;
};

}  // namespace sb
