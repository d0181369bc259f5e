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
// Ignores height: merging, nearest-point searches and road costs in this file all measure on the
// x/z plane. Two points one above the other are therefore 0 apart.
float flatDistance(Vector3 a, Vector3 b) {
  float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}
}  // namespace

// Scans the nodes in the order they were added and returns the first within reach, which need not
// be the closest. The existing node keeps its position. Since height is ignored, a point on a
// bridge merges with a node right below it.
int RoadGraph::addNode(Vector3 at, float mergeMetres) {
  for (int i = 0; i < static_cast<int>(nodes_.size()); ++i)
    if (flatDistance(nodes_[i], at) <= mergeMetres) return i;
  nodes_.push_back(at);
  // links_ runs parallel to nodes_, with one neighbour list per node, so both must grow together.
  links_.emplace_back();
  return static_cast<int>(nodes_.size()) - 1;
}

bool RoadGraph::addRoad(int a, int b) {
  int n = static_cast<int>(nodes_.size());
  if (a < 0 || b < 0 || a >= n || b >= n || a == b) return false;
  // Each direction is checked by itself, so adding the same road twice leaves one link each way
  // and still returns true.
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
  // The strict comparison lets the earliest node win a tie.
  for (int i = 0; i < static_cast<int>(nodes_.size()); ++i)
    if (float d = flatDistance(nodes_[i], at); d < bestDistance) best = i, bestDistance = d;
  return best;
}

std::vector<Vector3> RoadGraph::path(Vector3 from, Vector3 to) const {
  std::vector<Vector3> out;
  pathInto(from, to, out);
  return out;
}

// Although const, it writes to the search lists kept in the graph, so two searches on one graph
// must not run at the same time.
void RoadGraph::pathInto(Vector3 from, Vector3 to, std::vector<Vector3>& out) const {
  out.clear();
  int a = nearestNode(from), b = nearestNode(to);
  if (a < 0 || b < 0) {
    out.insert(out.end(), {from, to});
    return;
  }
  const auto n = nodes_.size();
  std::vector<float>& cost = cost_;
  std::vector<int>& previous = previous_;
  cost.assign(n, std::numeric_limits<float>::infinity());
  previous.assign(n, -1);
  // A heap on a kept list, ordered as a min-priority queue would be.
  std::vector<std::pair<float, int>>& open = open_;
  open.clear();
  // The standard heap functions keep the largest element in front; ordering by greater turns that
  // round, so the cheapest entry is popped first.
  const std::greater<> later;
  cost[a] = 0;
  open.push_back({0, a});
  while (!open.empty()) {
    std::pop_heap(open.begin(), open.end(), later);
    auto [c, i] = open.back();
    open.pop_back();
    // A cheaper way to a node pushes a second entry instead of changing the first. The outdated
    // one surfaces later with a cost above cost[i] and is dropped here.
    if (c > cost[i]) continue;
    // Road lengths are never negative, so the cost of a node is final once it is popped and the
    // search can end.
    if (i == b) break;
    for (int j : links_[i])
      if (float next = c + flatDistance(nodes_[i], nodes_[j]); next < cost[j]) {
        cost[j] = next;
        previous[j] = i;
        open.push_back({next, j});
        std::push_heap(open.begin(), open.end(), later);
      }
  }
  // With a == b there is no previous node either, yet the path through that single node is valid,
  // hence the first test.
  if (a != b && previous[b] < 0) {
    out.insert(out.end(), {from, to});
    return;
  }
  out.push_back(to);
  // Follows previous from the goal back to the start, whose entry is -1. The list is thus built
  // end first and reversed below.
  for (int i = b; i >= 0; i = previous[i]) out.push_back(nodes_[i]);
  out.push_back(from);
  std::reverse(out.begin(), out.end());
}

