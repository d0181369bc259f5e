// xoshiro256** with our own range mapping, so that a seed gives the same run on every standard library.
#include "platform/core/random.h"

#include <cmath>

namespace sb {

namespace {
// Advances x in place through the reference, so calling it again on the same variable gives the
// next word of the sequence.
std::uint64_t splitmix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

// The parameter itself is used up as the splitmix state, so seed_ has to be stored first. Four
// successive outputs are always distinct, so the state can't become all zeros, from which nextBits
// would return 0 for ever.
void Random::setSeed(std::uint64_t seed) {
  seed_ = seed;
  for (auto& s : s_) s = splitmix(seed);
}

std::uint64_t Random::nextBits() {
  const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

int Random::range(int min, int max) {
  if (max <= min) return min;
  // Widened to 64 bits because max - min can overflow an int. With min -2 and max 3 the span is 5,
  // and a draw of 12 gives 12 % 5 = 2, so the result is 0.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  return static_cast<int>(min + static_cast<std::int64_t>(nextBits() % span));
}

float Random::value() {
  // 24 random bits over 2^24 - 1 so that 1.0 itself can come out.
  return static_cast<float>(nextBits() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::range(float min, float max) { return min + (max - min) * value(); }

Vector3 Random::insideUnitSphere() {
  for (;;) {
    // Braced initialisation evaluates left to right, so x, y and z take their draws in the same
    // order on every compiler. Rejected points make the number of draws vary from call to call.
    Vector3 p{range(-1.f, 1.f), range(-1.f, 1.f), range(-1.f, 1.f)};
    if (p.sqrMagnitude() <= 1.f) return p;
  }
}

Vector3 Random::onUnitSphere() {
  for (;;) {
    Vector3 p = insideUnitSphere();
    float m = p.magnitude();
    if (m > 1e-4f) return p / m;
  }
}

Vector2 Random::insideUnitCircle() {
  for (;;) {
    Vector2 p{range(-1.f, 1.f), range(-1.f, 1.f)};
    if (p.x * p.x + p.y * p.y <= 1.f) return p;
  }
}

}  // namespace sb
