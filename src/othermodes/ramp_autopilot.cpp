// RampAutopilot: pure pursuit on the level's line through the "Vertical" and "Horizontal" axes and the R key.
#include "othermodes/ramp_autopilot.h"

#include <algorithm>
#include <cmath>

#include "othermodes/game_play.h"
#include "platform/core/input.h"
#include "platform/core/object.h"
#include "platform/vehicle/vehicle_controller.h"

namespace {
// Steers the level's vehicle along a stored line by writing input axes. Each update first lets go
// of an R key it still holds, checks the vehicle and the level's state, then has follow() project
// the vehicle onto the path and turns the returned target and corner distance into one steering
// and one pedal value. Each early return releases both axes, so no old value stays held. follow()
// needs a path of two points or more, which update() checks.
constexpr float kDegrees = 57.29578f;

// Angle in the ground plane, 0 along +z and 90 along +x, height ignored. update() measures the
// vehicle's forward vector the same way, so the two can be subtracted.
float heading(sb::Vector3 from, sb::Vector3 to) { return std::atan2(to.x - from.x, to.z - from.z) * kDegrees; }

// Brings a difference of angles into -180..180 so the shorter way round is steered: 170 - (-170) =
// 340 becomes -20.
float wrap(float degrees) {
  while (degrees > 180) degrees -= 360;
  while (degrees < -180) degrees += 360;
  return degrees;
}

/// The point `ahead` metres along the path past the point of it nearest to `p`, and the turn the path makes
/// within `warning` metres past that nearest point.
struct Track {
  sb::Vector3 target;
  float turnAhead = 0;  // degrees
  float distanceToTurn = 1e9f;
};

Track follow(const std::vector<sb::Vector3>& path, sb::Vector3 p, float ahead, float warning) {
  std::size_t best = 0;
  float bestT = 0, bestD = 1e30f;
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    const sb::Vector3 a = path[i], b = path[i + 1];
    const sb::Vector3 ab{b.x - a.x, 0, b.z - a.z};
    const float len2 = ab.x * ab.x + ab.z * ab.z;
    // A zero-length segment takes t = 0 instead of dividing by zero.
    float t = len2 > 0 ? ((p.x - a.x) * ab.x + (p.z - a.z) * ab.z) / len2 : 0;
    t = std::clamp(t, 0.f, 1.f);
    const float dx = a.x + ab.x * t - p.x, dz = a.z + ab.z * t - p.z;
    const float d = dx * dx + dz * dz;
    if (d < bestD) bestD = d, best = i, bestT = t;
  }
  Track out;
  // Walk forward along the path from the nearest point.
  float left = ahead;
  std::size_t i = best;
  sb::Vector3 at{path[i].x + (path[i + 1].x - path[i].x) * bestT, p.y, path[i].z + (path[i + 1].z - path[i].z) * bestT};
  out.target = path.back();
  float walked = 0;
  const float segHeading = heading(path[best], path[best + 1]);
  for (; i + 1 < path.size(); ++i) {
    const sb::Vector3 end = path[i + 1];
    const float seg = std::hypot(end.x - at.x, end.z - at.z);
    if (left >= 0 && seg >= left) {
      const float f = seg > 0 ? left / seg : 0;
      out.target = {at.x + (end.x - at.x) * f, p.y, at.z + (end.z - at.z) * f};
      left = -1;
    } else if (left >= 0) {
      left -= seg;
    }
    walked += seg;
    if (i + 2 < path.size() && out.distanceToTurn > 1e8f) {
      // Measured against the nearest segment's heading, so small bends add up: two of 20 degrees
      // to the same side count as 40 and pass the limit.
      const float turn = std::abs(wrap(heading(path[i + 1], path[i + 2]) - segHeading));
      if (turn > 30 && walked < warning) {
        out.turnAhead = turn;
        out.distanceToTurn = walked;
      }
    }
    at = end;
  }
  return out;
}
}  // namespace

void RampAutopilot::update() {
  GamePlay* gp = GamePlay::instance.get();
  sb::VehicleController* v = gp ? gp->vehicle() : nullptr;
  sb::Input& in = input();
  if (reviveHeld_) {
    in.setKey(sb::Key::R, false);
    reviveHeld_ = false;
  }
  if (!v || !v->isActiveAndEnabled() || gp->IsLevelCompleted || gp->IsLevelFailed) {
    release();
    if (gp && gp->ReviveButton && gp->ReviveButton->activeInHierarchy()) {
      in.setKey(sb::Key::R, true);
      reviveHeld_ = true;
    }
    return;
  }
  if (gp->ReviveButton && gp->ReviveButton->activeInHierarchy()) {
    in.setKey(sb::Key::R, true);
    reviveHeld_ = true;
  }
  const int level = GamePlay::currentLevel;
  if (level < 0 || level >= static_cast<int>(paths.size()) || paths[static_cast<std::size_t>(level)].size() < 2) {
    release();
    return;
  }
  const auto& path = paths[static_cast<std::size_t>(level)];
  const sb::Vector3 p = v->transform().position();
  const float speed = std::abs(v->speed()) / 3.6f;
  const Track track = follow(path, p, lookaheadBase + lookaheadPerSpeed * speed, cornerWarning);
  const sb::Vector3 f = v->transform().forward();
  const float error = wrap(heading(p, track.target) - std::atan2(f.x, f.z) * kDegrees);
  in.holdAxis("Horizontal", std::clamp(error / maxSteerAngle, -1.f, 1.f));
  // Slow to corner speed in time for a sharp turn ahead; otherwise full throttle (the jumps need speed).
  float wanted = 1e9f;
  // Highest speed from which steady braking still gets down to cornerSpeed at the turn: with 5.5
  // m/s, 4 m/s² and 20 m left, sqrt(30.25 + 160) is about 13.8 m/s.
  if (track.turnAhead > 0) wanted = std::sqrt(cornerSpeed * cornerSpeed + 2 * braking * track.distanceToTurn);
  // Coasting within 1 m/s above the wanted speed keeps the pedal from flipping between throttle
  // and brake.
  const float pedal = speed > wanted + 1 ? -1.f : speed > wanted ? 0.f : 1.f;
  in.holdAxis("Vertical", pedal);
}

void RampAutopilot::onDisable() {
  release();
  if (reviveHeld_) input().setKey(sb::Key::R, false), reviveHeld_ = false;
}

void RampAutopilot::release() {
  input().releaseAxis("Horizontal");
  input().releaseAxis("Vertical");
}
