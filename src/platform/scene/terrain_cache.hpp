#pragma once
// Terrains on the renderer: the ground mesh, splat map and material of each look in use, built the
// first time a terrain with that look is drawn and freed after a frame that drew none (a destroyed
// terrain, a level left, a field changed).
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/render/renderer.hpp"
#include "platform/scene/terrain.hpp"
#include "platform/scene/texture_cache.hpp"

namespace cy {

// The terrain's ground as a mesh: a grid `spacing` apart with the site's edges and the shore
// among its lines, smooth normals, and texture coordinates running 0..1 across the splat map.
render::MeshData terrain_mesh(const Terrain& terrain);
// The splat map: red dirt, green gravel (and asphalt), blue sand, alpha concrete; grass the rest.
image::Image terrain_splat(const Terrain& terrain);

class TerrainCache {
 public:
  TerrainCache(render::Renderer& renderer, TextureCache& textures) : renderer_(renderer), textures_(textures) {}

  struct Drawn {
    render::MeshId mesh;
    render::MaterialId material;
  };
  Drawn get(const Terrain& terrain);
  // Ends a frame: looks not asked for since the last call free their mesh and splat map.
  void end_frame();
  size_t looks() const { return entries_.size(); }

 private:
  struct Entry {
    Drawn drawn;
    render::TextureId splat;
    bool used = true;
  };
  Entry build(const Terrain& terrain);

  render::Renderer& renderer_;
  TextureCache& textures_;
  // By the terrain's look (its shape, tint and layers), never by its address: a destroyed
  // terrain's address may come back as another terrain.
  std::unordered_map<std::uint64_t, Entry> entries_;
  std::vector<render::MaterialId> free_materials_;  // the renderer keeps materials: reused
};

}  // namespace cy
