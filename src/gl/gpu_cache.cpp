// Texture and mesh uploads with change detection and eviction.
#include "gl/gpu_cache.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace gl {

// Keeps GPU copies of textures and meshes in step with the engine's data, in two caches built
// alike. Each get finds or makes an entry keyed by the source's address and stamps it with the
// current frame. It uploads at once when the buffer's address or size differs, and otherwise
// rehashes the contents only once kRecheckFrames have passed. The frame counters advance in
// endFrame, which drives both the rechecks and the eviction, so it has to run once per frame. The
// mesh helpers also work without the cache, for geometry gathered from several meshes.
std::uint64_t contentHash(const void* data, std::size_t bytes) {
  const auto* p = static_cast<const unsigned char*>(data);
  // The length is mixed into the seed, so buffers of different sizes start from different states.
  std::uint64_t h = 1469598103934665603ull ^ bytes;
  std::size_t i = 0;
  for (; i + 8 <= bytes; i += 8) {
    std::uint64_t w;
    // Copying through memcpy keeps the read legal at any alignment. A 20-byte buffer takes two
    // such words, then its last 4 bytes one by one.
    std::memcpy(&w, p + i, 8);
    h = (h ^ w) * 1099511628211ull;
    h ^= h >> 29;
  }
  for (; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

TextureCache::TextureCache() {
  const unsigned char px[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
  // A filter without mipmaps is needed here: the texture has only level 0, and OpenGL's default
  // minifying filter would leave it incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

TextureCache::~TextureCache() {
  for (auto& [t, e] : entries_) glDeleteTextures(1, &e.id);
  glDeleteTextures(1, &white_);
}

GLuint TextureCache::get(const std::shared_ptr<sb::Texture>& texture) { return get(texture.get()); }

GLuint TextureCache::get(const sb::Texture* texture) {
  if (!texture) return white_;
  // Targets come before the pixel test, so a texture without pixels of its own can still show what
  // was rendered for it. They last until endFrame clears them and must be set again each frame.
  if (auto t = targets_.find(texture); t != targets_.end()) return t->second;
  if (!texture->hasPixels()) return white_;
  Entry& e = entries_[texture];
  e.usedAt = frame_;
  const auto& px = texture->pixels();
  // A new entry has id 0 and so counts as moved, which forces its first upload.
  const bool moved = e.id == 0 || e.data != px.data() || e.bytes != px.size();
  // Hashing all pixels on every call would be costly, so an edit in place waits for the recheck:
  // checked at frame 20, changed at 21, it is uploaded by the first get from frame 30 on.
  if (moved || frame_ - e.checkedAt >= kRecheckFrames) {
    e.checkedAt = frame_;
    const std::uint64_t h = contentHash(px.data(), px.size());
    if (moved || h != e.hash) {
      e.hash = h;
      upload(*texture, e);
    }
  }
  // Compared on every call, apart from the pixels, so a changed wrap or filter mode shows at once
  // and costs no upload.
  if (e.wrap != static_cast<int>(texture->wrap) || e.filter != static_cast<int>(texture->filter)) {
    glBindTexture(GL_TEXTURE_2D, e.id);
    const GLint wrap = texture->wrap == sb::TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    const bool point = texture->filter == sb::TextureFilter::Point;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, point ? GL_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    e.wrap = static_cast<int>(texture->wrap);
    e.filter = static_cast<int>(texture->filter);
  }
  return e.id;
}

void TextureCache::upload(const sb::Texture& t, Entry& e) {
  // A refresh reuses the GL name, so ids handed out earlier stay valid.
  if (!e.id) glGenTextures(1, &e.id);
  glBindTexture(GL_TEXTURE_2D, e.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Row 0 is the bottom (v = 0), as OpenGL reads it.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t.pixels().data());
  // The smaller levels derive from level 0 and would keep the old picture if not rebuilt after
  // each upload.
  glGenerateMipmap(GL_TEXTURE_2D);
  e.data = t.pixels().data();
  e.bytes = t.pixels().size();
  // Back to the unset mark, so that get sends the wrap and filter parameters again after the
  // upload.
  e.wrap = e.filter = -1;
}

void TextureCache::endFrame() {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    // An entry last used in frame 5 goes when the counter reaches 306. Only stored counters are
    // read, never the source, which may already be destroyed.
    if (frame_ - it->second.usedAt > kEvictFrames) {
      glDeleteTextures(1, &it->second.id);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  targets_.clear();
}

MeshCache::~MeshCache() {
  for (auto& [m, e] : entries_) releaseMesh(e.gpu);
}

// The differing multipliers keep equal arrays from cancelling out under xor, such as normals
// identical to the vertices, or two empty arrays.
std::uint64_t MeshCache::hashOf(const sb::Mesh& mesh) {
  std::uint64_t h = contentHash(mesh.vertices().data(), mesh.vertices().size() * sizeof(sb::Vector3));
  h ^= contentHash(mesh.indices().data(), mesh.indices().size() * sizeof(std::uint32_t)) * 31;
  h ^= contentHash(mesh.normals().data(), mesh.normals().size() * sizeof(sb::Vector3)) * 17;
  h ^= contentHash(mesh.uv().data(), mesh.uv().size() * sizeof(sb::Vector2)) * 7;
  h ^= contentHash(mesh.colors().data(), mesh.colors().size() * sizeof(sb::Color)) * 13;
  return h;
}

// The pointer leads into the map's entry: it survives later insertions but not the entry's
// eviction in endFrame. Changes to normals, uv, colours or index values alone do not count as
// moved and wait for the periodic hash.
const GpuMesh* MeshCache::get(const sb::Mesh& mesh) {
  if (mesh.indices().empty() || mesh.vertices().empty()) return nullptr;
  Entry& e = entries_[&mesh];
  e.usedAt = frame_;
  const bool moved = e.gpu.vao == 0 || e.vertices != mesh.vertices().data() ||
                     e.vertexCount != mesh.vertices().size() || e.indexCount != mesh.indices().size();
  if (moved || frame_ - e.checkedAt >= kRecheckFrames) {
    e.checkedAt = frame_;
    const std::uint64_t h = hashOf(mesh);
    if (moved || h != e.hash) {
      e.hash = h;
      upload(mesh, e);
    }
  }
  return &e.gpu;
}

void appendVertices(const sb::Mesh& mesh, const sb::Matrix4x4* toWorld, sb::Color tint, std::vector<float>& out) {
  const auto& v = mesh.vertices();
  const auto& n = mesh.normals();
  const auto& uv = mesh.uv();
  const auto& col = mesh.colors();
  // An array whose length differs from the vertex count is treated as absent, and its default is
  // used for every vertex.
  const bool hasNormals = n.size() == v.size(), hasUv = uv.size() == v.size(), hasColors = col.size() == v.size();
  sb::Matrix4x4 normalMatrix;
  // The inverse transpose keeps normals perpendicular under uneven scale: with x doubled, (1, 1,
  // 0) becomes (0.5, 1, 0) before it is normalized.
  if (toWorld) normalMatrix = toWorld->inverse().transpose();
  // Grown by doubling: a batch appends hundreds of meshes, and reserving each one's exact share would copy
  // the whole buffer every time.
  if (const std::size_t need = out.size() + v.size() * kVertexFloats; need > out.capacity())
    out.reserve(std::max(need, 2 * out.capacity()));
  for (std::size_t i = 0; i < v.size(); ++i) {
    sb::Vector3 p = v[i], ni = hasNormals ? n[i] : sb::Vector3{0, 1, 0};
    if (toWorld) {
      p = toWorld->multiplyPoint3x4(p);
      ni = normalMatrix.multiplyVector(ni).normalized();
    }
    const sb::Vector2 ti = hasUv ? uv[i] : sb::Vector2{};
    const sb::Color ci = (hasColors ? col[i] : sb::Color::white()) * tint;
    out.insert(out.end(), {p.x, p.y, p.z, ni.x, ni.y, ni.z, ti.x, ti.y, ci.r, ci.g, ci.b, ci.a});
  }
}

void uploadMesh(GpuMesh& gpu, const std::vector<float>& data, const std::vector<std::uint32_t>& indices) {
  if (!gpu.vao) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ebo);
  }
  // The vertex array records the index buffer and attribute layout set below, so it must be bound
  // first; a draw then needs to bind nothing else.
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  const GLsizei stride = kVertexFloats * sizeof(float);
  const int sizes[4] = {3, 3, 2, 4};
  // Attributes 0 to 3 start at bytes 0, 12, 24 and 32 of a 48-byte vertex. The sizes must add up
  // to kVertexFloats and match the order appendVertices writes.
  std::size_t offset = 0;
  for (GLuint i = 0; i < 4; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
    offset += static_cast<std::size_t>(sizes[i]) * sizeof(float);
  }
  glBindVertexArray(0);
  gpu.indexCount = static_cast<GLsizei>(indices.size());
}

void releaseMesh(GpuMesh& m) {
  if (m.ebo) glDeleteBuffers(1, &m.ebo);
  if (m.vbo) glDeleteBuffers(1, &m.vbo);
  if (m.vao) glDeleteVertexArrays(1, &m.vao);
  // Zeroed handles make a second release harmless and let uploadMesh create new objects.
  m = {};
}

void MeshCache::upload(const sb::Mesh& mesh, Entry& e) {
  std::vector<float> data;
  // Vertices stay in the mesh's own space with their own colours, so one copy serves every
  // placement.
  appendVertices(mesh, nullptr, sb::Color::white(), data);
  uploadMesh(e.gpu, data, mesh.indices());
  e.vertices = mesh.vertices().data();
  e.vertexCount = mesh.vertices().size();
  e.indexCount = mesh.indices().size();
}

void MeshCache::endFrame() {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.usedAt > kEvictFrames) {
      releaseMesh(it->second.gpu);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace gl
