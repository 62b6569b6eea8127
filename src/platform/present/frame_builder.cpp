/*
 * Refills a frame description from the world on each build: camera, lighting, mesh items, then the
 * overlay. Meshes and materials are fetched through the builder's own members, which last from one
 * frame to the next.
 */
#include "platform/present/frame_builder.hpp"

#include "platform/core/world.hpp"
#include "platform/present/main_camera.hpp"
#include "platform/present/scene_lighting.hpp"
#include "platform/scene/render_components.hpp"
#include "platform/ui/overlay_builder.hpp"

namespace cy {

SceneFrameBuilder::SceneFrameBuilder(render::Renderer& renderer, std::string asset_dir)
    : overlay_pictures_(renderer, asset_dir),
      textures_(renderer, asset_dir),
      materials_(renderer, textures_),
      meshes_(renderer, std::move(asset_dir)) {}

void SceneFrameBuilder::add_items(World& world, render::FrameDescription& out) {
  for (MeshRenderer* r : world.find_components<MeshRenderer>()) {
    if (!r->enabled()) continue;
    const MeshFilter* filter = r->game_object().get_component<MeshFilter>();
    if (!filter) continue;
    const render::MeshId mesh = meshes_.get(filter->mesh);
    // A mesh without a usable id is left out, and its material is then not requested either.
    if (!mesh) continue;
    out.items.push_back({mesh, materials_.get(r->material), r->transform().world_matrix(), true, r->castShadows});
  }
  materials_.end_frame();
}

void SceneFrameBuilder::build(World& world, glm::ivec2 pixels, render::FrameDescription& out) {
  // add_items only appends, so without this the previous frame's items would be drawn again.
  out.items.clear();
  out.overlay.clear();
  out.camera = main_camera::view(world);
  apply_lighting(world.find_component<SceneLighting>(), out);
  add_items(world, out);
  ui::build_overlay(world, pixels, out.overlay, &overlay_pictures_);
}

}  // namespace cy
