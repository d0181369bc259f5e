// NavAgent: placement on the surface, path requests answered a frame later, and movement along the corners.
#include "platform/nav/nav_agent.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/engine.h"
#include "platform/nav/detour_bridge.h"
#include "platform/nav/nav_builder.h"

namespace sb {

using detail::F3;

namespace {
/// Metres from a corner at which it counts as reached.
constexpr float kCornerReached = 1e-3f;
/// Polygons a surface move may cross in one frame.
constexpr int kMaxVisited = 16;

// Steering and facing work on the ground plane only, so a slope or a step changes neither the
// wanted speed nor the way the object looks.
Vector3 flat(Vector3 v) { return {v.x, 0, v.z}; }
}  // namespace

// builder_ has to be set before place(), which gives up without it. When no surface is near, the
// agent stays registered and answer() tries again.
void NavAgent::onEnable() {
  builder_ = &engine().service<NavBuilder>();
  builder_->agents_.emplace_back(this);
  placed_ = false;
  place(transform().position());
}

void NavAgent::onDisable() {
  if (builder_) std::erase_if(builder_->agents_, [&](const Ref<NavAgent>& r) { return r.get() == this || !r; });
  builder_ = nullptr;
  placed_ = false;
  pending_ = hasPath_ = false;
  corners_.clear();
  velocity_ = desiredVelocity_ = {};
}

bool NavAgent::isOnNavMesh() const {
  // A rebuilt surface has a new version, so a poly_ taken from the old mesh is never used on the
  // new one.
  return builder_ && placed_ && surfaceVersion_ == builder_->surface().version() && builder_->surface().valid();
}

// placed_ is cleared first, so every early return leaves the agent off the surface.
bool NavAgent::place(Vector3 near) {
  placed_ = false;
  if (!builder_) return false;
  const NavSurface& s = builder_->surface();
  if (!s.valid()) return false;
  Vector3 on;
  const dtPolyRef ref = s.impl()->nearest(near, NavSurface::kEndSearch.data(), areaMask, on);
  if (!ref) return false;
  poly_ = ref;
  position_ = on;
  surfaceVersion_ = s.version();
  placed_ = true;
  writeTransform();
  return true;
}

void NavAgent::writeTransform() {
  Vector3 p = position_;
  if (!updateHeight) p.y = transform().position().y;
  transform().setPosition(p);
  // Read back instead of copied from p: movedByHand() compares exactly, and any rounding inside
  // the transform would look like a teleport.
  written_ = transform().position();
}

bool NavAgent::movedByHand() const {
  const Vector3 now = transform().position();
  // With updateHeight off, something else moves the object up and down, so only a horizontal
  // change counts.
  return updateHeight ? now != written_ : flat(now) != flat(written_);
}

bool NavAgent::setDestination(Vector3 target) {
  if (!isOnNavMesh() && !place(transform().position())) {
    log().warning("NavAgent on " + object().path() + ": setDestination needs an agent on the walking surface");
    return false;
  }
  if (!std::isfinite(target.x) || !std::isfinite(target.y) || !std::isfinite(target.z)) {
    log().warning("NavAgent on " + object().path() + ": the destination must be finite");
    return false;
  }
  destination_ = target;
  pending_ = true;
  // A request made in frame 10 is answered in frame 11 at the earliest. Until then the agent keeps
  // following its old path.
  requestFrame_ = time().frameCount();
  return true;
}

float NavAgent::remainingDistance() const {
  if (!hasPath_) return std::numeric_limits<float>::infinity();
  // Every corner has been reached. Otherwise the legs add up: 5 m to the next corner and 6 m from
  // there to the last give 11.
  if (next_ >= corners_.size()) return 0;
  float d = distance(position_, corners_[next_]);
  for (std::size_t i = next_ + 1; i < corners_.size(); ++i) d += distance(corners_[i - 1], corners_[i]);
  return d;
}

Vector3 NavAgent::steeringTarget() const {
  if (!hasPath_ || corners_.empty()) return position_;
  return corners_[std::min(next_, corners_.size() - 1)];
}

void NavAgent::resetPath() {
  // velocity_ stays as it is, so move() brakes with the normal acceleration instead of stopping
  // dead.
  pending_ = hasPath_ = false;
  corners_.clear();
  next_ = 0;
  status_ = NavPathStatus::Invalid;
}

bool NavAgent::warp(Vector3 position) {
  resetPath();
  velocity_ = desiredVelocity_ = {};
  if (place(position)) return true;
  log().warning("NavAgent on " + object().path() + ": no walking surface near the warp point");
  return false;
}

void NavAgent::answer() {
  if (!isOnNavMesh() || movedByHand()) {
    // A new surface, or the object was moved by hand: find the surface where it now stands.
    if (!place(transform().position())) return;
  }
  if (!pending_ || requestFrame_ >= time().frameCount()) return;
  pending_ = false;
  const NavSurface& s = builder_->surface();
  std::vector<Vector3> corners;
  status_ = s.impl()->corners(poly_, position_, destination_, areaMask, corners);
  if (status_ == NavPathStatus::Invalid) {
    hasPath_ = false;
    corners_.clear();
    return;
  }
  corners_ = std::move(corners);
  // Corner 0 is where the path starts, under the agent, so it heads for corner 1. A path of one
  // corner counts as already walked.
  next_ = corners_.size() > 1 ? 1 : corners_.size();
  hasPath_ = true;
}

void NavAgent::move(float dt) {
  if (!isOnNavMesh() || !(dt > 0)) return;
  const float remaining = remainingDistance();
  desiredVelocity_ = {};
  if (hasPath_ && !stopped_ && next_ < corners_.size() && remaining > stoppingDistance) {
    float target = speed;
    // The speed from which braking at `acceleration` stops in the distance left, v = sqrt(2ad). At
    // 8 m/s², 1 m left allows 4 m/s, so a top speed of 3.5 holds; 0.25 m left allows 2 m/s.
    if (autoBraking) target = std::min(target, std::sqrt(2 * acceleration * (remaining - stoppingDistance)));
    desiredVelocity_ = flat(corners_[next_] - position_).normalized() * target;
  }
  const Vector3 dv = desiredVelocity_ - velocity_;
  const float maxDv = acceleration * dt;
  // Velocity changes by at most maxDv a frame and lands exactly on the wanted value once within
  // reach, so it doesn't swing around it.
  velocity_ = dv.magnitude() <= maxDv ? desiredVelocity_ : velocity_ + dv.normalized() * maxDv;

  // Walk the corners so the agent never leaves the string-pulled path (which lies on the surface).
  Vector3 goal = position_;
  float travel = velocity_.magnitude() * dt;
  if (hasPath_ && !stopped_ && desiredVelocity_ != Vector3{}) {
    travel = std::min(travel, remaining - stoppingDistance);
    while (travel > 0 && next_ < corners_.size()) {
      const Vector3 to = corners_[next_] - goal;
      const float len = to.magnitude();
      // A reached corner uses up its part of the travel: with 0.5 m to go and a corner 0.3 m away,
      // 0.2 m is left for the next leg.
      if (len <= travel + kCornerReached) {
        goal = corners_[next_++];
        travel -= len;
      } else {
        goal += to * (travel / len);
        travel = 0;
      }
    }
  } else {
    // Without a path, or when stopped, the agent coasts on its remaining velocity;
    // moveAlongSurface() below keeps it within the mesh.
    goal = position_ + velocity_ * dt;
  }
  if (goal == position_) return;

  const NavSurface::Impl& nav = *builder_->surface().impl();
  const dtQueryFilter& f = nav.filter(areaMask);
  const F3 from(position_), to(goal);
  F3 result;
  dtPolyRef visited[kMaxVisited];
  int count = 0;
  if (dtStatusFailed(nav.query->moveAlongSurface(poly_, from.v, to.v, &f, result.v, visited, &count, kMaxVisited)) ||
      count == 0) {
    placed_ = false;  // the polygon went away: look again next frame
    return;
  }
  poly_ = visited[count - 1];
  float h = result.v[1];
  // moveAlongSurface() doesn't put its result on the surface's height, so the height is looked up
  // separately. If that fails, the result's own height stays.
  if (dtStatusSucceed(nav.query->getPolyHeight(poly_, result.v, &h))) result.v[1] = h;
  position_ = result.vec();
  // Below 0.01 m/s the direction means little, so the object keeps its facing.
  if (updateRotation && flat(velocity_).sqrMagnitude() > 1e-4f) {
    const Quaternion face = Quaternion::lookRotation(flat(velocity_));
    transform().setRotation(rotateTowards(transform().rotation(), face, angularSpeed * dt));
  }
  writeTransform();
}

}  // namespace sb
