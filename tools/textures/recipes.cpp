#include "recipes.hpp"

#include <algorithm>
#include <cmath>

#include "noise.hpp"

namespace cy::tools {
namespace {

using glm::vec3;

constexpr int kSize = 256;

float clamp01(float x) { return std::clamp(x, 0.0f, 1.0f); }
float smooth(float edge0, float edge1, float x) {
  const float t = clamp01((x - edge0) / (edge1 - edge0));
  return t * t * (3 - 2 * t);
}
// Distance to the nearest multiple of `step` in a wrapping coordinate.
float to_line(float x, float step) {
  const float f = std::fmod(x, step) / step;
  return std::min(f, 1 - f) * step;
}

glm::u8vec4 rgba(vec3 c, float alpha = 1) {
  auto byte = [](float x) { return static_cast<std::uint8_t>(std::lround(clamp01(x) * 255.0f)); };
  return {byte(c.x), byte(c.y), byte(c.z), byte(alpha)};
}

// A picture from a colour function of (u, v) in 0..1 (v down the picture).
image::Image paint(int size, const std::function<glm::vec4(float, float)>& colour) {
  image::Image out(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const glm::vec4 c = colour((static_cast<float>(x) + 0.5f) / static_cast<float>(size),
                                 (static_cast<float>(y) + 0.5f) / static_cast<float>(size));
      out.set_pixel(x, y, rgba(vec3(c), c.w));
    }
  return out;
}

// A tangent-space normal map (x right, y up the picture, z out) of a height function.
image::Image normals(int size, float strength, const std::function<float(float, float)>& height) {
  std::vector<float> h(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      h[static_cast<std::size_t>(y * size + x)] = height((static_cast<float>(x) + 0.5f) / static_cast<float>(size),
                                                         (static_cast<float>(y) + 0.5f) / static_cast<float>(size));
  auto at = [&](int x, int y) { return h[static_cast<std::size_t>(((y + size) % size) * size + (x + size) % size)]; };
  image::Image out(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float du = (at(x + 1, y) - at(x - 1, y)) * 0.5f * static_cast<float>(size) * strength;
      const float dv = (at(x, y - 1) - at(x, y + 1)) * 0.5f * static_cast<float>(size) * strength;
      const vec3 n = glm::normalize(vec3(-du, -dv, 1));
      out.set_pixel(x, y, rgba(n * 0.5f + 0.5f));
    }
  return out;
}

vec3 mix(vec3 a, vec3 b, float t) { return a + (b - a) * t; }

glm::vec4 grass(float u, float v) {
  const float patches = fractal(u, v, 4, 4, 11);
  const float blades = fractal(u, v, 64, 2, 12);
  const float dry = smooth(0.1f, 0.45f, fractal(u, v, 3, 3, 13));
  vec3 c = mix(vec3(0.30f, 0.42f, 0.17f), vec3(0.40f, 0.50f, 0.22f), clamp01(patches * 0.8f + 0.5f));
  c = mix(c, vec3(0.52f, 0.52f, 0.28f), dry * 0.6f);
  c *= 0.82f + 0.3f * clamp01(blades * 0.5f + 0.5f);
  return {c, 1};
}

glm::vec4 dirt(float u, float v) {
  const float base = fractal(u, v, 4, 5, 21);
  const Cell pebble = cellular(u, v, 24, 22);
  vec3 c = mix(vec3(0.36f, 0.27f, 0.18f), vec3(0.50f, 0.39f, 0.27f), clamp01(base * 0.9f + 0.5f));
  const float stone = smooth(0.3f, 0.15f, pebble.distance) * (hash01(pebble.id, 3) > 0.7f ? 1.0f : 0.0f);
  c = mix(c, vec3(0.55f, 0.5f, 0.44f) * (0.8f + 0.3f * hash01(pebble.id, 4)), stone);
  return {c, 1};
}

float gravel_height(float u, float v) {
  const Cell stone = cellular(u, v, 20, 31);
  return smooth(0.0f, 0.12f, stone.edge) * (0.6f + 0.4f * hash01(stone.id, 5));
}

glm::vec4 gravel(float u, float v) {
  const Cell stone = cellular(u, v, 20, 31);
  const float tone = hash01(stone.id, 6);
  vec3 c = mix(vec3(0.45f, 0.43f, 0.40f), vec3(0.68f, 0.64f, 0.58f), tone);
  c *= 0.45f + 0.55f * smooth(0.0f, 0.12f, stone.edge);  // dark gaps between the stones
  c *= 0.9f + 0.2f * clamp01(fractal(u, v, 48, 2, 32) * 0.5f + 0.5f);
  return {c, 1};
}

glm::vec4 sand(float u, float v) {
  const float ripples = std::sin((v * 9 + fractal(u, v, 3, 3, 41) * 0.8f) * 6.2831853f);
  const float grain = fractal(u, v, 96, 2, 42);
  vec3 c = vec3(0.76f, 0.67f, 0.48f) * (0.92f + 0.05f * ripples + 0.08f * grain);
  return {c, 1};
}

// Two by two slabs with dark joints, each slab a little lighter or darker, stains and pores.
glm::vec4 concrete(float u, float v) {
  const int slab = static_cast<int>(u * 2) + 2 * static_cast<int>(v * 2);
  const float joint = std::min(to_line(u, 0.5f), to_line(v, 0.5f));
  const float stains = fractal(u, v, 4, 4, 51);
  const float pores = fractal(u, v, 64, 2, 52);
  vec3 c = vec3(0.62f, 0.61f, 0.58f) * (0.94f + 0.1f * hash01(static_cast<std::uint32_t>(slab), 53));
  c *= 0.9f + 0.12f * stains + 0.06f * pores;
  c *= 0.55f + 0.45f * smooth(0.002f, 0.008f, joint);
  return {c, 1};
}

vec3 asphalt_colour(float u, float v) {
  const float aggregate = fractal(u, v, 96, 2, 61);
  const float wear = smooth(0.05f, 0.5f, fractal(u, v, 3, 4, 62));
  const Cell crack = cellular(u, v, 5, 63);
  vec3 c = vec3(0.17f, 0.17f, 0.18f) * (0.85f + 0.35f * clamp01(aggregate * 0.5f + 0.5f));
  c = mix(c, vec3(0.27f, 0.26f, 0.25f), wear * 0.6f);
  c *= 0.7f + 0.3f * smooth(0.0f, 0.015f, crack.edge + (1 - wear) * 0.02f);
  return c;
}

glm::vec4 asphalt(float u, float v) { return {asphalt_colour(u, v), 1}; }

// A two-lane road across the picture's width (repeat along v): white edge lines, a dashed centre
// line, worn where the wheels run.
glm::vec4 road(float u, float v) {
  vec3 c = asphalt_colour(u, v);
  const float worn = 1 - 0.35f * clamp01(fractal(u, v, 8, 3, 64) * 0.8f + 0.5f);
  const float edge = std::min(std::abs(u - 0.06f), std::abs(u - 0.94f));
  const float edge_paint = smooth(0.018f, 0.012f, edge);
  const float dash = std::abs(u - 0.5f) < 0.012f && std::fmod(v, 1.0f) < 0.5f ? 1.0f : 0.0f;
  c = mix(c, vec3(0.9f, 0.9f, 0.86f), std::max(edge_paint, dash) * worn);
  const float ruts = smooth(0.08f, 0.0f, std::min(std::abs(u - 0.27f), std::abs(u - 0.73f)));
  c *= 1 - 0.12f * ruts;
  return {c, 1};
}

// Light paint (tinted by the material colour) with scratches and rust breaking through.
glm::vec4 steel(float u, float v) {
  const float rust = smooth(0.25f, 0.5f, fractal(u, v, 4, 5, 71));
  const float scratches = smooth(0.97f, 1.0f, std::abs(std::sin((u * 3 + v * 40 + fractal(u, v, 8, 2, 72)) * 6.28f)));
  vec3 c = vec3(0.92f) * (0.94f + 0.08f * fractal(u, v, 32, 2, 73));
  c = mix(c, vec3(0.6f, 0.6f, 0.62f), scratches * 0.5f);
  c = mix(c, vec3(0.45f, 0.24f, 0.12f) * (0.7f + 0.6f * clamp01(fractal(u, v, 32, 3, 74) + 0.5f)), rust);
  return {c, 1};
}

// Corrugation: ribs running down the picture, eight per width.
float corrugation(float u) { return 0.5f + 0.5f * std::sin(u * 8 * 6.2831853f); }

// Container sides in white (the material gives the colour) with dirt at the bottom and streaks.
glm::vec4 container(float u, float v) {
  const float rib = corrugation(u);
  const float streaks = fractal(u * 4, v * 0.5f, 4, 3, 81);
  vec3 c = vec3(0.95f) * (0.82f + 0.18f * rib) * (0.93f + 0.07f * streaks);
  c *= 1 - 0.25f * smooth(0.8f, 1.0f, v) * clamp01(fractal(u, v, 16, 2, 82) + 0.6f);
  const float frame = std::min({u, 1 - u, v, 1 - v});
  c *= 0.75f + 0.25f * smooth(0.02f, 0.035f, frame);
  return {c, 1};
}

float container_height(float u, float v) {
  const float frame = std::min({u, 1 - u, v, 1 - v});
  return corrugation(u) * 0.012f * smooth(0.02f, 0.04f, frame);
}

// The door end: two leaves, four locking bars, hinges and a frame.
glm::vec4 container_doors(float u, float v) {
  vec3 c = vec3(0.93f) * (0.9f + 0.1f * fractal(u, v, 8, 3, 83));
  const float seam = std::abs(u - 0.5f);
  c *= 0.6f + 0.4f * smooth(0.004f, 0.01f, seam);
  for (float bar : {0.14f, 0.36f, 0.64f, 0.86f}) {
    const float d = std::abs(u - bar);
    if (d < 0.012f && v > 0.05f && v < 0.95f) c = vec3(0.55f) * (0.8f + 0.4f * (0.012f - d) / 0.012f);
    if (std::abs(v - 0.5f) < 0.03f && d < 0.035f) c = vec3(0.35f);  // handles
  }
  const float frame = std::min({u, 1 - u, v, 1 - v});
  c *= 0.6f + 0.4f * smooth(0.02f, 0.04f, frame);
  return {c, 1};
}

vec3 wood(float u, float v, std::uint32_t seed) {
  const float grain = std::sin((u * 40 + fractal(u, v, 4, 3, seed) * 4) * 6.2831853f) * 0.5f + 0.5f;
  return mix(vec3(0.55f, 0.38f, 0.22f), vec3(0.72f, 0.55f, 0.34f),
             grain * 0.6f + 0.2f * fractal(u, v, 32, 2, seed + 1));
}

// Planks across with a frame and one diagonal brace.
glm::vec4 crate(float u, float v) {
  const int plank = static_cast<int>(v * 5);
  vec3 c = wood(v, u, 91 + static_cast<std::uint32_t>(plank)) *
           (0.9f + 0.15f * hash01(static_cast<std::uint32_t>(plank), 92));
  c *= 0.55f + 0.45f * smooth(0.0f, 0.02f, to_line(v, 0.2f));
  const float frame = std::min({u, 1 - u, v, 1 - v});
  const float brace = std::abs(u - v) / 1.414f;
  if (frame < 0.09f || brace < 0.06f) c = wood(u + v, u - v, 93) * (frame < 0.09f ? 1.0f : 0.95f);
  if (std::abs(frame - 0.09f) < 0.006f || std::abs(brace - 0.06f) < 0.006f) c *= 0.6f;
  return {c, 1};
}

// A pallet's top: five boards with gaps between them.
glm::vec4 pallet(float u, float v) {
  const float in_board = std::fmod(u * 5, 1.0f);
  const int board = static_cast<int>(u * 5);
  vec3 c = wood(v, u, 95 + static_cast<std::uint32_t>(board)) * 1.05f;
  if (in_board > 0.82f) c = vec3(0.12f, 0.09f, 0.06f);
  for (float nail : {0.08f, 0.5f, 0.92f})
    if (std::hypot(in_board - 0.4f, (v - nail) * 5) < 0.05f) c = vec3(0.35f);
  return {c, 1};
}

// Tinted glass with soft diagonal reflections; half transparent.
glm::vec4 glass(float u, float v) {
  const float streak = smooth(0.6f, 1.0f, std::sin((u + v * 0.6f) * 3 * 6.2831853f) * 0.5f + 0.5f);
  vec3 c = mix(vec3(0.55f, 0.68f, 0.75f), vec3(0.92f, 0.96f, 1.0f), streak * 0.7f);
  const float frame = std::min({u, 1 - u, v, 1 - v});
  if (frame < 0.03f) return {0.3f, 0.32f, 0.34f, 1};
  return {c, 0.45f + 0.3f * streak};
}

float water_height(float u, float v) {
  return fractal(u, v, 4, 5, 101, 0.55f) * 0.6f + fractal(u + v * 0.3f, v, 8, 3, 102) * 0.25f;
}

// Cloud density in every channel: soft heaps with gaps of open sky between them.
glm::vec4 clouds(float u, float v) {
  const float d = clamp01(fractal(u, v, 4, 6, 111, 0.55f) * 0.9f + 0.5f);
  return {vec3(d), 1};
}

image::Image height_normals(float strength, float (*height)(float, float)) { return normals(kSize, strength, height); }

}  // namespace

std::vector<Recipe> recipes() {
  auto picture = [](glm::vec4 (*f)(float, float)) { return [f] { return paint(kSize, f); }; };
  return {
      {"grass.png", picture(grass)},
      {"dirt.png", picture(dirt)},
      {"gravel.png", picture(gravel)},
      {"gravel_normal.png", [] { return height_normals(0.02f, gravel_height); }},
      {"sand.png", picture(sand)},
      {"concrete.png", picture(concrete)},
      {"asphalt.png", picture(asphalt)},
      {"road.png", picture(road)},
      {"steel.png", picture(steel)},
      {"container.png", picture(container)},
      {"container_normal.png", [] { return height_normals(1.0f, container_height); }},
      {"container_doors.png", picture(container_doors)},
      {"crate.png", picture(crate)},
      {"pallet.png", picture(pallet)},
      {"glass.png", picture(glass)},
      {"water_normal.png", [] { return height_normals(0.05f, water_height); }},
      {"clouds.png", picture(clouds)},
  };
}

}  // namespace cy::tools
