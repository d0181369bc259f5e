// World bounds of renderers under parent chains, and the shape data of the built-in primitives.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/render/renderer.h"
#include "platform/render/resources.h"

namespace sb {
namespace {

// Compares with a tolerance of 1e-4 and doesn't stop the test, so a wrong centre doesn't hide
// wrong extents. The label and the caller's trace name the failing case.
void expectNear(Vector3 actual, Vector3 expected, const char* what) {
  EXPECT_TRUE(approximately(actual, expected, 1e-4f))
      << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
      << expected.y << ", " << expected.z << ")";
}

TEST(RendererBounds, FollowTheWholeParentChain) {
  // Parent and local values are inputs; center and extents are the expected world box, aligned to
  // the world axes, of a unit cube under them.
  struct Case {
    const char* name;
    Vector3 parentPosition, parentEuler, parentScale;
    Vector3 localPosition, localEuler, localScale;
    Vector3 center, extents;
  };
  const float diag = 0.70710678f;  // half-diagonal of a unit square
  // Scale applies before rotation: the stretched box has half sizes (1, 0.5, 0.5), and a quarter
  // turn about up swaps x and z to give (0.5, 0.5, 1). A parent's scale also multiplies the
  // child's offset, 10 + 3 * 1 = 13, and its quarter turn carries an offset of 2 along +Z to +X.
  const Case cases[] = {
      {"identity", {}, {}, {1, 1, 1}, {}, {}, {1, 1, 1}, {}, {0.5f, 0.5f, 0.5f}},
      {"stretched then turned a quarter about up", {}, {}, {1, 1, 1}, {}, {0, 90, 0}, {2, 1, 1}, {},
       {0.5f, 0.5f, 1}},
      {"turned 45 degrees about forward", {}, {}, {1, 1, 1}, {}, {0, 0, 45}, {1, 1, 1}, {}, {diag, diag, 0.5f}},
      {"scaled, moved parent", {10, 0, 0}, {}, {3, 3, 3}, {1, 0, 0}, {}, {1, 1, 1}, {13, 0, 0},
       {1.5f, 1.5f, 1.5f}},
      {"turned parent carries the child's offset", {0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {0, 0, 2}, {}, {1, 2, 1},
       {2, 0, 0}, {0.5f, 1, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new engine for each case keeps the objects of one case out of the next.
    Engine engine;
    Object& parent = engine.createObject("Parent");
    parent.transform().setLocalPosition(c.parentPosition);
    parent.transform().setLocalEulerAngles(c.parentEuler);
    parent.transform().setLocalScale(c.parentScale);
    Object& child = engine.createObject("Child", &parent);
    child.transform().setLocalPosition(c.localPosition);
    child.transform().setLocalEulerAngles(c.localEuler);
    child.transform().setLocalScale(c.localScale);
    auto& r = child.addComponent<MeshRenderer>();
    // The built-in box has half sizes of 0.5, the base from which the table's extents are worked
    // out.
    r.mesh = engine.service<Resources>().primitive(PrimitiveType::Box);
    Bounds b = r.bounds();
    expectNear(b.center, c.center, "center");
    expectNear(b.extents, c.extents, "extents");
  }
}

TEST(RendererBounds, SpriteAndLineBounds) {
  Engine engine;
  Object& o = engine.createObject("Sprite");
  o.transform().setPosition({1, 1, 0});
  auto& s = o.addComponent<SpriteRenderer>();
  // 200 x 100 pixels at 100 per unit, pivot at the bottom-left: 2 x 1 units up and to the right.
  s.sprite = Sprite::create("s", Texture::solid("t", Color::white(), 4), {0, 0, 200, 100}, {0, 0});
  // The pivot sits at (1, 1), so the sprite covers x 1 to 3 and y 1 to 2.
  expectNear(s.bounds().center, {2, 1.5f, 0}, "sprite center");
  // Flipping mirrors about the pivot, not about the sprite's middle: x now runs from -1 to 1, and
  // the centre moves from 2 to 0.
  s.flipX = true;
  expectNear(s.bounds().center, {0, 1.5f, 0}, "flipped sprite center");

  auto& line = engine.createObject("Hose").addComponent<LineRenderer>();
  // Half the width, 0.1, pads the box on all three axes, z included, although the points lie flat
  // in z = 0.
  line.setWidth(0.2f);
  line.positions = {{0, 0, 0}, {4, 2, 0}};
  line.transform().setPosition({100, 0, 0});  // world-space points ignore the object
  expectNear(line.bounds().min(), {-0.1f, -0.1f, -0.1f}, "line min");
  expectNear(line.bounds().max(), {4.1f, 2.1f, 0.1f}, "line max");
  // The line has two points, so index 5 is outside it; the call reports this in the log.
  line.setPosition(5, {});
  EXPECT_TRUE(engine.log().contains("out of range"));
}

// Checks sizes, per-vertex data and winding of each built-in shape. Cylinder and capsule are 2
// units tall, the plane is 10 by 10 with no height, and the quad is flat in z.
TEST(PrimitiveMesh, ShapesHaveTheirSizesAndFrontFacesOutward) {
  struct Case {
    PrimitiveType type;
    Vector3 extents;
  };
  const Case cases[] = {{PrimitiveType::Box, {0.5f, 0.5f, 0.5f}},   {PrimitiveType::Sphere, {0.5f, 0.5f, 0.5f}},
                        {PrimitiveType::Cylinder, {0.5f, 1, 0.5f}},  {PrimitiveType::Capsule, {0.5f, 1, 0.5f}},
                        {PrimitiveType::Plane, {5, 0, 5}},           {PrimitiveType::Quad, {0.5f, 0.5f, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(toString(c.type));
    auto mesh = Mesh::primitive(c.type);
    expectNear(mesh->bounds().center, {}, "center");
    expectNear(mesh->bounds().extents, c.extents, "extents");
    ASSERT_GT(mesh->triangleCount(), 0);
    // Normals and texture coordinates are looked up with the vertex index, so each list needs
    // exactly one entry per vertex.
    ASSERT_EQ(mesh->normals().size(), mesh->vertices().size());
    ASSERT_EQ(mesh->uv().size(), mesh->vertices().size());
    const auto& v = mesh->vertices();
    const auto& n = mesh->normals();
    const auto& idx = mesh->indices();
    // Counting lets a badly wound shape fail once with its number of bad triangles, instead of
    // once for each triangle.
    int wrong = 0;
    // Writing the bound as i + 2 < size avoids the unsigned wrap-around that size - 2 would give
    // on a short list.
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
      ASSERT_LT(idx[i + 2], v.size());
      // The cross product of two edges is perpendicular to the face, and its sign follows the
      // winding. A triangle with no area gives zero, which fails the strict test below and counts
      // as wrong.
      Vector3 face = cross(v[idx[i + 1]] - v[idx[i]], v[idx[i + 2]] - v[idx[i]]);
      // The sum of the corner normals isn't normalised, since just the sign of the dot product is
      // used.
      Vector3 normal = n[idx[i]] + n[idx[i + 1]] + n[idx[i + 2]];
      // Front faces are counter-clockwise on screen, which puts the cross product against the normal.
      if (!(dot(face, normal) < 0)) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST(PrimitiveMesh, CustomMeshDropsBadTrianglesAndComputesBounds) {
  Log log;
  // Of the two triangles, (0, 2, 1) is kept, while (0, 1, 7) names a vertex beyond the three
  // given, so it is dropped and logged.
  auto mesh = Mesh::custom("tri", {{0, 0, 0}, {1, 0, 0}, {0, 2, 0}}, {0, 2, 1, 0, 1, 7}, &log);
  EXPECT_EQ(mesh->triangleCount(), 1);
  EXPECT_TRUE(log.contains("out of range"));
  expectNear(mesh->bounds().max(), {1, 2, 0}, "max");
  // Winding 0, 2, 1 puts the cross product along -Z, so the front (and the normal) faces +Z.
  expectNear(mesh->normals()[0], {0, 0, 1}, "normal");
}

}  // namespace
}  // namespace sb
