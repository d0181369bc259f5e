// Measures a mesh's soundness: indices in range, unit normals, closed surface, faces wound outward.
#pragma once

#include <utility>
#include <vector>

#include "platform/render/mesh.h"

namespace art {

struct MeshReport {
  bool indicesValid = true;  ///< whole triangles, every index names a vertex
  bool finite = true;        ///< no NaN or infinite position, normal or uv
  bool normalsUnit = true;   ///< one normal per vertex, each of length 1
  int openEdges = 0;         ///< edges (welded by position) not matched by an opposite edge
  std::vector<std::pair<sb::Vector3, sb::Vector3>> someOpenEdges;  ///< the first few, for messages
  int inwardTriangles = 0;  ///< triangles whose winding disagrees with their vertices' normals
  float volume = 0;         ///< m³ enclosed, by the winding rule; positive when faces point out
  bool closed() const { return openEdges == 0; }
};

MeshReport inspect(const sb::Mesh& mesh);

}  // namespace art
