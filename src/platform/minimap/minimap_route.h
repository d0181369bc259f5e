// The minimap route: a start and a destination object and the line drawn between them on the map.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/math/vector.h"
#include "platform/minimap/road_graph.h"

namespace sb {

class Object;

/// Recomputes its line in late update when an end changes or moves more than `replanMetres`; follows the
/// road graph when it has one, else draws straight.
class MinimapRoute : public Component {
  SB_COMPONENT(MinimapRoute)
 public:
  /// Where the line begins (the bus).
  Ref<Object> startPoint;
  /// Where the line leads (the next stop); the game may assign it directly.
  Ref<Object> destinationPoint;
  /// Shared with whoever else routes on the same roads.
  std::shared_ptr<const RoadGraph> roads;
  float replanMetres = 3;  ///< m an end must move before the line is recomputed

  void setStart(Ref<Object> start) { startPoint = start; }
  void setDestination(Ref<Object> destination) { destinationPoint = destination; }

  /// The line, in world space; empty while either end is missing or inactive.
  const std::vector<Vector3>& route() const { return route_; }
  /// Metres along the line.
  float routeLength() const;
  /// Recomputes now.
  void refresh();

  void lateUpdate() override;

 private:
  Ref<Object> plannedStart_, plannedDestination_;
  Vector3 plannedFrom_, plannedTo_;
  std::vector<Vector3> route_;
};

}  // namespace sb
