#include "noise.hpp"

#include <algorithm>
#include <cmath>

namespace cy::tools {
namespace {

std::uint32_t mix(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

std::uint32_t key(int x, int y, std::uint32_t seed) {
  return mix(static_cast<std::uint32_t>(x) * 0x9e3779b1U ^ mix(static_cast<std::uint32_t>(y) + seed * 0x85ebca6bU));
}

int wrap(int i, int period) { return ((i % period) + period) % period; }

float fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

float corner(int x, int y, int period, std::uint32_t seed, float dx, float dy) {
  const float angle = hash01(key(wrap(x, period), wrap(y, period), seed), 0) * 6.2831853f;
  return std::cos(angle) * dx + std::sin(angle) * dy;
}

}  // namespace

float hash01(std::uint32_t k, std::uint32_t seed) {
  return static_cast<float>(mix(k ^ mix(seed + 0x27d4eb2dU)) >> 8) / static_cast<float>(1u << 24);
}

float tiling_noise(float x, float y, int period, std::uint32_t seed) {
  const int x0 = static_cast<int>(std::floor(x));
  const int y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0);
  const float fy = y - static_cast<float>(y0);
  const float a = corner(x0, y0, period, seed, fx, fy);
  const float b = corner(x0 + 1, y0, period, seed, fx - 1, fy);
  const float c = corner(x0, y0 + 1, period, seed, fx, fy - 1);
  const float d = corner(x0 + 1, y0 + 1, period, seed, fx - 1, fy - 1);
  const float u = fade(fx);
  const float v = fade(fy);
  return 1.41f * ((a + (b - a) * u) + ((c + (d - c) * u) - (a + (b - a) * u)) * v);
}

float fractal(float u, float v, int cells, int octaves, std::uint32_t seed, float gain) {
  float sum = 0;
  float strength = 1;
  float total = 0;
  for (int octave = 0; octave < octaves; ++octave) {
    const int period = cells << octave;
    sum += tiling_noise(u * static_cast<float>(period), v * static_cast<float>(period), period,
                        seed + static_cast<std::uint32_t>(octave) * 101u) *
           strength;
    total += strength;
    strength *= gain;
  }
  return sum / total;
}

Cell cellular(float u, float v, int cells, std::uint32_t seed) {
  const float x = u * static_cast<float>(cells);
  const float y = v * static_cast<float>(cells);
  const int cx = static_cast<int>(std::floor(x));
  const int cy = static_cast<int>(std::floor(y));
  float best = 1e9f;
  float second = 1e9f;
  std::uint32_t best_id = 0;
  for (int j = -1; j <= 1; ++j)
    for (int i = -1; i <= 1; ++i) {
      const std::uint32_t id = key(wrap(cx + i, cells), wrap(cy + j, cells), seed);
      const float px = static_cast<float>(cx + i) + hash01(id, 1);
      const float py = static_cast<float>(cy + j) + hash01(id, 2);
      const float d = std::hypot(px - x, py - y);
      if (d < best) {
        second = best;
        best = d;
        best_id = id;
      } else {
        second = std::min(second, d);
      }
    }
  return {best, (second - best) * 0.5f, best_id};
}

}  // namespace cy::tools
