// Vector helpers that are too long to inline.
#include "platform/math/vector.h"

namespace sb {

namespace {
// The normalize threshold the game expects on the magnitude.
constexpr float kNormalizeEpsilon = 1e-5f;

template <typename V>
V moveTowardsImpl(V current, V target, float maxDistance) {
  V delta = target - current;
  float sqr = delta.sqrMagnitude();
  // The sign test comes first because squaring would hide a negative maxDistance, which must step
  // away: from 0 towards 10, a step of 3 gives 3 and -3 gives -3. Equal points return here, before
  // the division by a zero length.
  if (sqr == 0.f || (maxDistance >= 0.f && sqr <= maxDistance * maxDistance)) return target;
  return current + delta / std::sqrt(sqr) * maxDistance;
}

// Comparing squares skips the root for short vectors, and a zero vector returns before the
// division. (3, 4) limited to 2.5 becomes (1.5, 2).
template <typename V>
V clampMagnitudeImpl(V v, float maxLength) {
  float sqr = v.sqrMagnitude();
  if (sqr <= maxLength * maxLength) return v;
  return v / std::sqrt(sqr) * maxLength;
}

template <typename V>
V smoothDampImpl(V current, V target, V& velocity, float smoothTime, float deltaTime, float maxSpeed) {
  // Zero, negative or NaN time leaves position and velocity untouched.
  if (!(deltaTime > 0.f)) return current;
  smoothTime = std::fmax(0.0001f, smoothTime);
  float omega = 2.f / smoothTime;
  float x = omega * deltaTime;
  // Approximates exp(-x): smoothTime 0.5 and deltaTime 0.25 give omega 4, x 1 and decay 1 / 2.715,
  // about 0.368.
  float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  V originalTarget = target;
  // Shortens the gap the spring sees and moves target to match, so a distant goal pulls no harder
  // than maxSpeed allows; originalTarget keeps the real goal for the overshoot test.
  V change = clampMagnitudeImpl(current - target, maxSpeed * smoothTime);
  target = current - change;
  V temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  V output = target + (change + temp) * decay;
  // Passed the target: stop on it.
  if (dot(originalTarget - current, output - originalTarget) > 0.f) {
    output = originalTarget;
    // Leftover speed would carry the next call past the target.
    velocity = V{};
  }
  return output;
}
}  // namespace

Vector2 Vector2::normalized() const {
  float m = magnitude();
  return m > kNormalizeEpsilon ? *this / m : Vector2::zero();
}

Vector3 Vector3::normalized() const {
  float m = magnitude();
  return m > kNormalizeEpsilon ? *this / m : Vector3::zero();
}

Vector2 moveTowards(Vector2 current, Vector2 target, float maxDistance) {
  return moveTowardsImpl(current, target, maxDistance);
}
Vector3 moveTowards(Vector3 current, Vector3 target, float maxDistance) {
  return moveTowardsImpl(current, target, maxDistance);
}

float angle(Vector2 from, Vector2 to) {
  // atan2 of cross and dot stays accurate for small angles, where acos of the dot does not.
  float c = from.x * to.y - from.y * to.x;
  float d = dot(from, to);
  // atan2(0, -0) is pi, so a zero vector could otherwise read as 180 degrees.
  if (c == 0.f && d == 0.f) return 0.f;
  return std::atan2(std::fabs(c), d) * kRad2Deg;
}

float angle(Vector3 from, Vector3 to) {
  float c = cross(from, to).magnitude();
  float d = dot(from, to);
  if (c == 0.f && d == 0.f) return 0.f;
  return std::atan2(c, d) * kRad2Deg;
}

float signedAngle(Vector2 from, Vector2 to) { return angle(from, to) * sign(from.x * to.y - from.y * to.x); }

float signedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  return angle(from, to) * sign(dot(axis, cross(from, to)));
}

Vector3 project(Vector3 v, Vector3 onNormal) {
  float sqr = dot(onNormal, onNormal);
  if (sqr < kEpsilon) return Vector3::zero();
  // Dividing by the squared length lets onNormal have other than unit length: (3, 4, 0) onto (2,
  // 0, 0) scales it by 6 / 4, giving (3, 0, 0).
  return onNormal * (dot(v, onNormal) / sqr);
}

// A zero normal projects to zero, so v comes back unchanged.
Vector3 projectOnPlane(Vector3 v, Vector3 planeNormal) { return v - project(v, planeNormal); }

Vector2 clampMagnitude(Vector2 v, float maxLength) { return clampMagnitudeImpl(v, maxLength); }
Vector3 clampMagnitude(Vector3 v, float maxLength) { return clampMagnitudeImpl(v, maxLength); }

Vector2 smoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float deltaTime,
                   float maxSpeed) {
  return smoothDampImpl(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}
Vector3 smoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed) {
  return smoothDampImpl(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

}  // namespace sb
