// Trees, bushes and rocks, added to a builder so a whole park or hillside is one mesh.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector.h"

namespace sb {
class Engine;
class Mesh;
class Object;
}  // namespace sb

namespace art {

class MeshBuilder;

enum class PlantKind { RoundTree, Conifer, Bush, Rock };

/// One thing scattered on the ground: where its foot is (m, parent space), how big, and its look's seed.
struct Placement {
  PlantKind kind = PlantKind::RoundTree;
  sb::Vector3 at;
  float size = 1;  ///< scale of the kind's own size (a round tree is about 6 m tall at 1)
  std::uint32_t seed = 1;
};

void addPlant(MeshBuilder& b, const Placement& p);

/// Everything in `placements` as one mesh object named `name` under `parent` (one draw for a whole park).
sb::Object& createScatter(sb::Engine& engine, sb::Object* parent, const std::string& name,
                          const std::vector<Placement>& placements);

}  // namespace art
