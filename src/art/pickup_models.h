// Level pick-ups and hazards: a fuel can, a stopwatch, a traffic barrel and a finish arch.
#pragma once

#include <memory>

namespace sb {
class Mesh;
}

namespace art {

/// A red jerrycan standing on the origin, 0.5 x 0.7 x 0.3 m.
std::shared_ptr<sb::Mesh> fuelCanMesh();
/// A stopwatch centred on the origin, its face towards +z and -z, 1.2 m across.
std::shared_ptr<sb::Mesh> stopwatchMesh();
/// A striped traffic barrel filling the unit box (-0.5..0.5), to be scaled to a hazard's collider.
std::shared_ptr<sb::Mesh> barrelMesh();
/// A chequered finish arch of `width` m between its posts, standing on the origin across x.
std::shared_ptr<sb::Mesh> finishArchMesh(float width);

}  // namespace art
