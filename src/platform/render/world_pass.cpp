#include "platform/render/world_pass.hpp"

#include "platform/render/frustum.hpp"
#include "platform/render/render_context.hpp"
#include "platform/render/shader_sources.hpp"

#include <algorithm>
#include <optional>

namespace cy::render {
namespace {

constexpr unsigned colour_texture_unit = 0;
constexpr unsigned shadow_texture_unit = 1;

}  // namespace

WorldPass::WorldPass(const std::string& shader_header, int shadow_map_size)
    : lit_("lit", shader_header, shaders::lit_vertex, shaders::lit_fragment),
      shadow_("shadow", shader_header, shaders::shadow_vertex, shaders::shadow_fragment),
      sky_("sky", shader_header, shaders::sky_vertex, shaders::sky_fragment),
      shadow_map_(shadow_map_size),
      instances_(gl_create(glGenBuffers)),
      empty_vertex_array_(gl_create(glGenVertexArrays)) {
  lit_.use();
  set_uniform(lit_.uniform("u_texture"), static_cast<int>(colour_texture_unit));
  set_uniform(lit_.uniform("u_shadow_map"), static_cast<int>(shadow_texture_unit));
}

void WorldPass::collect(const FrameDescription& frame, glm::ivec2 size, const RenderResources& resources,
                        FrameStats& stats) {
  opaque_.clear();
  transparent_.clear();
  casters_.clear();
  const glm::vec2 screen(size);
  const Frustum view(projection_matrix(frame.camera, screen) * view_matrix(frame.camera));
  const bool shadows = frame.sun.shadows && frame.sun.shadow_strength > 0.0f;
  std::optional<Frustum> sun_view;
  if (shadows) {
    sun_view_projection_ =
        sun_view_projection(frame.camera, screen, frame.sun.direction, frame.sun.shadow_distance, shadow_map_.size());
    shadow_texel_metres_ = sun_texel_size(frame.camera, screen, frame.sun.shadow_distance, shadow_map_.size());
    sun_view.emplace(sun_view_projection_);
  }

  for (const DrawItem& item : frame.items) {
    if (!item.enabled) continue;
    const GpuMesh& mesh = resources.meshes.get(item.mesh);
    const bool transparent = resources.materials.get(item.material).blend == BlendMode::transparent;
    const BoundingSphere sphere = transform_sphere(mesh.bounds(), item.transform);
    if (sun_view && item.casts_shadow && !transparent && sun_view->intersects(sphere))
      casters_.push_back({&item, 0.0f});
    if (!view.intersects(sphere)) {
      ++stats.objects_culled;
      continue;
    }
    ++stats.objects_drawn;
    stats.triangles += mesh.triangle_count();
    if (transparent) transparent_.push_back({&item, glm::distance(sphere.centre, frame.camera.position)});
    else opaque_.push_back({&item, 0.0f});
  }

  auto by_state = [](const Queued& a, const Queued& b) {
    return std::pair(a.item->material.value, a.item->mesh.value) <
           std::pair(b.item->material.value, b.item->mesh.value);
  };
  std::sort(opaque_.begin(), opaque_.end(), by_state);
  std::sort(casters_.begin(), casters_.end(),
            [](const Queued& a, const Queued& b) { return a.item->mesh.value < b.item->mesh.value; });
  std::stable_sort(transparent_.begin(), transparent_.end(),
                   [](const Queued& a, const Queued& b) { return a.distance > b.distance; });

  matrices_.clear();
  shadow_batches_.clear();
  opaque_batches_.clear();
  transparent_batches_.clear();
  add_batches(casters_, false, shadow_batches_);
  add_batches(opaque_, true, opaque_batches_);
  add_batches(transparent_, true, transparent_batches_);
  glBindBuffer(GL_ARRAY_BUFFER, instances_.id());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(matrices_.size() * sizeof(glm::mat4)), matrices_.data(),
               GL_STREAM_DRAW);
  shadows_drawn_ = shadows;
}

void WorldPass::add_batches(const std::vector<Queued>& queue, bool by_material, std::vector<Batch>& batches) {
  for (const Queued& queued : queue) {
    const DrawItem& item = *queued.item;
    const bool joins = !batches.empty() && batches.back().mesh == item.mesh &&
                       (!by_material || batches.back().material == item.material) &&
                       batches.back().first + static_cast<std::size_t>(batches.back().count) == matrices_.size();
    if (joins) ++batches.back().count;
    else batches.push_back({item.mesh, item.material, matrices_.size(), 1});
    matrices_.push_back(item.transform);
  }
}

