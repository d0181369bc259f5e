// The one seedable random source, with the engine's range rules.
#pragma once

#include <cstdint>

#include "platform/math/vector.h"

namespace sb {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0x5eed) { setSeed(seed); }
  void setSeed(std::uint64_t seed);

  /// Whole numbers in [min, max): the maximum is excluded; min when the range is empty.
  int range(int min, int max);
  /// Floats in [min, max]: both ends included.
  float range(float min, float max);
  /// A float in [0, 1].
  float value();
  Vector3 insideUnitSphere();
  Vector3 onUnitSphere();
  Vector2 insideUnitCircle();
  std::uint64_t nextBits();
  std::uint64_t state() const { return s_[0] ^ s_[1] ^ s_[2] ^ s_[3]; }
  /// The seed last set: what a run's state hash names, since the state itself also moves with draws
  /// whose number follows thread timing (pictures loaded on a worker).
  std::uint64_t seed() const { return seed_; }

 private:
  std::uint64_t s_[4]{};
  std::uint64_t seed_ = 0;
};

}  // namespace sb
