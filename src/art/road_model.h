// Street surface details: lane markings, crosswalks at every junction, and kerbstones round the pavements.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector.h"

namespace sb {
class Mesh;
}

namespace art {

struct RoadSegment {
  sb::Vector2 from, to;  ///< m, x and z of the centre line's ends (junction centres)
};

struct RoadMarkingsDef {
  std::vector<RoadSegment> roads;
  float width = 14;     ///< m, kerb to kerb
  float lift = 0.035f;  ///< m above the ground height, over the road surface
  /// Ground height at (x, z); none is level ground.
  std::function<float(float x, float z)> ground;
  sb::Color paint{0.95f, 0.95f, 0.92f, 1};
  sb::Color centre{0.98f, 0.8f, 0.15f, 1};
};

/// Dashed centre lines, solid edge lines and zebra crossings at both ends of each road, as flat faces.
std::shared_ptr<sb::Mesh> roadMarkingsMesh(const RoadMarkingsDef& def);

struct Pavement {
  sb::Vector2 at;    ///< m, centre
  sb::Vector2 size;  ///< m, x and z
  float yaw = 0;     ///< degrees
};

struct KerbDef {
  std::vector<Pavement> pavements;
  float height = 0.15f;  ///< m, the pavement's top
  float width = 0.3f;    ///< m of each kerbstone
  sb::Color stone{0.7f, 0.7f, 0.68f, 1};
  sb::Color paving{0.8f, 0.78f, 0.72f, 1};
};

/// Kerbstones round each pavement's edge and paving joints across its top.
std::shared_ptr<sb::Mesh> kerbMesh(const KerbDef& def);

}  // namespace art