void WorldPass::draw(const FrameDescription& frame, glm::ivec2 size, const RenderContext& context,
                     const RenderResources& resources, FrameStats& stats) {
  collect(frame, size, resources, stats);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // our triangles turn clockwise seen from outside (left-handed world)
  glDisable(GL_BLEND);
  if (shadows_drawn_) draw_shadows(resources, stats);

  context.bind_target();
  glViewport(0, 0, size.x, size.y);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(frame.sky.horizon.x, frame.sky.horizon.y, frame.sky.horizon.z, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);  // the frame stays opaque, whatever is blended into it
  const glm::mat4 view_projection = projection_matrix(frame.camera, glm::vec2(size)) * view_matrix(frame.camera);
  draw_sky(frame, view_projection, stats);
  draw_lit(frame, view_projection, resources, stats);
}

void WorldPass::draw_shadows(const RenderResources& resources, FrameStats& stats) {
  shadow_map_.begin();
  shadow_.use();
  set_uniform(shadow_.uniform("u_sun_view_projection"), sun_view_projection_);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  for (const Batch& batch : shadow_batches_) {
    resources.meshes.get(batch.mesh).draw_instances(instances_.id(), batch.first * sizeof(glm::mat4), batch.count);
    ++stats.shadow_draw_calls;
    ++stats.draw_calls;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void WorldPass::draw_sky(const FrameDescription& frame, const glm::mat4& view_projection, FrameStats& stats) {
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  sky_.use();
  set_uniform(sky_.uniform("u_inverse_view_projection"), glm::inverse(view_projection));
  set_uniform(sky_.uniform("u_camera_position"), frame.camera.position);
  set_uniform(sky_.uniform("u_zenith"), frame.sky.zenith);
  set_uniform(sky_.uniform("u_horizon"), frame.sky.horizon);
  set_uniform(sky_.uniform("u_ground"), frame.sky.ground);
  glBindVertexArray(empty_vertex_array_.id());
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats.draw_calls;
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
}

void WorldPass::draw_lit(const FrameDescription& frame, const glm::mat4& view_projection,
                         const RenderResources& resources, FrameStats& stats) {
  lit_.use();
  set_uniform(lit_.uniform("u_view_projection"), view_projection);
  set_uniform(lit_.uniform("u_sun_view_projection"), sun_view_projection_);
  set_uniform(lit_.uniform("u_shadow_normal_offset"), shadow_texel_metres_ * 1.5f);
  set_uniform(lit_.uniform("u_shadows"), shadows_drawn_ ? 1 : 0);
  set_uniform(lit_.uniform("u_shadow_strength"), glm::clamp(frame.sun.shadow_strength, 0.0f, 1.0f));
  set_uniform(lit_.uniform("u_shadow_texel"), glm::vec2(1.0f / static_cast<float>(shadow_map_.size())));
  set_uniform(lit_.uniform("u_to_sun"), -glm::normalize(frame.sun.direction));
  set_uniform(lit_.uniform("u_sun_colour"), frame.sun.colour);
  set_uniform(lit_.uniform("u_ambient_sky"), frame.ambient.sky);
  set_uniform(lit_.uniform("u_ambient_ground"), frame.ambient.ground);
  set_uniform(lit_.uniform("u_camera_position"), frame.camera.position);
  set_uniform(lit_.uniform("u_fog"), frame.fog.enabled ? 1 : 0);
  set_uniform(lit_.uniform("u_fog_colour"), frame.fog.colour);
  set_uniform(lit_.uniform("u_fog_range"), glm::vec2(frame.fog.start, frame.fog.end));
  shadow_map_.bind_texture(shadow_texture_unit);

  draw_batches(opaque_batches_, resources, stats);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  draw_batches(transparent_batches_, resources, stats);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void WorldPass::draw_batches(const std::vector<Batch>& batches, const RenderResources& resources, FrameStats& stats) {
  const GLint colour = lit_.uniform("u_colour");
  const GLint texture_transform = lit_.uniform("u_texture_transform");
  MaterialId bound;
  for (const Batch& batch : batches) {
    if (!(batch.material == bound)) {
      const Material& material = resources.materials.get(batch.material);
      set_uniform(colour, material.colour);
      set_uniform(texture_transform, glm::vec4(material.main_texture.scale, material.main_texture.offset));
      resources.texture_or_white(material.main_texture.texture).bind(colour_texture_unit);
      bound = batch.material;
    }
    resources.meshes.get(batch.mesh).draw_instances(instances_.id(), batch.first * sizeof(glm::mat4), batch.count);
    ++stats.draw_calls;
  }
}

}  // namespace cy::render
