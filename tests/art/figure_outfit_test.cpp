// Dressable figures: the same posable parts as plain ones, outfit categories whose items look different,
// and the emotes' gestures.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "art/figure_outfit.h"
#include "art/figure_pose.h"
#include "platform/core/builder.h"
#include "platform/core/engine.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

namespace {

using art::FigureClip;

// Inspects a dressable figure as it stands right after creation, with no frame run: first its
// parts, then its categories and their items, which must still be switched off. Items are compared
// by what they would show, not by name. The emote test needs no engine, as it reads clips and
// poses straight from functions of a number or a time.
TEST(OutfitFigure, HasTheCategoriesAndEveryItemLooksDifferent) {
  sb::Engine engine;
  sb::Object& person = sb::build::object(engine, "Person").object();
  art::OutfitFigure f = art::createOutfitFigure(engine, person, {}, nullptr);
  ASSERT_NE(f.figure, nullptr);
  for (const char* part : {"Body", "Body/Head", "Body/ArmL", "Body/ArmR", "LegL", "LegR", "LegL/ShinL", "LegR/ShinR"})
    EXPECT_NE(f.figure->findChild(part), nullptr) << part << ": the poser finds the parts a plain figure has";

  std::vector<std::string> names;
  for (const auto& c : f.categories) names.push_back(c.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Hair", "Tops", "Legs", "Glasses", "Hats"}));
  for (const art::OutfitCategory& c : f.categories) {
    SCOPED_TRACE(c.name);
    ASSERT_GE(c.items.size(), 3u);
    // What tells items apart: the meshes they switch on, or the textures they set.
    std::set<std::string> looks;
    for (const art::OutfitItem& item : c.items) {
      std::string look;
      for (sb::Object* o : item.objects) {
        EXPECT_FALSE(o->activeSelf()) << "nothing is worn before the screen dresses the figure";
        // The mesh's address stands for the look, so two separate objects that share one mesh
        // count as the same look and leave the set smaller than the item list.
        look += std::to_string(reinterpret_cast<std::uintptr_t>(o->getComponent<sb::MeshRenderer>()->mesh.get())) + ";";
      }
      for (const auto& t : item.textures) look += t->name;
      looks.insert(look);
      EXPECT_NE(item.picture, nullptr);
    }
    EXPECT_EQ(looks.size(), c.items.size());
    // Comparing two truths checks both directions: Tops must work by textures, and no other
    // category may.
    EXPECT_EQ(c.kind == art::OutfitKind::Textures, c.name == "Tops");
  }
  // Each hair style keeps its own colour.
  std::set<const sb::Material*> hairMaterials;
  // Index 0 is Hair by the order checked above. Materials are compared by pointer, so two styles
  // sharing one would shrink the set.
  for (const art::OutfitItem& item : f.categories[0].items) hairMaterials.insert(item.colourMaterial.get());
  EXPECT_EQ(hairMaterials.size(), f.categories[0].items.size());
  EXPECT_GE(art::hairColours().size(), 5u);
}

TEST(OutfitFigure, EmotesCycleThroughGesturesThatEachLookLikeThemselves) {
  std::set<FigureClip> gestures;
  for (int n = 0; n < 12; ++n) gestures.insert(art::emoteClip(n));
  EXPECT_GE(gestures.size(), 5u);
  // A negative number wraps round instead of failing: in a cycle of five, -1 + 5 is 4, whereas
  // C++'s own % would leave -1.
  EXPECT_EQ(art::emoteClip(-1), art::emoteClip(4)) << "any number names a gesture";
  const auto cheer = art::poseAt(FigureClip::Cheer, 0.2f);
  EXPECT_GT(cheer.arm[0].y, 0.5f);
  EXPECT_GT(cheer.arm[1].y, 0.5f);
  EXPECT_GT(art::poseAt(FigureClip::Bow, 0.5f).lean, 30);
  const auto dance = art::poseAt(FigureClip::Dance, 0.1f);
  // The arms reach to opposite sides, arm 0 towards -x and arm 1 towards +x.
  EXPECT_LT(dance.arm[0].x, -0.5f);
  EXPECT_GT(dance.arm[1].x, 0.5f);
}

}  // namespace
