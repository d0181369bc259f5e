// The nearest polygon found by a narrow search first is the one Detour finds in the whole box, bit for bit.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/core/engine.h"
#include "platform/nav/detour_bridge.h"
#include "platform/nav/nav_builder.h"

namespace sb {
namespace {

/// Ground with a wall, a kerb-high step and a deck 1.2 m up over part of the ground: places where polygons
/// lie side by side, one above another, or only out of reach.
NavGeometry layered() {
  NavGeometry g;
  g.addQuad({-20, 0, -20}, {-20, 0, 20}, {20, 0, 20}, {20, 0, -20}, 0);
  g.addBox({-10, 0, -0.5f}, {10, 2.5f, 0.5f}, NavAreas::kNotWalkable);
  g.addBox({4, 0, 4}, {12, 0.15f, 12}, 0);
  g.addQuad({-12, 1.2f, 4}, {-12, 1.2f, 10}, {-4, 1.2f, 10}, {-4, 1.2f, 4}, 0);
  return g;
}

TEST(NavNearest, TheNarrowSearchAnswersAsTheWholeBoxDoes) {
  Engine engine;
  auto& nav = engine.service<NavBuilder>();
  ASSERT_TRUE(nav.build(layered()));
  const NavSurface::Impl& impl = *nav.surface().impl();
  const float* box = NavSurface::kEndSearch.data();
  int checked = 0, found = 0;
  for (float x = -23; x <= 23; x += 0.37f)
    for (float z = -23; z <= 23; z += 0.41f)
      for (float y : {-0.3f, 0.f, 0.1f, 0.3f, 1.f, 1.25f, 2.f}) {
        const Vector3 p{x, y, z};
        Vector3 got;
        const dtPolyRef ref = impl.nearest(p, box, kNavAllAreas, got);
        // The whole box, straight from Detour.
        const detail::F3 c(p);
        detail::F3 want;
        dtPolyRef wantRef = 0;
        impl.query->findNearestPoly(c.v, box, &impl.filter(kNavAllAreas), &wantRef, want.v);
        ++checked;
        ASSERT_EQ(ref, wantRef) << x << ", " << y << ", " << z;
        if (!ref) continue;
        ++found;
        const Vector3 w = want.vec();
        ASSERT_EQ(std::memcmp(&got, &w, sizeof(Vector3)), 0) << x << ", " << y << ", " << z;
      }
  EXPECT_GT(found, checked / 2);
  EXPECT_LT(found, checked) << "some points lie out of every polygon's reach";
}

}  // namespace
}  // namespace sb
