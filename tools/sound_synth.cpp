#include "sound_synth.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace cy::tools {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

std::size_t to_index(double seconds) {
  return static_cast<std::size_t>(std::lround(std::max(0.0, seconds) * kClipRate));
}

double envelope(double t, double attack, double decay) {
  if (t < attack) return t / attack;
  return decay > 0.0 ? std::exp(-(t - attack) / decay) : 1.0;
}

// 1 until `release` seconds before `length`, then a straight fall to 0 at `length`.
double release_gain(double t, double length, double release) {
  if (release <= 0.0) return 1.0;
  return std::clamp((length - t) / release, 0.0, 1.0);
}

}  // namespace

Samples silence(double seconds) { return Samples(to_index(seconds), 0.0f); }

void add_note(Samples& out, const Note& note) {
  const std::size_t first = to_index(note.start);
  const std::size_t last = std::min(out.size(), to_index(note.start + note.length));
  for (std::size_t i = first; i < last; ++i) {
    const double t = static_cast<double>(i - first) / kClipRate;
    double sum = 0.0;
    for (std::size_t h = 0; h < note.harmonics.size(); ++h) {
      sum += note.harmonics[h] * std::sin(kTwoPi * note.frequency * static_cast<double>(h + 1) * t);
    }
    out[i] += static_cast<float>(note.amplitude * envelope(t, note.attack, note.decay) *
                                 release_gain(t, note.length, note.release) * sum);
  }
}

void add_pitch_drop(Samples& out, double start, double length, double from_hz, double to_hz, float amplitude,
                    double decay) {
  const std::size_t first = to_index(start);
  const std::size_t last = std::min(out.size(), to_index(start + length));
  double phase = 0.0;
  for (std::size_t i = first; i < last; ++i) {
    const double t = static_cast<double>(i - first) / kClipRate;
    const double hz = from_hz * std::pow(to_hz / from_hz, t / length);
    phase += kTwoPi * hz / kClipRate;
    out[i] += static_cast<float>(amplitude * envelope(t, 0.002, decay) * std::sin(phase));
  }
}

void add_noise_burst(Samples& out, double start, double decay, float amplitude) {
  std::uint32_t state = 0x2545F491u;
  const std::size_t first = to_index(start);
  const std::size_t last = std::min(out.size(), first + to_index(decay * 8.0));
  for (std::size_t i = first; i < last; ++i) {
    state = state * 1664525u + 1013904223u;  // the classic 32-bit LCG
    const double white = static_cast<double>(state >> 8) / double(1u << 23) - 1.0;
    const double t = static_cast<double>(i - first) / kClipRate;
    out[i] += static_cast<float>(amplitude * std::exp(-t / decay) * white);
  }
}

void normalise(Samples& samples, float peak) {
  float loudest = 0.0f;
  for (float s : samples) loudest = std::max(loudest, std::abs(s));
  if (loudest == 0.0f) return;
  for (float& s : samples) s *= peak / loudest;
}

void fold_into_loop(Samples& samples, double loop_seconds) {
  const std::size_t loop = to_index(loop_seconds);
  for (std::size_t i = loop; i < samples.size(); ++i) samples[i % loop] += samples[i];
  samples.resize(loop);
}

void fade_edges(Samples& samples, double seconds) {
  const std::size_t n = std::min(to_index(seconds), samples.size() / 2);
  for (std::size_t i = 0; i < n; ++i) {
    const float gain = static_cast<float>(i) / static_cast<float>(n);
    samples[i] *= gain;
    samples[samples.size() - 1 - i] *= gain;
  }
}

}  // namespace cy::tools
