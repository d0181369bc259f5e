// The engine note: its pitch rises with rpm, and the synthesised tone really sounds higher at a higher pitch.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/audio/tone_synth.h"
#include "platform/vehicle/engine_sound.h"

namespace {

/// Upward zero crossings per second of the engine tone at `pitch` (its clock running `pitch` times fast).
double crossingsPerSecond(float pitch) {
  constexpr int kRate = 44100;
  std::uint32_t noise = 0x9e3779b9u;
  std::vector<double> s(kRate);
  // A gentle low-pass keeps the firing note and drops the combustion noise, which would add crossings.
  constexpr double kSmoothing = 0.02;
  double mean = 0, y = 0;
  for (int i = 0; i < kRate; ++i) {
    y += (sb::synthesizeTone(sb::ToneKind::Engine, 40, pitch * i / double(kRate), noise) - y) * kSmoothing;
    mean += s[i] = y;
  }
  mean /= kRate;
  int crossings = 0;
  for (int i = 1; i < kRate; ++i) crossings += (s[i - 1] - mean < 0 && s[i] - mean >= 0);
  return crossings;
}

TEST(EngineNote, PitchRisesWithRpmFromIdleToTheGovernor) {
  constexpr float idle = 650, max = 2400;
  float last = 0;
  for (float rpm : {0.f, 650.f, 1000.f, 1500.f, 2000.f, 2400.f, 3000.f}) {
    const float p = sb::EngineSound::pitchFor(rpm, idle, max, 0.8f, 2.2f);
    EXPECT_GE(p, last) << rpm << " rpm";
    last = p;
  }
  EXPECT_FLOAT_EQ(sb::EngineSound::pitchFor(idle, idle, max, 0.8f, 2.2f), 0.8f);
  EXPECT_FLOAT_EQ(sb::EngineSound::pitchFor(max, idle, max, 0.8f, 2.2f), 2.2f);
  EXPECT_GT(sb::EngineSound::pitchFor(1500, idle, max, 0.8f, 2.2f), sb::EngineSound::pitchFor(1000, idle, max, 0.8f, 2.2f));
}

TEST(EngineNote, TheToneItselfRisesWithThePitch) {
  const double low = crossingsPerSecond(0.8f), high = crossingsPerSecond(2.2f);
  EXPECT_GT(low, 10);
  EXPECT_NEAR(high / low, 2.2 / 0.8, 0.3) << low << " and " << high << " crossings a second";
}

}  // namespace
