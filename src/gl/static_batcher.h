// Batching: mesh renderers that stay put are merged, per material and area, into one buffer each; small
// moving ones (a bus's parts, traffic) are merged afresh every frame.
#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "gl/gpu_cache.h"
#include "platform/math/matrix.h"
#include "platform/render/bounds.h"

namespace sb {
class Material;
class Mesh;
class MeshRenderer;
}  // namespace sb

namespace gl {

/// Frames a renderer must stay unchanged (place, mesh, material) before it joins a batch.
inline constexpr int kStillFrames = 20;
/// Side of the square ground cells that batches are grouped by, so that batches are still culled, units.
inline constexpr float kBatchCellSize = 180;

/// What a material looks like (shader, textures, floats, queue, other colours, and its main colour when
/// `withColor`). Renderers whose materials differ only in colour share a batch: the colour goes into the
/// batch's vertex colours.
std::uint64_t materialSignature(const sb::Material& material, bool withColor);

/// Renderers merged into world-space vertices, drawn in one call with one material whose main colour is
/// already in the vertex colours.
struct Batch {
  GpuMesh gpu;
  sb::Bounds bounds;
  std::shared_ptr<sb::Material> material;
  int layer = 0;
  bool castShadows = true;
  int members = 0;
  /// Height of the tallest member's box, units (flat batches cast no shadow worth drawing).
  float tallest = 0;
};

/// Merges renderers (one material slot each) into `b`: world-space vertices with their material colour
/// baked in, bounds and member count.
void mergeInto(Batch& b, const std::vector<const sb::MeshRenderer*>& members,
               const std::function<sb::Matrix4x4(const sb::MeshRenderer*)>& worldOf);

/// Key of a batch: material look but its colour, ground cell, layer, shadow casting.
struct BatchKey {
  std::uint64_t material;
  int cellX, cellZ, layer;
  bool shadows;
  auto operator<=>(const BatchKey&) const = default;
};

/// Vertices a moving renderer may have to be merged every frame (larger ones draw on their own).
inline constexpr std::size_t kMaxMovingVertices = 2000;

/// The renderers that move, merged afresh each frame by look and cell: fewer draws for the price of
/// carrying their vertices into world space on the CPU.
class MovingBatcher {
 public:
  MovingBatcher() = default;
  ~MovingBatcher();
  MovingBatcher(const MovingBatcher&) = delete;
  MovingBatcher& operator=(const MovingBatcher&) = delete;

  void update(const std::vector<const sb::MeshRenderer*>& movers);
  bool batched(const sb::MeshRenderer& r) const { return members_.count(&r) > 0; }
  std::vector<const Batch*> batches() const;

 private:
  using Key = BatchKey;
  std::map<Key, Batch> batches_;
  std::unordered_set<const sb::MeshRenderer*> members_;
};

/// A renderer that changes after it was batched leaves its batch and is never batched again, so moving
/// things (the bus, traffic, doors) cost one rebuild at most. The scene's static geometry ends up in a
/// few batches within kStillFrames of a scene load.
class StaticBatcher {
 public:
  StaticBatcher() = default;
  ~StaticBatcher();
  StaticBatcher(const StaticBatcher&) = delete;
  StaticBatcher& operator=(const StaticBatcher&) = delete;

  /// Takes this frame's candidates: active, opaque mesh renderers with one material (the caller filters).
  /// Renderers missing from the list leave their batches.
  void update(const std::vector<const sb::MeshRenderer*>& candidates);
  /// Whether a batch draws this renderer (so it must not be drawn on its own).
  bool batched(const sb::MeshRenderer& r) const;
  std::vector<const Batch*> batches() const;
  /// Batches rebuilt so far (a rising count while nothing moves would mean churn).
  int rebuilds() const { return rebuilds_; }

 private:
  using Key = BatchKey;
  struct Track {
    sb::Matrix4x4 world;
    const sb::Mesh* mesh = nullptr;
    /// Where the mesh's arrays live: replacing any of them (setVertices, setUv, setColors...) moves it.
    const void* vertices = nullptr;
    const void* normals = nullptr;
    const void* uv = nullptr;
    const void* colors = nullptr;
    std::size_t vertexCount = 0, indexCount = 0;
    const sb::Material* material = nullptr;
    std::uint64_t signature = 0;
    int still = 0;
    bool mover = false;
    bool inBatch = false;
    Key key{};
    std::uint64_t seen = 0;
  };
  void rebuild(const Key& key, const std::vector<const sb::MeshRenderer*>& members);

  std::unordered_map<const sb::MeshRenderer*, Track> tracks_;
  std::map<Key, Batch> batches_;
  std::uint64_t frame_ = 0;
  int rebuilds_ = 0;
};

}  // namespace gl
