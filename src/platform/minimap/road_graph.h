// A road graph: junctions joined by straight roads, with shortest paths between any two points.
#pragma once

#include <utility>
#include <vector>

#include "platform/math/vector.h"

namespace sb {

class RoadGraph {
 public:
  /// Returns the node's index; a point within `mergeMetres` of an existing node reuses it.
  int addNode(Vector3 at, float mergeMetres = 0.5f);
  /// Joins two nodes both ways; out-of-range indices and self-loops are ignored (false).
  bool addRoad(int a, int b);
  /// Adds both ends (merging with existing nodes) and the road between them.
  void addRoad(Vector3 from, Vector3 to);

  bool empty() const { return nodes_.empty(); }
  const std::vector<Vector3>& nodes() const { return nodes_; }
  /// The node nearest to `at` (on the ground plane); -1 for an empty graph.
  int nearestNode(Vector3 at) const;
  /// From `from` to the nearest node, along the roads, to the node nearest `to`, then to `to`.
  /// A straight line when the graph is empty or the two nodes are not connected.
  std::vector<Vector3> path(Vector3 from, Vector3 to) const;
  /// The same path written into `out`; with the graph's own search lists reused, once they have grown
  /// a replan allocates nothing.
  void pathInto(Vector3 from, Vector3 to, std::vector<Vector3>& out) const;
  /// Along the roads from the point on the road nearest `from` to the point on the road nearest `to`,
  /// both ends included. Setting off against `heading` (when given) costs `turnMetres` extra, so a driver
  /// turns round only when that saves more. A straight line when no road joins them.
  std::vector<Vector3> route(Vector3 from, Vector3 to, Vector3 heading = {}, float turnMetres = 0) const;

 private:
  struct OnRoad {
    int a = -1, b = -1;  // the road's ends
    Vector3 at;          // nearest point on it
  };
  OnRoad nearestRoad(Vector3 at) const;
  std::vector<Vector3> nodes_;
  std::vector<std::vector<int>> links_;
  // Search lists kept between searches.
  mutable std::vector<float> cost_;
  mutable std::vector<int> previous_;
  mutable std::vector<std::pair<float, int>> open_;
};

}  // namespace sb
