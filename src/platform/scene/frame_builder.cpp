#include "platform/scene/frame_builder.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include "platform/core/world.hpp"
#include "platform/scene/main_camera.hpp"

#include "platform/scene/particle_system.hpp"
#include "platform/scene/render_components.hpp"
#include "platform/scene/scene_lighting.hpp"
#include "platform/ui/overlay_builder.hpp"

namespace cy {

SceneFrameBuilder::SceneFrameBuilder(render::Renderer& renderer, std::string asset_dir)
    : overlay_pictures_(renderer, asset_dir),
      textures_(renderer, asset_dir),
      materials_(renderer, textures_),
      meshes_(renderer, asset_dir),
      models_(renderer, std::move(asset_dir)) {}

void SceneFrameBuilder::add_items(World& world, render::FrameDescription& out) {
  for (MeshRenderer* r : world.find_components<MeshRenderer>()) {
    if (!r->enabled()) continue;
    const MeshFilter* filter = r->game_object().get_component<MeshFilter>();
    if (!filter) continue;
    if (filter->mesh.kind == MeshKind::model) {
      for (const ModelCache::Part& part : models_.parts(filter->mesh.model, r->material.color))
        out.items.push_back({part.mesh, part.material, r->transform().world_matrix(), true, r->castShadows});
      continue;
    }
    const render::MeshId mesh = meshes_.get(filter->mesh);
    if (!mesh) continue;
    out.items.push_back({mesh, materials_.get(r->material), r->transform().world_matrix(), true, r->castShadows});
  }
}

// Each live particle is a small cube in its stream's colour; identical cubes draw as one batch.
void SceneFrameBuilder::add_particles(World& world, render::FrameDescription& out) {
  for (ParticleSystem* p : world.find_components<ParticleSystem>()) {
    if (!p->enabled() || !(p->size > 0)) continue;
    const render::MeshId mesh = meshes_.get(Mesh{MeshKind::box, vec3(p->size)});
    Material look;
    look.color = p->color;
    const render::MaterialId material = materials_.get(look);
    for (const vec3& at : p->particle_positions())
      out.items.push_back({mesh, material, glm::translate(mat4(1.0f), at), true, false});
  }
}

void SceneFrameBuilder::build(World& world, glm::ivec2 pixels, render::FrameDescription& out) {
  out.items.clear();
  out.overlay.clear();
  out.camera = main_camera::view(world);
  apply_lighting(world.find_component<SceneLighting>(), out);
  add_items(world, out);
  add_particles(world, out);
  materials_.end_frame();
  ui::build_overlay(world, pixels, out.overlay, &overlay_pictures_);
}

}  // namespace cy