RoadGraph::OnRoad RoadGraph::nearestRoad(Vector3 at) const {
  OnRoad best;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (int i = 0; i < static_cast<int>(nodes_.size()); ++i)
    for (int j : links_[i]) {
      // Every road is stored at both ends; this looks at it once, from its lower index, so the a
      // of an OnRoad is below its b.
      if (j < i) continue;
      const Vector3 a = nodes_[i], d = nodes_[j] - a;
      const float len2 = d.x * d.x + d.z * d.z;
      // t is the share of the way from a to the other end, clamped to stay on the road. On a 10 m
      // road, a point level with 4 m gives 0.4, and one beyond the end gives 1. Ends without
      // ground distance give 0 instead of a division by zero.
      const float t = len2 > 0 ? std::clamp(((at.x - a.x) * d.x + (at.z - a.z) * d.z) / len2, 0.f, 1.f) : 0;
      const Vector3 p = a + d * t;
      if (float dist = flatDistance(p, at); dist < bestDistance) best = {i, j, p}, bestDistance = dist;
    }
  return best;
}

std::vector<Vector3> RoadGraph::route(Vector3 from, Vector3 to, Vector3 heading, float turnMetres) const {
  const OnRoad start = nearestRoad(from), goal = nearestRoad(to);
  if (start.a < 0 || goal.a < 0) return {from, to};
  const Vector3 ahead{heading.x, 0, heading.z};
  // Prices the first stretch to one end of the starting road. With turnMetres 30, an end 40 m
  // ahead costs 40 and one 20 m behind costs 50, so the way ahead wins. A zero heading makes the
  // product 0, so neither end counts as behind.
  auto setOff = [&](int node) {
    Vector3 d = nodes_[node] - start.at;
    bool back = ahead.x * d.x + ahead.z * d.z < 0;
    return flatDistance(start.at, nodes_[node]) + (back ? turnMetres : 0);
  };
  // On one road with the goal ahead: straight along it.
  const bool sameRoad = (start.a == goal.a && start.b == goal.b);
  const Vector3 toGoal = goal.at - start.at;
  if (sameRoad && ahead.x * toGoal.x + ahead.z * toGoal.z >= 0) return {from, start.at, goal.at, to};
  const int n = static_cast<int>(nodes_.size());
  std::vector<float> cost(n, std::numeric_limits<float>::infinity());
  std::vector<int> previous(n, -1);
  using Item = std::pair<float, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
  // The search starts from both ends of the road at once, each with its setting-off cost.
  for (int s : {start.a, start.b}) {
    cost[s] = std::min(cost[s], setOff(s));
    open.push({cost[s], s});
  }
  while (!open.empty()) {
    auto [c, i] = open.top();
    open.pop();
    if (c > cost[i]) continue;
    for (int j : links_[i])
      if (float next = c + flatDistance(nodes_[i], nodes_[j]); next < cost[j]) {
        cost[j] = next;
        previous[j] = i;
        open.push({next, j});
      }
  }
  int last = -1;
  float best = std::numeric_limits<float>::infinity();
  // The goal lies on a road, so it can be reached from either end. The search ran until its queue
  // was empty, so both costs are final and the cheaper total decides.
  for (int e : {goal.a, goal.b})
    if (float c = cost[e] + flatDistance(nodes_[e], goal.at); c < best) best = c, last = e;
  if (last < 0 || !std::isfinite(best)) return {from, to};
  std::vector<Vector3> out{to, goal.at};
  for (int i = last; i >= 0; i = previous[i]) out.push_back(nodes_[i]);
  out.push_back(start.at);
  out.push_back(from);
  std::reverse(out.begin(), out.end());
  // Points closer than a few centimetres add nothing but turns of no length.
  std::vector<Vector3> clean{out.front()};
  for (std::size_t i = 1; i < out.size(); ++i)
    if (flatDistance(out[i], clean.back()) > 0.05f) clean.push_back(out[i]);
  return clean.size() >= 2 ? clean : std::vector<Vector3>{from, to};
}

}  // namespace sb
