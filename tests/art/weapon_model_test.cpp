// The splash weapons: every part sound and toy-sized, the body mapped for its skin, the skins told apart.
#include "art/weapon_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "platform/render/bounds.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"
#include "sound_mesh.h"

namespace {

using art::WeaponKind;

TEST(WeaponModel, EveryPartIsClosedWoundOutwardAndAboutAMetreLong) {
  for (int k = 0; k < art::kWeaponKinds; ++k) {
    const auto kind = static_cast<WeaponKind>(k);
    SCOPED_TRACE(art::weaponTitle(kind));
    // Body and trim are looped over apart, so a hole in the trim cannot hide behind a closed body.
    for (const auto& mesh : {art::weaponBodyMesh(kind), art::weaponTrimMesh(kind)}) {
      ASSERT_NE(mesh, nullptr);
      ASSERT_GT(mesh->triangleCount(), 0);
      // The helper has already asserted indices, normals and winding; open edges are left to the
      // caller, and zero of them means a closed surface.
      EXPECT_EQ(art_test::expectSoundSurface(*mesh).openEdges, 0);
      EXPECT_GE(mesh->bounds().min().y, -0.01f) << "rests on y = 0";
    }
    const auto body = art::weaponBodyMesh(kind);
    // One coordinate pair per vertex: a body without mapping would have an empty list and fail
    // here.
    EXPECT_EQ(body->uv().size(), body->vertices().size()) << "the body wears a texture";
    const sb::Vector3 size = body->bounds().size();
    EXPECT_GT(size.x, 0.8f);
    EXPECT_LT(size.x, 1.3f);
    EXPECT_LT(size.y, 0.6f);
  }
}

/// Share of pixels where two pictures of the same size differ clearly.
float differing(const sb::Texture& a, const sb::Texture& b) {
  int count = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const sb::Color p = a.getPixel(x, y), q = b.getPixel(x, y);
      // The three channel differences are summed: 0.11 in each makes 0.33 and counts, 0.25 in one
      // channel alone does not. Alpha is not compared.
      if (std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b) > 0.3f) ++count;
    }
  // Both sides are cast first, as an integer division would give 0 for any share below 1.
  return static_cast<float>(count) / static_cast<float>(a.width() * a.height());
}

TEST(WeaponModel, SkinsOfAWeaponDifferAtAGlanceAndEachHasItsOwnName) {
  // Declared outside the loop over weapons, so a name shared by two different weapons fails as
  // well.
  std::set<std::string> names;
  for (int k = 0; k < art::kWeaponKinds; ++k) {
    const auto kind = static_cast<WeaponKind>(k);
    for (int s = 0; s < art::kSkinsPerWeapon; ++s) {
      const auto skin = art::weaponSkin(kind, s);
      ASSERT_TRUE(skin->hasPixels());
      EXPECT_TRUE(names.insert(skin->name).second) << "the name is an ownership key: " << skin->name;
      // Comparing with earlier skins alone takes each pair once: skin 0 meets none, skin 2 meets 0
      // and 1.
      for (int other = 0; other < s; ++other)
        EXPECT_GT(differing(*skin, *art::weaponSkin(kind, other)), 0.5f)
            << art::weaponTitle(kind) << " skins " << other << " and " << s;
    }
  }
  EXPECT_EQ(art::weaponSkin(WeaponKind::FoamCannon, 7)->name,
            art::weaponSkin(WeaponKind::FoamCannon, 0)->name)
      << "a skin out of range reads as skin 0";
}

}  // namespace
