#pragma once
// Describes what the scene looks like this frame: every active MeshRenderer with a MeshFilter, every
// Terrain, the particles of every playing ParticleSystem and of the effects, the main camera, the
// scene's light and air, and the overlay widgets.
// Meshes, models, materials and pictures are uploaded once.
#include <string>

#include "platform/render/frame.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene/material_cache.hpp"
#include "platform/scene/mesh_cache.hpp"
#include "platform/scene/model_cache.hpp"
#include "platform/scene/terrain_cache.hpp"
#include "platform/scene/texture_cache.hpp"
#include "platform/ui/overlay_builder.hpp"
#include "platform/ui/picture_cache.hpp"

namespace cy {

class World;

class SceneFrameBuilder {
 public:
  SceneFrameBuilder(render::Renderer& renderer, std::string asset_dir);

  // Fills `out` for a target of `pixels` (the overlay is laid out for that size).
  void build(World& world, glm::ivec2 pixels, render::FrameDescription& out);
  // The skin the overlay is drawn in (plain until set).
  void set_look(ui::OverlayLook look) { look_ = look; }

  const MeshCache& meshes() const { return meshes_; }
  const MaterialCache& materials() const { return materials_; }

 private:
  void add_items(World& world, render::FrameDescription& out);
  void add_terrains(World& world, render::FrameDescription& out);
  void add_particles(World& world, render::FrameDescription& out);

  ui::PictureCache overlay_pictures_;
  ui::OverlayLook look_;
  TextureCache textures_;
  MaterialCache materials_;
  MeshCache meshes_;
  ModelCache models_;
  TerrainCache terrains_;
};

}  // namespace cy
