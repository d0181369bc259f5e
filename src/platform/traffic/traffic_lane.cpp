// Arc-length sampling of closed lanes.
#include "platform/traffic/traffic_lane.h"

#include <algorithm>
#include <cmath>

#include "platform/math/mathf.h"

namespace sb {

TrafficLane::TrafficLane(std::vector<Vector3> points, float speedLimit, int cars)
    : speedLimit(speedLimit), cars(cars) {
  for (const Vector3& p : points)
    if (points_.empty() || distance(points_.back(), p) > 1e-3f) points_.push_back(p);
  if (points_.size() > 1 && distance(points_.front(), points_.back()) <= 1e-3f) points_.pop_back();
  if (points_.size() < 2) return;
  for (std::size_t i = 0; i < points_.size(); ++i) {
    start_.push_back(length_);
    length_ += distance(points_[i], points_[(i + 1) % points_.size()]);
  }
}

float TrafficLane::wrap(float d) const {
  if (length_ <= 0) return 0;
  // Within a lap either way fmod gives d back exactly, and the cars ask for such gaps by the hundred.
  float w = std::fabs(d) < length_ ? d : std::fmod(d, length_);
  return w < 0 ? w + length_ : w;
}

int TrafficLane::segmentAt(float wrapped) const {
  auto it = std::upper_bound(start_.begin(), start_.end(), wrapped);
  return static_cast<int>(std::max<std::ptrdiff_t>(0, (it - start_.begin()) - 1));
}

LanePose TrafficLane::poseAt(float d) const {
  if (points_.empty()) return {};
  if (length_ <= 0) return {points_.front(), Vector3::forward()};
  float w = wrap(d);
  int i = segmentAt(w);
  Vector3 a = points_[i], b = points_[(i + 1) % points_.size()];
  float segment = distance(a, b);
  float t = segment > 0 ? (w - start_[i]) / segment : 0;
  return {lerp(a, b, t), (b - a).normalized()};
}

namespace {
/// Metres kept short of a segment end, far above the rounding of the distances involved.
constexpr float kSegmentEndMargin = 0.01f;
}  // namespace

float TrafficLane::turnAheadHoldsUntil(float d, float ahead) const {
  if (length_ <= 0) return d;
  const auto roomAt = [&](float at) {
    const float w = wrap(at);
    const std::size_t i = static_cast<std::size_t>(segmentAt(w));
    return (i + 1 < start_.size() ? start_[i + 1] : length_) - w;
  };
  // The same sample points as turnAhead: the heading depends only on the segment each one lies on.
  float room = roomAt(d);
  for (float s = 2; s <= ahead; s += 2) room = std::min(room, roomAt(d + s));
  return d + room - kSegmentEndMargin;
}

float TrafficLane::turnAhead(float d, float ahead) const {
  if (length_ <= 0) return 0;
  Vector3 now = poseAt(d).direction;
  float worst = 0;
  // Sampling every 2 m finds every corner of a lane whose segments are longer than that.
  for (float s = 2; s <= ahead; s += 2) worst = std::max(worst, angle(now, poseAt(d + s).direction));
  return worst;
}

}  // namespace sb
