/*
 * Turns terrains into what the renderer draws: a mesh and a splat map sampled from height_at and
 * mix_at, with a material that ties in the layer textures. Each look is kept under a hash of its
 * fields, so equal terrains share an entry and a changed field leads to a new one. Call get for
 * each terrain drawn in a frame and end_frame after them, because an entry not asked for in
 * between is freed.
 */
#include "platform/scene/terrain_cache.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace cy {
namespace {

// Grid lines from -half to +half every `spacing`, with the given extra lines among them.
std::vector<float> grid_lines(float half, float spacing, std::initializer_list<float> extra) {
  std::vector<float> lines;
  for (float at = -half; at < half; at += spacing) lines.push_back(at);
  lines.push_back(half);
  for (float e : extra)
    if (e > -half && e < half) lines.push_back(e);
  std::sort(lines.begin(), lines.end());
  lines.erase(std::unique(lines.begin(), lines.end(), [](float a, float b) { return std::abs(a - b) < 0.25f; }),
              lines.end());
  return lines;
}

// The shape plus what the material shows: terrains that would draw alike share one entry.
std::uint64_t look_key(const Terrain& t) {
  std::uint64_t h = t.shape_key();
  auto add = [&h](std::size_t v) { h = (h ^ v) * 1099511628211ull; };
  for (int i = 0; i < 4; ++i) add(std::hash<float>()(t.tint[i]));
  for (const Picture& layer : t.layers) add(std::hash<std::string>()(layer.path));
  return h;
}

}  // namespace

render::MeshData terrain_mesh(const Terrain& t) {
  const float half = t.size * 0.5f;
  const vec2 site = t.siteSize * 0.5f;
  const std::vector<float> xs = grid_lines(half, t.spacing, {-site.x, site.x});
  // The ground is still at land height on shoreZ itself, so the second line half a metre on
  // confines the drop to a narrow strip instead of a whole grid step.
  const std::vector<float> zs = grid_lines(half, t.spacing, {-site.y, site.y, t.shoreZ, t.shoreZ + 0.5f});
  render::MeshData mesh;
  mesh.vertices.reserve(xs.size() * zs.size());
  const float e = 1.0f;  // metres either side for the slope
  for (float z : zs)
    for (float x : xs) {
      const float h = t.height_at({x, z});
      // Differences across 2 m, so (-dx, 2, -dz) is the upward normal: a rise of 1 over those 2 m
      // along x gives (-1, 2, 0) before normalising.
      const float dx = t.height_at({x + e, z}) - t.height_at({x - e, z});
      const float dz = t.height_at({x, z + e}) - t.height_at({x, z - e});
      // The sea's cliff at the shore would tilt the points beside it: they keep the flat normal.
      const vec3 normal = std::abs(dx) + std::abs(dz) > 2 * e ? vec3(0, 1, 0) : glm::normalize(vec3(-dx, 2 * e, -dz));
      const vec2 uv = (vec2(x, z) + t.splatSize * 0.5f) / t.splatSize;
      mesh.vertices.push_back({{x, h, z}, normal, uv});
    }
  const auto columns = static_cast<std::uint32_t>(xs.size());
  for (std::uint32_t row = 0; row + 1 < zs.size(); ++row)
    for (std::uint32_t column = 0; column + 1 < columns; ++column) {
      const std::uint32_t a = row * columns + column;  // (x, z)
      const std::uint32_t b = a + columns;             // (x, z + 1)
      // Both triangles wind so that their face points up (+y). The vertex numbers rely on the
      // loops above storing a whole row of x before the next z.
      mesh.indices.insert(mesh.indices.end(), {a, b, b + 1, a, b + 1, a + 1});
    }
  return mesh;
}

image::Image terrain_splat(const Terrain& t) {
  const int n = t.splatPixels;
  image::Image splat(n, n);
  auto byte = [](float w) { return static_cast<std::uint8_t>(std::lround(std::clamp(w, 0.0f, 1.0f) * 255.0f)); };
  // Pixel centres are sampled: with 512 pixels over 512 m, x = 0 lies at -255.5 and y = 0 at z =
  // +255.5.
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // Row 0 is the top of the picture: the far end of v (+z).
      const vec2 local =
          (vec2(static_cast<float>(x) + 0.5f, static_cast<float>(n - y) - 0.5f) / static_cast<float>(n) - 0.5f) *
          t.splatSize;
      // mix_at returns by value; binding a reference to its member keeps the whole temporary alive
      // for this pass.
      const auto& w = t.mix_at(local).weights;
      auto at = [&w](Surface s) { return w[static_cast<size_t>(s)]; };
      splat.set_pixel(x, y,
                      {byte(at(Surface::dirt)), byte(at(Surface::gravel) + at(Surface::asphalt)),
                       byte(at(Surface::sand)), byte(at(Surface::concrete))});
    }
  return splat;
}

TerrainCache::Drawn TerrainCache::get(const Terrain& terrain) {
  const std::uint64_t key = look_key(terrain);
  auto found = entries_.find(key);
  if (found == entries_.end()) found = entries_.emplace(key, build(terrain)).first;
  found->second.used = true;
  return found->second.drawn;
}

TerrainCache::Entry TerrainCache::build(const Terrain& terrain) {
  Entry entry;
  entry.splat = renderer_.add_texture(terrain_splat(terrain), render::TextureOptions{false, true, true, false});
  render::Material material;
  material.shading = render::Shading::terrain;
  material.colour = terrain.tint;
  material.roughness = 0.95f;
  material.main_texture.texture = entry.splat;
  material.layer_metres = terrain.layerMetres;
  for (size_t i = 0; i < material.layers.size() && i < terrain.layers.size(); ++i)
    material.layers[i] = textures_.get(terrain.layers[i], TextureCache::colours);
  if (free_materials_.empty()) {
    entry.drawn.material = renderer_.add_material(material);
  } else {
    entry.drawn.material = free_materials_.back();
    free_materials_.pop_back();
    // Overwrites the whole material, so nothing of the freed look stays behind under the reused
    // id.
    renderer_.material(entry.drawn.material) = material;
  }
  entry.drawn.mesh = renderer_.add_mesh(terrain_mesh(terrain));
  return entry;
}

void TerrainCache::end_frame() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    Entry& entry = it->second;
    // A look drawn in this frame only loses its mark; the next end_frame without a new get frees
    // it. The layer textures stay loaded, as they belong to TextureCache.
    if (entry.used) {
      entry.used = false;
      ++it;
      continue;
    }
    renderer_.remove_mesh(entry.drawn.mesh);
    renderer_.remove_texture(entry.splat);
    free_materials_.push_back(entry.drawn.material);
    it = entries_.erase(it);
  }
}

}  // namespace cy
