#pragma once
// Terrains on the renderer: each one's ground mesh, splat map and material, built the first time it
// is drawn and again when one of its fields changes.
#include <cstdint>
#include <unordered_map>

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

 private:
  struct Entry {
    std::uint64_t key = 0;
    Drawn drawn;
    render::TextureId splat;
  };
  render::Renderer& renderer_;
  TextureCache& textures_;
  std::unordered_map<const Terrain*, Entry> entries_;
};

}  // namespace cy
