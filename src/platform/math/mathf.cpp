// Scalar helpers that are too long to inline: the spring and the whole-number conversions.
#include "platform/math/mathf.h"

#include <cfenv>

namespace sb {

float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
  // A paused frame changes nothing (a plain formula would divide by zero here).
  if (!(deltaTime > 0.f)) return current;
  smoothTime = std::fmax(0.0001f, smoothTime);
  float omega = 2.f / smoothTime;
  float x = omega * deltaTime;
  // A Taylor approximation of exp(-x), good for the small x of a frame.
  float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  float originalTarget = target;
  float maxChange = maxSpeed * smoothTime;
  float change = clamp(current - target, -maxChange, maxChange);
  target = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  if ((originalTarget - current > 0.f) == (output > originalTarget)) {
    output = originalTarget;
    velocity = 0.f;
  }
  return output;
}

float round(float f) {
  // std::nearbyint follows the current rounding mode; the default, to-nearest, breaks ties to even.
  return std::nearbyint(f);
}

namespace {
int saturate(double d) {
  if (std::isnan(d)) return 0;
  if (d >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (d <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(d);
}
}  // namespace

int roundToInt(float f) { return saturate(std::nearbyint(static_cast<double>(f))); }
int floorToInt(float f) { return saturate(std::floor(static_cast<double>(f))); }
int ceilToInt(float f) { return saturate(std::ceil(static_cast<double>(f))); }

}  // namespace sb
