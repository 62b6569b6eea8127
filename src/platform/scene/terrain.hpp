#pragma once
// The ground as far as the eye sees: flat over the site, gentle hills rising beyond it, the sea
// bed below the water on the sea side, textured by a splat map of five layers (grass, dirt,
// gravel, sand, concrete) with asphalt patches for the roads drawn on top of it. The mesh is for
// the eye only: the site keeps its own ground collider (the hills lie beyond where anyone drives).
//
// `surface_at` answers which layer lies under a point (the wheels choose dust and sound by it).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/asset.hpp"
#include "platform/core/component.hpp"

namespace cy {

class World;

enum class Surface { grass, dirt, gravel, sand, concrete, asphalt };
inline constexpr int surface_count = 6;
const char* surface_name(Surface surface);

// A rectangle of one surface on the terrain (local x and z, metres), its edge blending over `blend` metres.
struct TerrainPatch {
  Surface surface = Surface::dirt;
  vec2 min{0};
  vec2 max{0};
  float blend = 2;
};

// How much of each surface lies at a point (sums to 1), and the strongest.
struct SurfaceMix {
  std::array<float, surface_count> weights{};  // by Surface
  Surface strongest() const;
};

class Terrain : public Component {
 public:
  vec2 siteSize{400, 320};  // the flat part, centred on the object
  float size = 3000;        // the whole ground, a square centred on the object
  float spacing = 25;       // metres between the mesh's points beyond the site
  float hillHeight = 45;    // the highest hills, metres
  float hillWidth = 350;    // typical distance between hill tops
  float hillStart = 60;     // metres beyond the site before the hills start rising
  bool sea = false;         // beyond `shoreZ` the ground sinks to the sea bed
  float shoreZ = 80;        // local z of the shore (the quay's edge)
  float seaDepth = 8;
  float variation = 0.25f;  // how much dirt shows through the grass at random
  std::vector<TerrainPatch> patches;
  float splatSize = 512;  // metres covered by the splat map (the rest is grass with variation)
  int splatPixels = 512;
  float layerMetres = 4;  // each layer's texture repeats this often
  // The five drawn layers' textures: grass, dirt, gravel, sand, concrete (asphalt patches show
  // gravel at their blended edges: the road's shoulder).
  std::vector<Picture> layers{Picture{"textures/grass.png"}, Picture{"textures/dirt.png"},
                              Picture{"textures/gravel.png"}, Picture{"textures/sand.png"},
                              Picture{"textures/concrete.png"}};
  vec4 tint{1, 1, 1, 1};

  // Height of the ground at a local (x, z), metres above the object.
  float height_at(vec2 local) const;
  // The surfaces at a local (x, z).
  SurfaceMix mix_at(vec2 local) const;
  // A change to any field shown by height_at or mix_at (the render system rebuilds its mesh).
  std::uint64_t shape_key() const;
};

// The surfaces of the first active terrain under a world point (grass where there is none).
SurfaceMix surface_at(const World& world, vec3 point);
// The world height of the first active terrain's ground under a world point, or `otherwise`
// where there is none.
float ground_height_at(const World& world, vec3 point, float otherwise);

}  // namespace cy
