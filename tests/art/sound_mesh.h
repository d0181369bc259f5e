// The checks every mesh of the art kit passes whatever its shape; the report comes back for a test's own.
#pragma once

#include <gtest/gtest.h>

#include "art/mesh_check.h"
#include "platform/render/mesh.h"

namespace art_test {

/// Valid indices, finite numbers, unit normals, and no triangle wound against its normals.
inline art::MeshReport expectSoundSurface(const sb::Mesh& mesh) {
  const art::MeshReport r = art::inspect(mesh);
  EXPECT_TRUE(r.indicesValid);
  EXPECT_TRUE(r.finite);
  EXPECT_TRUE(r.normalsUnit);
  EXPECT_EQ(r.inwardTriangles, 0) << "triangles wound against their normals";
  return r;
}

}  // namespace art_test
