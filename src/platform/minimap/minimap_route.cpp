// Keeps the minimap line between its two ends up to date.
#include "platform/minimap/minimap_route.h"

#include "platform/core/object.h"

namespace sb {

float MinimapRoute::routeLength() const {
  float total = 0;
  // Starting at 1 gives 0 for an empty or single-point line.
  for (std::size_t i = 1; i < route_.size(); ++i) total += distance(route_[i - 1], route_[i]);
  return total;
}

void MinimapRoute::refresh() {
  Object* s = startPoint.get();
  Object* d = destinationPoint.get();
  // Recorded even when no line can be drawn; otherwise lateUpdate would see changed ends and
  // refresh again every frame.
  plannedStart_ = startPoint;
  plannedDestination_ = destinationPoint;
  if (!s || !d || !s->activeInHierarchy() || !d->activeInHierarchy()) {
    route_.clear();
    return;
  }
  plannedFrom_ = s->transform().position();
  plannedTo_ = d->transform().position();
  if (roads) {
    roads->pathInto(plannedFrom_, plannedTo_, route_);
  } else {
    route_.clear();
    route_.insert(route_.end(), {plannedFrom_, plannedTo_});
  }
}

void MinimapRoute::lateUpdate() {
  Object* s = startPoint.get();
  Object* d = destinationPoint.get();
  bool live = s && d && s->activeInHierarchy() && d->activeInHierarchy();
  // The last test catches live ends without a line, or a line whose ends are gone.
  bool changed = !(plannedStart_ == startPoint) || !(plannedDestination_ == destinationPoint) ||
                 live == route_.empty();
  // Distances run from the last plan, not the last frame, so slow drift adds up: at 1 m a frame
  // and a limit of 3, the fourth frame replans.
  if (!changed && live)
    changed = distance(s->transform().position(), plannedFrom_) > replanMetres ||
              distance(d->transform().position(), plannedTo_) > replanMetres;
  if (changed) refresh();
}

}  // namespace sb
