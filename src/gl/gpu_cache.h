// GPU copies of engine textures and meshes, uploaded once and refreshed when their data changes.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "gl/gl.h"
#include "platform/math/color.h"
#include "platform/math/matrix.h"

namespace sb {
class Texture;
class Mesh;
}  // namespace sb

namespace gl {

/// A cheap content hash, so edited pixels or vertices reach the GPU.
std::uint64_t contentHash(const void* data, std::size_t bytes);

/// Frames between content re-checks of an unchanged buffer (edits show within this many frames).
inline constexpr std::uint64_t kRecheckFrames = 10;
/// Frames an entry may go unused (or its source gone) before its GPU memory is freed.
inline constexpr std::uint64_t kEvictFrames = 300;

class TextureCache {
 public:
  TextureCache();
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  /// The GL texture for `texture`; white for null or a texture without pixels.
  GLuint get(const std::shared_ptr<sb::Texture>& texture);
  GLuint get(const sb::Texture* texture);
  /// A render target's colour buffer stands in for the texture's pixels.
  void setTarget(const sb::Texture* texture, GLuint glTexture) { targets_[texture] = glTexture; }
  GLuint white() const { return white_; }
  /// Ends a frame: drops entries unused for a while.
  void endFrame();

 private:
  struct Entry {
    GLuint id = 0;
    const void* data = nullptr;
    std::size_t bytes = 0;
    std::uint64_t hash = 0;
    std::uint64_t checkedAt = 0, usedAt = 0;
    int wrap = -1, filter = -1;
  };
  void upload(const sb::Texture& t, Entry& e);

  std::unordered_map<const sb::Texture*, Entry> entries_;
  std::unordered_map<const sb::Texture*, GLuint> targets_;
  GLuint white_ = 0;
  std::uint64_t frame_ = 0;
};

/// Floats per vertex on the GPU: position, normal, uv and colour (as in the mesh, sRGB).
inline constexpr int kVertexFloats = 12;

/// A mesh on the GPU: interleaved vertices of kVertexFloats and 32-bit indices.
struct GpuMesh {
  GLuint vao = 0, vbo = 0, ebo = 0;
  GLsizei indexCount = 0;
};

/// Appends the mesh's vertices, carried by `toWorld` (normals by its inverse transpose) with their colours
/// times `tint`, to `out`.
void appendVertices(const sb::Mesh& mesh, const sb::Matrix4x4* toWorld, sb::Color tint, std::vector<float>& out);
/// (Re)fills a GPU mesh with interleaved vertices and indices.
void uploadMesh(GpuMesh& gpu, const std::vector<float>& vertices, const std::vector<std::uint32_t>& indices);
void releaseMesh(GpuMesh& gpu);

class MeshCache {
 public:
  MeshCache() = default;
  ~MeshCache();
  MeshCache(const MeshCache&) = delete;
  MeshCache& operator=(const MeshCache&) = delete;

  /// Null for an empty mesh.
  const GpuMesh* get(const sb::Mesh& mesh);
  void endFrame();

 private:
  struct Entry {
    GpuMesh gpu;
    const void* vertices = nullptr;
    std::size_t vertexCount = 0, indexCount = 0;
    std::uint64_t hash = 0;
    std::uint64_t checkedAt = 0, usedAt = 0;
  };
  static std::uint64_t hashOf(const sb::Mesh& mesh);
  void upload(const sb::Mesh& mesh, Entry& e);

  std::unordered_map<const sb::Mesh*, Entry> entries_;
  std::uint64_t frame_ = 0;
};

}  // namespace gl
