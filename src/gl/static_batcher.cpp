// Stillness tracking, the merge of still renderers into batches, and the per-frame merge of small movers.
#include "gl/static_batcher.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <utility>

#include "platform/core/object.h"
#include "platform/render/renderer.h"

namespace gl {

// Cuts draw calls by merging renderers that share a look, ground cell, layer and shadow setting
// into single world-space meshes. StaticBatcher watches each renderer across frames and rebuilds
// only the batches whose membership changed, while MovingBatcher regroups its renderers on every
// update. Both build keys from materialSignature without the main colour and fill batches through
// mergeInto, which bakes that colour into the vertices. The batches own GPU meshes, so updates and
// destruction need the GL context current.
std::uint64_t materialSignature(const sb::Material& m, bool withColor) {
  std::uint64_t h = 1469598103934665603ull;
  // Each step mixes the running hash with the new data and multiplies, so the order of the fields
  // counts as well as their values.
  auto mix = [&h](const void* data, std::size_t bytes) { h = (h ^ contentHash(data, bytes)) * 1099511628211ull; };
  auto mixFloat = [&mix](float f) { mix(&f, sizeof f); };
  auto mixColor = [&mixFloat](sb::Color c) { mixFloat(c.r), mixFloat(c.g), mixFloat(c.b), mixFloat(c.a); };
  mix(m.shader.data(), m.shader.size());
  // Left out for batch keys, so a red and a blue renderer can share a batch; included for change
  // detection, because a recolour makes baked vertices stale.
  if (withColor) mixColor(m.color);
  mix(&m.renderQueue, sizeof m.renderQueue);
  for (const auto& [name, t] : m.textures()) {
    mix(name.data(), name.size());
    const sb::Texture* p = t.get();
    // Textures are told apart by address, not content: two copies of the same picture keep
    // materials in separate batches.
    mix(&p, sizeof p);
    const sb::Vector2 sc = m.getTextureScale(name), of = m.getTextureOffset(name);
    mixFloat(sc.x), mixFloat(sc.y), mixFloat(of.x), mixFloat(of.y);
  }
  for (const auto& [name, f] : m.floats()) mix(name.data(), name.size()), mixFloat(f);
  for (const auto& [name, c] : m.colors()) mix(name.data(), name.size()), mixColor(c);
  return h;
}

// Every member must have a mesh and a first material, as both are read unchecked.
void mergeInto(Batch& b, const std::vector<const sb::MeshRenderer*>& members,
               const std::function<sb::Matrix4x4(const sb::MeshRenderer*)>& worldOf) {
  std::vector<float> vertices;
  std::vector<std::uint32_t> indices;
  bool first = true;
  for (const sb::MeshRenderer* r : members) {
    const sb::Matrix4x4 world = worldOf(r);
    // Indices are shifted past the vertices already gathered: after a member with 24 vertices, the
    // next one's index 0 becomes 24.
    const auto base = static_cast<std::uint32_t>(vertices.size() / kVertexFloats);
    appendVertices(*r->mesh, &world, r->sharedMaterials.front()->color, vertices);
    const auto& idx = r->mesh->indices();
    // A mirrored renderer turns its triangles inside out; swapping two corners keeps them facing out.
    const bool mirrored = world.determinant() < 0;
    // Stops before an incomplete triangle at the end. For a mirrored member, corners 0, 1, 2 are
    // written as 0, 2, 1.
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3)
      indices.insert(indices.end(), {base + idx[i], base + idx[mirrored ? i + 2 : i + 1], base + idx[mirrored ? i + 1 : i + 2]});
    const sb::Bounds rb = r->bounds();
    // The batch may be a reused one, so the first member replaces the old bounds and height
    // instead of growing them.
    if (first) b.bounds = rb, b.tallest = 0;
    else b.bounds.encapsulate(rb);
    b.tallest = std::max(b.tallest, rb.extents.y * 2);
    first = false;
  }
  uploadMesh(b.gpu, vertices, indices);
  b.members = static_cast<int>(members.size());
}

MovingBatcher::~MovingBatcher() {
  for (auto& [key, batch] : batches_) releaseMesh(batch.gpu);
}

// Batches are rebuilt into a fresh map, and keys that no longer occur are freed at the end. Movers
// that are too large or alone in their group stay out of members_, so batched() reports false and
// they are left to be drawn individually.
void MovingBatcher::update(const std::vector<const sb::MeshRenderer*>& movers) {
  std::map<Key, std::vector<const sb::MeshRenderer*>> groups;
  for (const sb::MeshRenderer* r : movers) {
    if (r->mesh->vertices().size() > kMaxMovingVertices) continue;
    const sb::Vector3 c = r->bounds().center;
    // Rounding down rather than towards zero keeps cells equal in size: x = -10 falls in cell -1
    // and x = 10 in cell 0, where truncation would put both in 0.
    groups[{materialSignature(*r->sharedMaterials.front(), false), static_cast<int>(std::floor(c.x / kBatchCellSize)),
            static_cast<int>(std::floor(c.z / kBatchCellSize)), r->object().layer(), r->castShadows}]
        .push_back(r);
  }
  members_.clear();
  std::map<Key, Batch> next;
  for (auto& [key, list] : groups) {
    // One renderer alone gains nothing from a copy of its vertices.
    if (list.size() < 2) continue;
    Batch& b = next[key];
    // Takes over last frame's GPU mesh for the same key. The empty one left behind keeps the
    // release loop below from freeing buffers now in use.
    if (auto old = batches_.find(key); old != batches_.end()) b.gpu = std::exchange(old->second.gpu, GpuMesh{});
    mergeInto(b, list, [](const sb::MeshRenderer* r) { return sb::localToWorldMatrix(r->object().transform()); });
    // Any member's material will do, since the members' signatures match and the main colour is
    // already in the vertices.
    b.material = list.front()->sharedMaterials.front();
    b.layer = key.layer;
    b.castShadows = key.shadows;
    members_.insert(list.begin(), list.end());
  }
  for (auto& [key, batch] : batches_) releaseMesh(batch.gpu);
  batches_ = std::move(next);
}

