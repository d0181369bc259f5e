// Renderers: what an object draws (meshes, sprites, lines), its materials, world bounds and visibility.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/math/color.h"
#include "platform/render/bounds.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace sb {

/// The common part of everything drawn. Visibility is decided once per frame by RenderWorld.
class Renderer : public Component {
  SB_COMPONENT(Renderer)
 public:
  /// Shared materials, one per sub-mesh; several renderers may hold the same one.
  std::vector<std::shared_ptr<Material>> sharedMaterials;
  bool castShadows = true;
  bool receiveShadows = true;
  std::string sortingLayerName = "Default";
  /// Higher draws on top within a sorting layer.
  int sortingOrder = 0;

  /// The first shared material, or null.
  std::shared_ptr<Material> sharedMaterial() const;
  /// Replaces the first slot (and drops this renderer's own copy of it).
  void setSharedMaterial(std::shared_ptr<Material> m);
  /// This renderer's own copy of the first material, made on first use from the shared one (or from the
  /// default material) and kept in the first slot; edits to it touch no other renderer.
  std::shared_ptr<Material> material();
  void setMaterial(std::shared_ptr<Material> m) { setSharedMaterial(std::move(m)); }

  /// Axis-aligned box around what is drawn, in world space; kept from the last call while neither the
  /// local box nor any transform up the parent chain (nor the chain itself) has changed.
  virtual Bounds bounds() const { return worldBoundsOf(localBounds()); }
  /// The box in the object's own space.
  virtual Bounds localBounds() const { return {}; }
  /// False for a renderer with nothing to draw (no mesh, no sprite, no points).
  virtual bool hasContent() const { return true; }
  /// Seen by some enabled camera in the last visibility pass (after the frame's late update). The pass
  /// follows only the renderers something listens to: watched ones, and those whose object has a
  /// component with its own onBecameVisible or onBecameInvisible. Reading the flag watches the renderer
  /// from the next pass on; a reader that needs the answer from its first read calls watchVisibility() first.
  bool isVisible() const {
    watch();
    return visible_;
  }
  /// Makes the visibility pass keep isVisible() up to date for this renderer (it stays watched).
  void watchVisibility() { watch(); }
  /// Rises whenever some renderer is watched for the first time.
  static std::uint64_t watchClock() { return watchClock_; }
  /// Whether the visibility pass decides this renderer's flag.
  bool visibilityFollowed() const { return watched_ || object().hearsVisibility(); }

  void awake() override;

 protected:
  /// `local` carried into world space by the object's transform, reusing the last result when it still holds.
  Bounds worldBoundsOf(const Bounds& local) const {
    const std::uint64_t chain = object().transform().chainVersion();
    if (boundsCached_ && chain == cachedChainVersion_ && local == cachedLocalBounds_) return cachedWorldBounds_;
    return rebuildWorldBounds(local, chain);
  }

 private:
  friend class RenderWorld;
  Bounds rebuildWorldBounds(const Bounds& local, std::uint64_t chain) const;
  void watch() const {
    if (watched_) return;
    watched_ = true;
    ++watchClock_;
  }
  static inline std::uint64_t watchClock_ = 0;  // main-thread only, like the objects
  bool visible_ = false;
  mutable bool watched_ = false;
  bool ownsFirstMaterial_ = false;
  mutable bool boundsCached_ = false;
  mutable Bounds cachedLocalBounds_;
  mutable Bounds cachedWorldBounds_;
  mutable std::uint64_t cachedChainVersion_ = 0;  // the transform's chain version the box was made at
};

/// A mesh drawn with the renderer's materials (the mesh is shared data).
class MeshRenderer : public Renderer {
  SB_COMPONENT(MeshRenderer)
 public:
  std::shared_ptr<Mesh> mesh;

  Bounds localBounds() const override { return mesh ? mesh->bounds() : Bounds{}; }
  bool hasContent() const override { return mesh != nullptr; }
};

/// A mesh bent by a skeleton; drawn like a MeshRenderer here (the body of animated characters).
class SkinnedMeshRenderer : public MeshRenderer {
  SB_COMPONENT(SkinnedMeshRenderer)
};

/// A sprite in the object's XY plane, tinted by `color`.
class SpriteRenderer : public Renderer {
  SB_COMPONENT(SpriteRenderer)
 public:
  std::shared_ptr<Sprite> sprite;
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;

  Bounds localBounds() const override;
  bool hasContent() const override { return sprite != nullptr; }
};

/// A strip through points, facing the camera; `width` units across.
class LineRenderer : public Renderer {
  SB_COMPONENT(LineRenderer)
 public:
  /// World positions when useWorldSpace, else in the object's own space.
  std::vector<Vector3> positions;
  bool useWorldSpace = true;
  float startWidth = 0.1f;  ///< units
  float endWidth = 0.1f;    ///< units
  Color startColor = Color::white();
  Color endColor = Color::white();

  int positionCount() const { return static_cast<int>(positions.size()); }
  /// Grows with copies of the last point (or the origin), or shrinks.
  void setPositionCount(int count);
  /// Out-of-range indices are logged and ignored.
  void setPosition(int index, Vector3 p);
  /// The origin (logged) when out of range.
  Vector3 getPosition(int index) const;
  void setWidth(float w) { startWidth = endWidth = w; }
  void setColor(Color c) { startColor = endColor = c; }

  Bounds bounds() const override;
  Bounds localBounds() const override;
  bool hasContent() const override { return !positions.empty(); }
};

}  // namespace sb
