/*
 * Works out a terrain's ground from its fields alone: a height and a surface mix for a local (x,
 * z), with no stored height map. Hashed lattice noise drives both the hills and the dirt in the
 * grass, so equal fields give equal ground. The world queries find the terrain over a point, turn
 * the point into its frame and ask those two methods. The mesh and splat builders ask them too,
 * and shape_key tells their cache when the result may differ.
 */
#include "platform/scene/terrain.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/core/register.hpp"
#include "platform/core/world.hpp"

namespace cy {
namespace {

float smooth(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// Hashes a lattice corner to a repeatable value from 0 to 1, both ends included. The unsigned
// casts let negative corners wrap, and 24 bits are kept because a float holds them exactly.
float lattice(int x, int y, std::uint32_t seed) {
  std::uint32_t h =
      static_cast<std::uint32_t>(x) * 0x8da6b343u ^ static_cast<std::uint32_t>(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffff);
}

// Smooth value noise in 0..1 with features `cell` metres apart.
float value_noise(vec2 p, float cell, std::uint32_t seed) {
  const vec2 q = p / cell;
  // Floor, not a plain cast, keeps the fraction in 0..1 for negative points too: q = -0.3 gives
  // base -1 and fraction 0.7.
  const vec2 base = glm::floor(q);
  const vec2 f = q - base;
  const vec2 u = f * f * (3.0f - 2.0f * f);
  const int x = static_cast<int>(base.x);
  const int y = static_cast<int>(base.y);
  const float a = lattice(x, y, seed), b = lattice(x + 1, y, seed);
  const float c = lattice(x, y + 1, seed), d = lattice(x + 1, y + 1, seed);
  return glm::mix(glm::mix(a, b, u.x), glm::mix(c, d, u.x), u.y);
}

// How far a point lies outside a rectangle (0 inside).
float outside(vec2 p, vec2 min, vec2 max) {
  // Each axis counts only its overshoot: for a rectangle of ±200 by ±160, the point (230, 200)
  // gives (30, 40), a distance of 50.
  const vec2 d = glm::max(glm::max(min - p, p - max), vec2(0));
  return glm::length(d);
}

}  // namespace

const char* surface_name(Surface surface) {
  static constexpr const char* names[] = {"grass", "dirt", "gravel", "sand", "concrete", "asphalt"};
  return names[static_cast<int>(surface)];
}

Surface SurfaceMix::strongest() const {
  // On a tie the first of the equal weights wins, so all zeros give grass.
  return static_cast<Surface>(std::max_element(weights.begin(), weights.end()) - weights.begin());
}

float Terrain::height_at(vec2 p) const {
  const vec2 half = siteSize * 0.5f;
  // Tested before the site, so the sea cuts into the flat part as well; a point exactly on shoreZ
  // is still land.
  if (sea && p.y > shoreZ) return -seaDepth;
  const float beyond = outside(p, -half, half);
  if (beyond <= 0) return 0;
  const float rise = smooth(hillStart, hillStart + hillWidth, beyond);
  const float hills = value_noise(p, hillWidth, 7) * 0.65f + value_noise(p, hillWidth * 0.37f, 8) * 0.35f;
  // The two noise shares add up to 1, so at full rise the height runs from a quarter of hillHeight
  // to all of it. With the defaults that is 11.25 to 45 m, from 410 m beyond the site.
  return rise * hillHeight * (0.25f + 0.75f * hills);
}

SurfaceMix Terrain::mix_at(vec2 p) const {
  SurfaceMix mix;
  auto& w = mix.weights;
  const float dirt = variation * smooth(0.45f, 0.8f, value_noise(p, 23, 3) * 0.7f + value_noise(p, 6, 4) * 0.3f);
  w[static_cast<int>(Surface::grass)] = 1 - dirt;
  w[static_cast<int>(Surface::dirt)] = dirt;
  for (const TerrainPatch& patch : patches) {
    // Keeps the two edges passed to smooth apart, since it divides by their difference.
    const float blend = std::max(patch.blend, 0.01f);
    const float cover = 1 - smooth(0, blend, outside(p, patch.min, patch.max));
    if (cover <= 0) continue;
    // Fading what is there by 1 - cover before adding cover keeps the sum at 1, and later patches
    // lie over earlier ones. One metre outside a patch with blend 2, cover is 0.5: pure grass
    // becomes half grass, half patch.
    for (float& weight : w) weight *= 1 - cover;
    w[static_cast<int>(patch.surface)] += cover;
  }
  return mix;
}

std::uint64_t Terrain::shape_key() const {
  std::uint64_t h = 1469598103934665603ull;
  auto add = [&h](float v) { h = (h ^ std::hash<float>()(v)) * 1099511628211ull; };
  // A new field that alters the height, the mix, the mesh or the splat map has to join this list,
  // or TerrainCache goes on showing the old look. Tint and layers are left to look_key.
  for (float v : {siteSize.x, siteSize.y, size, spacing, hillHeight, hillWidth, hillStart, shoreZ, seaDepth, variation,
                  splatSize, layerMetres, static_cast<float>(splatPixels), sea ? 1.0f : 0.0f})
    add(v);
  for (const TerrainPatch& patch : patches)
    for (float v : {static_cast<float>(patch.surface), patch.min.x, patch.min.y, patch.max.x, patch.max.y, patch.blend})
      add(v);
  return h;
}

namespace {
// The first live terrain reaching over a world point, and the point in its own frame.
const Terrain* terrain_under(const World& world, vec3 point, vec3& local) {
  for (const Terrain* terrain : world.live_components<Terrain>()) {
    // Written for each terrain tried, so `local` is meaningful only when a terrain is returned.
    // Its y plays no part in the test: a point far above or below the ground still counts.
    local = glm::inverse(terrain->transform().world_matrix()) * vec4(point, 1);
    const float half = terrain->size * 0.5f;
    if (std::abs(local.x) <= half && std::abs(local.z) <= half) return terrain;
  }
  return nullptr;
}
}  // namespace

float ground_height_at(const World& world, vec3 point, float otherwise) {
  vec3 local;
  const Terrain* terrain = terrain_under(world, point, local);
  if (!terrain) return otherwise;
  return terrain->transform().transform_point(vec3(local.x, terrain->height_at({local.x, local.z}), local.z)).y;
}

SurfaceMix surface_at(const World& world, vec3 point) {
  vec3 local;
  if (const Terrain* terrain = terrain_under(world, point, local)) return terrain->mix_at({local.x, local.z});
  SurfaceMix grass;
  grass.weights[static_cast<int>(Surface::grass)] = 1;
  return grass;
}

template <>
struct EnumNames<Surface> {
  static constexpr std::pair<Surface, const char*> values[] = {
      {Surface::grass, "grass"}, {Surface::dirt, "dirt"},         {Surface::gravel, "gravel"},
      {Surface::sand, "sand"},   {Surface::concrete, "concrete"}, {Surface::asphalt, "asphalt"}};
};

template <>
struct RecordFields<TerrainPatch> {
  static void describe(RecordBuilder<TerrainPatch>& r) {
    r.field("surface", &TerrainPatch::surface)
        .field("min", &TerrainPatch::min)
        .field("max", &TerrainPatch::max)
        .field("blend", &TerrainPatch::blend);
  }
};

CY_COMPONENT(Terrain,
             "the ground to the horizon: hills round the site, surface patches, and the surface mix under a point") {
  r.field("siteSize", &Terrain::siteSize);
  r.field("size", &Terrain::size);
  r.field("spacing", &Terrain::spacing);
  r.field("hillHeight", &Terrain::hillHeight);
  r.field("hillWidth", &Terrain::hillWidth);
  r.field("hillStart", &Terrain::hillStart);
  r.field("sea", &Terrain::sea);
  r.field("shoreZ", &Terrain::shoreZ);
  r.field("seaDepth", &Terrain::seaDepth);
  r.field("variation", &Terrain::variation);
  r.field("patches", &Terrain::patches);
  r.field("splatSize", &Terrain::splatSize);
  r.field("splatPixels", &Terrain::splatPixels);
  r.field("layerMetres", &Terrain::layerMetres);
  r.field("layers", &Terrain::layers);
  r.field("tint", &Terrain::tint);
  r.validate([](const Terrain& t) -> std::string {
    if (t.layers.size() != 5) return "layers must name five textures: grass, dirt, gravel, sand, concrete";
    // Written as !(x > 0) so that NaN fails too. The ratio bounds the grid: the default 3000 / 25
    // gives 120 steps a side, while 1000 steps already mean about a million vertices.
    if (!(t.size > 0) || !(t.spacing > 0) || t.size / t.spacing > 1000)
      return "size / spacing must be 1 to 1000 points";
    if (t.splatPixels < 2 || t.splatPixels > 4096) return "splatPixels must lie in 2..4096";
    if (!(t.splatSize > 0) || !(t.hillWidth > 0) || !(t.layerMetres > 0))
      return "splatSize, hillWidth and layerMetres must be above zero";
    return {};
  });
}

}  // namespace cy
