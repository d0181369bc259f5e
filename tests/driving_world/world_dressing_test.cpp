// The world's merged detail meshes: a layout dressed again shares them, a changed layout gets its own.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "level_run.h"
#include "platform/core/engine.h"
#include "platform/render/renderer.h"
#include "scenes/driving_world.h"
#include "scenes/level_layout.h"
#include "scenes/world_dressing.h"

namespace {

using Meshes = std::map<std::string, std::shared_ptr<sb::Mesh>>;

/// The merged meshes dressWorld made for `world`, in an engine of their own.
Meshes dressed(const game::WorldLayout& world) {
  sb::Engine engine;
  sb::Object& root = engine.createObject("World");
  game::dressWorld(engine, world, game::GroundHeight(world), &root);
  Meshes out;
  for (const char* name : {"Parks", "StreetFurniture"}) {
    sb::Object* o = root.findChild(name);
    auto* r = o ? o->getComponent<sb::MeshRenderer>() : nullptr;
    EXPECT_NE(r, nullptr) << name;
    if (r) out[name] = r->mesh;
  }
  return out;
}

TEST(WorldDressing, ALayoutDressedAgainSharesItsMeshesAndAMovedParkGetsItsOwn) {
  game::WorldLayout city = world_test::layoutOf("Baked School Bus").world;
  ASSERT_FALSE(city.parks.empty());
  const Meshes first = dressed(city);
  const Meshes again = dressed(city);
  for (const auto& [name, mesh] : first) {
    ASSERT_TRUE(mesh) << name;
    EXPECT_EQ(again.at(name), mesh) << name << " is built again for the same layout";
  }
  // A park two metres over moves its trees and its fence: neither may come from the old meshes.
  city.parks.front().at.x += 2;
  const Meshes moved = dressed(city);
  for (const auto& [name, mesh] : first) {
    ASSERT_TRUE(moved.at(name)) << name;
    EXPECT_NE(moved.at(name), mesh) << name;
    EXPECT_NE(moved.at(name)->vertices(), mesh->vertices()) << name;
    EXPECT_EQ(moved.at(name)->vertices().size(), mesh->vertices().size()) << name << ": the same things, moved";
  }
}

}  // namespace
