/*
 * Translates the current state of a world into the lists the renderer draws from. build empties
 * the reused description, sets time, camera and lighting, gathers meshes, terrain and particles,
 * and adds the overlay last. The caches turn scene values into renderer ids along the way. The
 * camera has to be set before the meshes are gathered, because model parts are requested by their
 * distance from it.
 */
#include "platform/scene/frame_builder.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include "platform/core/world.hpp"
#include "platform/scene/main_camera.hpp"

#include "platform/scene/effects.hpp"
#include "platform/scene/particle_system.hpp"
#include "platform/scene/render_components.hpp"
#include "platform/scene/scene_lighting.hpp"
#include "platform/ui/overlay_builder.hpp"

namespace cy {

// Members initialize in the order the header declares them, not the order written here. textures_
// must stay ahead of materials_ and terrains_, which are handed a reference to it, and models_
// must stay the last user of asset_dir because it moves the string away.
SceneFrameBuilder::SceneFrameBuilder(render::Renderer& renderer, std::string asset_dir)
    : overlay_pictures_(renderer, asset_dir),
      textures_(renderer, asset_dir),
      materials_(renderer, textures_),
      meshes_(renderer, asset_dir),
      models_(renderer, std::move(asset_dir)),
      terrains_(renderer, textures_) {}

void SceneFrameBuilder::add_items(World& world, render::FrameDescription& out) {
  for (MeshRenderer* r : world.find_components<MeshRenderer>()) {
    if (!r->enabled()) continue;
    const MeshFilter* filter = r->game_object().get_component<MeshFilter>();
    if (!filter) continue;
    if (filter->mesh.kind == MeshKind::model) {
      const mat4 placed = r->transform().world_matrix();
      // Measured to the object's origin, the translation column of its matrix, not to its nearest
      // surface.
      const float distance = glm::distance(vec3(placed[3]), out.camera.position);
      for (const ModelCache::Part& part : models_.parts(filter->mesh.model, r->material.color, distance))
        out.items.push_back({part.mesh, part.material, placed, true, r->castShadows});
      continue;
    }
    const render::MeshId mesh = meshes_.get(filter->mesh);
    // A mesh without a valid id is left out of the frame.
    if (!mesh) continue;
    out.items.push_back({mesh, materials_.get(r->material), r->transform().world_matrix(), true, r->castShadows});
  }
}

// The ground is drawn by the terrain but casts no shadow (nothing lies below it).
void SceneFrameBuilder::add_terrains(World& world, render::FrameDescription& out) {
  for (Terrain* t : world.find_components<Terrain>()) {
    if (!t->enabled()) continue;
    const TerrainCache::Drawn drawn = terrains_.get(*t);
    out.items.push_back({drawn.mesh, drawn.material, t->transform().world_matrix(), true, false});
  }
}

// Each live particle is a soft sprite in its stream's colour; all of them draw in one call.
void SceneFrameBuilder::add_particles(World& world, render::FrameDescription& out) {
  for (ParticleSystem* p : world.find_components<ParticleSystem>()) {
    // Written as a negation so that a NaN size is skipped along with zero and negative ones.
    if (!p->enabled() || !(p->size > 0)) continue;
    for (const vec3& at : p->particle_positions()) out.sprites.push_back({at, p->size * 1.6f, p->color});
  }
  for (const effects::LiveParticle& p : effects::live_particles(world))
    out.sprites.push_back({p.position, p.size, p.colour});
}

void SceneFrameBuilder::build(World& world, glm::ivec2 pixels, render::FrameDescription& out) {
  // The caller's description may still hold the last frame, and the steps below only append.
  out.items.clear();
  out.sprites.clear();
  out.overlay.clear();
  out.time = static_cast<float>(world.time().time);
  out.camera = main_camera::view(world);
  const SceneLighting* lighting = world.find_component<SceneLighting>();
  apply_lighting(lighting, out);
  // Built once, so that a scene without SceneLighting still has a clouds picture to ask for.
  static const SceneLighting default_lighting;
  out.sky.clouds = textures_.get((lighting ? lighting : &default_lighting)->clouds, TextureCache::data);
  add_items(world, out);
  add_terrains(world, out);
  add_particles(world, out);
  // Must come after the add_ calls: whatever they did not request this frame gives up its material
  // slot here.
  materials_.end_frame();
  terrains_.end_frame();
  ui::build_overlay(world, pixels, out.overlay, &overlay_pictures_, look_);
}

}  // namespace cy
