// The tone recipes: oscillators, envelopes and note patterns, all computed from the time alone.
#include "platform/audio/tone_synth.h"

#include <cmath>

namespace sb {

namespace {

constexpr double kTwoPi = 6.283185307179586;

double saw(double x) { return 2 * (x - std::floor(x)) - 1; }
double tri(double x) { return 1 - 4 * std::abs(x - std::floor(x + 0.5)); }
double white(std::uint32_t& n) {
  n ^= n << 13, n ^= n >> 17, n ^= n << 5;
  return static_cast<double>(n) / 4294967295.0 * 2 - 1;
}
/// Semitones above the base as a frequency ratio.
double semis(int s) { return std::pow(2.0, s / 12.0); }
/// An attack-decay note envelope `t` seconds into a note of `length` seconds.
double pluck(double t, double length, double decay) {
  if (t < 0 || t >= length) return 0;
  return std::min(1.0, t * 200) * std::exp(-t * decay);
}

/// A note sequence: `notes` semitones (or -99 for a rest), `step` seconds each, looping.
double sequence(const int* notes, int count, double step, double f, double t, double decay, bool soft) {
  const double pos = t / step;
  const int i = static_cast<int>(std::floor(pos)) % count;
  if (notes[i] == -99) return 0;
  const double in = (pos - std::floor(pos)) * step;
  const double ph = f * semis(notes[i]) * t;
  const double wave = soft ? std::sin(kTwoPi * ph) + 0.3 * std::sin(2 * kTwoPi * ph) : tri(ph);
  return wave * pluck(in, step, decay);
}

double music(double f, double t, bool calm) {
  // I - vi - IV - V, a bar each; melody over an arpeggio and a bass on the beat.
  static constexpr int kRoots[4] = {0, -3, -7, -5};
  static constexpr int kMelody[16] = {12, 16, 19, 16, 14, 12, 9, -99, 9, 12, 14, 12, 11, 14, 19, -99};
  static constexpr int kCalmMelody[16] = {7, -99, 12, -99, 9, -99, 4, -99, 5, -99, 9, -99, 7, -99, 2, -99};
  const double bar = calm ? 2.4 : 1.6;  // seconds per bar
  const int b = static_cast<int>(std::floor(t / bar)) & 3;
  const int root = kRoots[b];
  const double inBar = t - std::floor(t / bar) * bar;
  static constexpr int kArp[4] = {0, 4, 7, 12};
  const double arpStep = bar / 8;
  const int a = static_cast<int>(inBar / arpStep) & 3;
  const double arp = std::sin(kTwoPi * f * semis(root + kArp[a]) * t) * pluck(inBar - std::floor(inBar / arpStep) * arpStep, arpStep, 9);
  const double bassStep = bar / 4;
  const double bass = tri(f * 0.5 * semis(root) * t) * pluck(inBar - std::floor(inBar / bassStep) * bassStep, bassStep, 4);
  const double melody = sequence(calm ? kCalmMelody : kMelody, 16, bar / 4, f, t, calm ? 2.5 : 4, calm);
  return 0.22 * arp + 0.3 * bass + 0.28 * melody;
}

}  // namespace

float synthesizeTone(ToneKind kind, float baseFrequency, double t, std::uint32_t& noise) {
  const double f = baseFrequency;
  const double w = kTwoPi * f * t;
  double v = 0;
  switch (kind) {
    case ToneKind::Hum:
      v = 0.45 * saw(f * t) + 0.35 * std::sin(w * 0.5);
      break;
    case ToneKind::Click:
      v = std::sin(w) * std::exp(-t * 90);
      break;
    case ToneKind::Chime:
      v = (std::sin(w) + 0.5 * std::sin(w * 2.01)) * std::exp(-t * 3) * 0.6;
      break;
    case ToneKind::Horn:
      // Two detuned reeds a major third apart, soft-clipped like a real air horn.
      v = 0.35 * (std::tanh(3 * std::sin(w)) + std::tanh(3 * std::sin(w * 1.26))) * std::min(1.0, t * 40);
      break;
    case ToneKind::Noise:
      v = 0.5 * white(noise);
      break;
    case ToneKind::Music:
      v = music(f, t, false);
      break;
    case ToneKind::MenuMusic:
      v = music(f, t, true);
      break;
    case ToneKind::Engine: {
      // Firing pulses at the base rate with a sub-harmonic rumble and a little combustion noise; the
      // source's pitch speeds the whole clock, so the note rises with rpm.
      const double pulse = std::pow(0.5 + 0.5 * std::sin(w), 6);
      v = 0.5 * pulse + 0.3 * std::sin(w * 0.5) + 0.15 * saw(f * 2 * t) + 0.06 * white(noise) * pulse;
      break;
    }
    case ToneKind::Door: {
      // A pneumatic hiss that falls away, then the thump of the leaf at its stop.
      const double hiss = white(noise) * std::exp(-t * 4) * 0.35;
      const double thump = t > 0.45 ? std::sin(kTwoPi * 70 * (t - 0.45)) * std::exp(-(t - 0.45) * 25) : 0;
      v = hiss + 0.8 * thump;
      break;
    }
    case ToneKind::Indicator: {
      // Tick on the beat, a lower tock half a period later.
      const double period = 1.0 / kIndicatorHz;
      const double in = std::fmod(t, period);
      const double tick = in < period / 2 ? std::sin(kTwoPi * 2200 * in) * std::exp(-in * 400)
                                          : 0.7 * std::sin(kTwoPi * 1500 * (in - period / 2)) * std::exp(-(in - period / 2) * 400);
      v = tick;
      break;
    }
    case ToneKind::BrakeHiss:
      v = white(noise) * 0.4 * std::min(1.0, t * 30) * std::exp(-t * 2.5);
      break;
    case ToneKind::Jingle:
    case ToneKind::FailJingle: {
      static constexpr int kUp[3] = {0, 4, 7};
      static constexpr int kDown[3] = {7, 3, -2};
      const int* notes = kind == ToneKind::Jingle ? kUp : kDown;
      const double step = 0.14;
      const int i = static_cast<int>(t / step);
      const int n = i < 3 ? notes[i] : notes[2];
      const double in = i < 3 ? t - i * step : t - 2 * step;
      const double ph = f * semis(n) * t;
      v = 0.5 * (std::sin(kTwoPi * ph) + 0.3 * tri(2 * ph)) * pluck(in, 10, i < 2 ? 14 : 3);
      break;
    }
    case ToneKind::Ambient: {
      // A low band of traffic: noise smoothed by a slow sine swell, and a far car passing every few seconds.
      const double swell = 0.6 + 0.4 * std::sin(kTwoPi * 0.13 * t);
      const double pass = std::exp(-std::pow(std::fmod(t, 7.0) - 3.5, 2) * 0.8);
      v = 0.12 * white(noise) * swell + 0.1 * std::sin(kTwoPi * (60 + 10 * pass) * t) * pass;
      break;
    }
  }
  return static_cast<float>(v);
}

}  // namespace sb
