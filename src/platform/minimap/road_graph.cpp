// Shortest paths on the road graph (Dijkstra; the graphs are a few dozen junctions).
#include "platform/minimap/road_graph.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <queue>
#include <utility>

namespace sb {

namespace {
float flatDistance(Vector3 a, Vector3 b) {
  float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}
}  // namespace

int RoadGraph::addNode(Vector3 at, float mergeMetres) {
  for (int i = 0; i < static_cast<int>(nodes_.size()); ++i)
    if (flatDistance(nodes_[i], at) <= mergeMetres) return i;
  nodes_.push_back(at);
  links_.emplace_back();
  return static_cast<int>(nodes_.size()) - 1;
}

bool RoadGraph::addRoad(int a, int b) {
  int n = static_cast<int>(nodes_.size());
  if (a < 0 || b < 0 || a >= n || b >= n || a == b) return false;
  if (std::find(links_[a].begin(), links_[a].end(), b) == links_[a].end()) links_[a].push_back(b);
  if (std::find(links_[b].begin(), links_[b].end(), a) == links_[b].end()) links_[b].push_back(a);
  return true;
}

void RoadGraph::addRoad(Vector3 from, Vector3 to) {
  int a = addNode(from);
  int b = addNode(to);
  addRoad(a, b);
}

int RoadGraph::nearestNode(Vector3 at) const {
  int best = -1;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (int i = 0; i < static_cast<int>(nodes_.size()); ++i)
    if (float d = flatDistance(nodes_[i], at); d < bestDistance) best = i, bestDistance = d;
  return best;
}

std::vector<Vector3> RoadGraph::path(Vector3 from, Vector3 to) const {
  int a = nearestNode(from), b = nearestNode(to);
  if (a < 0 || b < 0) return {from, to};
  int n = static_cast<int>(nodes_.size());
  std::vector<float> cost(n, std::numeric_limits<float>::infinity());
  std::vector<int> previous(n, -1);
  using Item = std::pair<float, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
  cost[a] = 0;
  open.push({0, a});
  while (!open.empty()) {
    auto [c, i] = open.top();
    open.pop();
    if (c > cost[i]) continue;
    if (i == b) break;
    for (int j : links_[i])
      if (float next = c + flatDistance(nodes_[i], nodes_[j]); next < cost[j]) {
        cost[j] = next;
        previous[j] = i;
        open.push({next, j});
      }
  }
  if (a != b && previous[b] < 0) return {from, to};
  std::vector<Vector3> out{to};
  for (int i = b; i >= 0; i = previous[i]) out.push_back(nodes_[i]);
  out.push_back(from);
  std::reverse(out.begin(), out.end());
  return out;
}

}  // namespace sb