// The pointers refer into batches_ and last only until the next update.
std::vector<const Batch*> MovingBatcher::batches() const {
  std::vector<const Batch*> out;
  out.reserve(batches_.size());
  for (const auto& [key, b] : batches_) out.push_back(&b);
  return out;
}

StaticBatcher::~StaticBatcher() {
  for (auto& [key, batch] : batches_) releaseMesh(batch.gpu);
}

void StaticBatcher::update(const std::vector<const sb::MeshRenderer*>& candidates) {
  // Counting from 1 leaves a `seen` of 0 to mean a Track that was just created.
  ++frame_;
  std::set<Key> dirty;
  for (const sb::MeshRenderer* r : candidates) {
    const sb::Matrix4x4 world = sb::localToWorldMatrix(r->object().transform());
    const sb::Mesh* mesh = r->mesh.get();
    const sb::Material* material = r->sharedMaterials.empty() ? nullptr : r->sharedMaterials.front().get();
    const std::uint64_t signature = material ? materialSignature(*material, true) : 0;
    Track& t = tracks_[r];
    // Array addresses and counts stand in for comparing contents, which keeps this check cheap;
    // values edited in place, with address and size unchanged, go unnoticed.
    const bool same = t.seen != 0 && t.world == world && t.mesh == mesh && t.vertices == mesh->vertices().data() &&
                      t.normals == mesh->normals().data() && t.uv == mesh->uv().data() &&
                      t.colors == mesh->colors().data() && t.vertexCount == mesh->vertices().size() &&
                      t.indexCount == mesh->indices().size() && t.material == material && t.signature == signature;
    if (same) {
      ++t.still;
    } else {
      // Having settled and then changed marks it as a mover, which bars it from batches. The mark
      // lives in the Track, so a renderer that drops out of the candidates starts afresh on its
      // return.
      if (t.inBatch || t.still >= kStillFrames) t.mover = true;
      // Must use the old key, while it still names the batch that has to lose this renderer.
      if (t.inBatch) dirty.insert(t.key);
      t.inBatch = false;
      t.still = 0;
      t.world = world, t.mesh = mesh, t.vertices = mesh->vertices().data(), t.normals = mesh->normals().data();
      t.uv = mesh->uv().data(), t.colors = mesh->colors().data();
      t.vertexCount = mesh->vertices().size(), t.indexCount = mesh->indices().size();
      t.material = material, t.signature = signature;
    }
    t.seen = frame_;
    // The first sighting sets `still` to 0, so an unchanged renderer joins on its 21st update in a
    // row.
    if (!t.mover && !t.inBatch && t.still >= kStillFrames && material) {
      const sb::Vector3 c = r->bounds().center;
      t.key = {materialSignature(*material, false), static_cast<int>(std::floor(c.x / kBatchCellSize)),
               static_cast<int>(std::floor(c.z / kBatchCellSize)), r->object().layer(), r->castShadows};
      t.inBatch = true;
      dirty.insert(t.key);
    }
  }
  // Tracks not seen this frame go before any rebuild, because merging dereferences renderer
  // pointers and a missing renderer may already be destroyed. Only the Track is read here.
  for (auto it = tracks_.begin(); it != tracks_.end();) {
    if (it->second.seen == frame_) {
      ++it;
      continue;
    }
    if (it->second.inBatch) dirty.insert(it->second.key);
    it = tracks_.erase(it);
  }
  if (dirty.empty()) return;
  std::map<Key, std::vector<const sb::MeshRenderer*>> members;
  // Seeds an empty list for each changed key, so a batch that lost its last member still reaches
  // rebuild and is deleted.
  for (const Key& k : dirty) members[k];
  for (const auto& [r, t] : tracks_)
    if (t.inBatch)
      if (auto m = members.find(t.key); m != members.end()) m->second.push_back(r);
  for (const auto& [k, list] : members) rebuild(k, list);
}

void StaticBatcher::rebuild(const Key& key, const std::vector<const sb::MeshRenderer*>& members) {
  ++rebuilds_;
  auto found = batches_.find(key);
  if (members.empty()) {
    if (found != batches_.end()) {
      releaseMesh(found->second.gpu);
      batches_.erase(found);
    }
    return;
  }
  Batch& b = batches_[key];
  // Uses the matrix stored by this frame's update, the same one later frames are compared with.
  mergeInto(b, members, [this](const sb::MeshRenderer* r) { return tracks_.at(r).world; });
  b.material = members.front()->sharedMaterials.front();
  b.layer = key.layer;
  b.castShadows = key.shadows;
  b.members = static_cast<int>(members.size());
}

bool StaticBatcher::batched(const sb::MeshRenderer& r) const {
  auto it = tracks_.find(&r);
  return it != tracks_.end() && it->second.inBatch;
}

// A pointer stays usable across updates until its batch loses all members, since map entries do
// not move; its contents change on a rebuild.
std::vector<const Batch*> StaticBatcher::batches() const {
  std::vector<const Batch*> out;
  out.reserve(batches_.size());
  for (const auto& [key, b] : batches_) out.push_back(&b);
  return out;
}

}  // namespace gl
