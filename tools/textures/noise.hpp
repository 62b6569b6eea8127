#pragma once
// Seeded, tiling noise for the texture maker: the same seed always gives the same picture, and
// every pattern wraps around at its period so that textures repeat without a seam.
#include <cstdint>

namespace cy::tools {

// Gradient noise in about -1..1 that repeats every `period` units in x and y.
float tiling_noise(float x, float y, int period, std::uint32_t seed);
// Octaves of tiling noise, each twice the frequency and `gain` times the strength of the last;
// u, v in 0..1 across the picture, `cells` the first octave's features across it.
float fractal(float u, float v, int cells, int octaves, std::uint32_t seed, float gain = 0.5f);
// Distance from (u, v) to the nearest of `cells` x `cells` jittered points (cellular pattern),
// in cell widths: 0 at a point, about 0.5 between; also which cell is nearest.
struct Cell {
  float distance;
  float edge;  // distance to the border with the second nearest point: 0 on a border
  std::uint32_t id;
};
Cell cellular(float u, float v, int cells, std::uint32_t seed);
// A deterministic value in 0..1 for an integer key.
float hash01(std::uint32_t key, std::uint32_t seed);

}  // namespace cy::tools
