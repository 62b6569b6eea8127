/*
 * Draws the world of one frame: shadows, sky, opaque meshes, water, blended meshes, then sprites.
 * draw() first lets collect() cull and sort the items into queues, plan the shadows and pack the
 * instances of all queues into one buffer. The later steps draw batches, which are ranges of that
 * buffer, and so depend on collect() having run for the same frame. draw() sets the depth, culling
 * and blending state once; each step that changes it puts it back for the next.
 */
#include "platform/render/world_pass.hpp"

#include "platform/render/colour_space.hpp"
#include "platform/render/frustum.hpp"
#include "platform/render/post_shaders.hpp"
#include "platform/render/render_context.hpp"
#include "platform/render/render_error.hpp"
#include "platform/render/shader_sources.hpp"
#include "platform/render/water_shaders.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

namespace cy::render {
namespace {

// The sky's clouds share unit 0 with the lit main texture, so each step binds its own texture
// there before drawing.
constexpr unsigned colour_texture_unit = 0;
constexpr unsigned shadow_texture_unit = 1;
constexpr unsigned normal_texture_unit = 2;
constexpr unsigned first_layer_unit = 3;  // terrain layers: 3..7
constexpr unsigned scene_depth_unit = 8;  // water: the depth drawn before it
constexpr float foam_width_metres = 1.2f;

// The sprites' per-instance data: centre and size, then colour.
constexpr unsigned sprite_centre_attribute = 0;
constexpr unsigned sprite_colour_attribute = 1;

std::string lighting_stage(const std::string& defines, const char* source) {
  // The defines come first so that the common lighting code sees them as well as the stage itself.
  return defines + shaders::lighting_common + source;
}

ShaderProgram lit_variant(const char* name, const std::string& header, int shadow_taps, const std::string& defines) {
  if (shadow_taps != 1 && shadow_taps != 4)
    throw RenderError("renderer: " + std::to_string(shadow_taps) + " shadow taps (1 or 4 a pixel)");
  // The count is compiled into the stage, which is why set_shadow_taps has to build the programs
  // again.
  const std::string taps = "#define SHADOW_TAPS " + std::to_string(shadow_taps) + "\n";
  return ShaderProgram(name, header, shaders::lit_vertex,
                       lighting_stage(taps + defines, shaders::lit_fragment).c_str());
}

// GLSL wants a function declared before its use: foam_cover calls view_depth, so that goes first.
std::string water_defines() { return std::string("#define WATER 1\n") + shaders::view_depth + shaders::water_foam; }

// The lit program of a shading (by Shading's order).
ShaderProgram lit_for(int shading, const std::string& header, int shadow_taps) {
  // The constructor and set_shadow_taps store the result at index `shading` of lit_, so the values
  // of Shading serve as indices there. A value that is neither water nor terrain gets the plain
  // variant.
  if (shading == static_cast<int>(Shading::water)) return lit_variant("water", header, shadow_taps, water_defines());
  if (shading == static_cast<int>(Shading::terrain))
    return lit_variant("terrain", header, shadow_taps, "#define TERRAIN 1\n");
  return lit_variant("lit", header, shadow_taps, "");
}

// With a buffer bound to GL_ARRAY_BUFFER, glVertexAttribPointer reads its pointer argument as a
// byte offset into that buffer.
const void* byte_offset_pointer(std::size_t offset) {
  return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(offset));
}

glm::vec4 transform_of(const TextureSlot& slot) { return glm::vec4(slot.scale, slot.offset); }

}  // namespace

WorldPass::WorldPass(const std::string& shader_header, int shadow_map_size, int shadow_taps)
    : shader_header_(shader_header),
      shadow_taps_(shadow_taps),
      lit_{lit_for(0, shader_header, shadow_taps), lit_for(1, shader_header, shadow_taps),
           lit_for(2, shader_header, shadow_taps)},
      shadow_("shadow", shader_header, shaders::shadow_vertex, shaders::shadow_fragment),
      sky_("sky", shader_header, shaders::sky_vertex, lighting_stage("", shaders::sky_fragment).c_str()),
      shadow_map_(shadow_map_size),
      instances_(gl_create(glGenBuffers)),
      empty_vertex_array_(gl_create(glGenVertexArrays)),
      sprite_("sprite", shader_header, shaders::sprite_vertex, lighting_stage("", shaders::sprite_fragment).c_str()),
      sprite_instances_(gl_create(glGenBuffers)),
      sprite_vertex_array_(gl_create(glGenVertexArrays)) {
  bind_lit_samplers();
  sky_.use();
  set_uniform(sky_.uniform("u_clouds"), static_cast<int>(colour_texture_unit));

  // The vertex array records the buffer bound at each glVertexAttribPointer call. draw_sprites can
  // therefore refill the same buffer and only bind the vertex array, with no attributes to set
  // again.
  glBindVertexArray(sprite_vertex_array_.id());
  glBindBuffer(GL_ARRAY_BUFFER, sprite_instances_.id());
  const auto stride = static_cast<GLsizei>(sizeof(Sprite));
  glEnableVertexAttribArray(sprite_centre_attribute);
  // Four floats are read from `position` on, so the sprite's size has to follow it directly in
  // Sprite.
  glVertexAttribPointer(sprite_centre_attribute, 4, GL_FLOAT, GL_FALSE, stride,
                        byte_offset_pointer(offsetof(Sprite, position)));
  // A divisor of 1 moves on once per instance, so the six vertices of a sprite share its data.
  glVertexAttribDivisor(sprite_centre_attribute, 1);
  glEnableVertexAttribArray(sprite_colour_attribute);
  glVertexAttribPointer(sprite_colour_attribute, 4, GL_FLOAT, GL_FALSE, stride,
                        byte_offset_pointer(offsetof(Sprite, colour)));
  glVertexAttribDivisor(sprite_colour_attribute, 1);
  glBindVertexArray(0);
}

void WorldPass::collect(const FrameDescription& frame, glm::ivec2 size, const RenderResources& resources,
                        FrameStats& stats) {
  opaque_.clear();
  transparent_.clear();
  on_top_.clear();
  casters_.clear();
  resting_casters_.clear();
  moving_casters_.clear();
  const glm::vec2 screen(size);
  const Frustum view(projection_matrix(frame.camera, screen) * view_matrix(frame.camera));
  // A strength of zero would draw a map without visible effect, so it counts as no shadows.
  const bool shadows = frame.sun.shadows && frame.sun.shadow_strength > 0.0f;
  std::optional<Frustum> sun_view;
  // Without shadows the sun's matrix and texel size keep their old values; draw_lit then tells the
  // shaders through u_shadows not to use them.
  if (shadows) {
    sun_view_projection_ =
        sun_view_projection(frame.camera, screen, frame.sun.direction, frame.sun.shadow_distance, shadow_map_.size());
    shadow_texel_metres_ = sun_texel_size(frame.camera, screen, frame.sun.shadow_distance, shadow_map_.size());
    sun_view.emplace(sun_view_projection_);
  }

  for (const DrawItem& item : frame.items) {
    if (!item.enabled) continue;
    const GpuMesh& mesh = resources.meshes.get(item.mesh);
    const BlendMode blend = resources.materials.get(item.material).blend;
    const bool transparent = blend != BlendMode::opaque;
    const BoundingSphere sphere = transform_sphere(mesh.bounds(), item.transform);
    // Tested before the camera's culling, because an object outside the picture can still throw
    // its shadow into it. Blended items cast none. The distance is 0 since casters are not sorted
    // by it.
    if (sun_view && item.casts_shadow && !transparent && sun_view->intersects(sphere))
      casters_.push_back({&item, 0.0f});
    if (!view.intersects(sphere)) {
      ++stats.objects_culled;
      continue;
    }
    ++stats.objects_drawn;
    stats.triangles += mesh.triangle_count();
    const float distance = glm::distance(sphere.centre, frame.camera.position);
    // `transparent` is true for on_top items too, so they have to be picked out first.
    if (blend == BlendMode::on_top) on_top_.push_back({&item, distance});
    else if (transparent) transparent_.push_back({&item, distance});
    else opaque_.push_back({&item, distance});
  }

  // Orders by what is costly to change. false sorts before true, so all water comes last, where
  // draw_lit splits the queue. Equal materials and meshes then stand side by side, which is what
  // add_batches needs to join them; distance decides only among those.
  auto by_state = [&resources](const Queued& a, const Queued& b) {
    const auto key = [&resources](const DrawItem& item) {
      const Shading shading = resources.materials.get(item.material).shading;
      return std::tuple(shading == Shading::water, shading, item.material.value, item.mesh.value);
    };
    // Each instanced call draws its nearest instances first, so that the depth test spares the
    // shading of what they hide.
    return std::tuple(key(*a.item), a.distance) < std::tuple(key(*b.item), b.distance);
  };
  std::sort(opaque_.begin(), opaque_.end(), by_state);
  // The shadow pass uses no materials, so the mesh alone groups the casters. Their order within a
  // mesh does not matter: the shadow cache's digest is the same for any order.
  std::sort(casters_.begin(), casters_.end(),
            [](const Queued& a, const Queued& b) { return a.item->mesh.value < b.item->mesh.value; });
  const auto far_first = [](const Queued& a, const Queued& b) { return a.distance > b.distance; };
  // Blending needs what lies behind to be drawn first. The stable sort keeps the frame's own order
  // at equal distances, so such items do not swap from frame to frame.
  std::stable_sort(transparent_.begin(), transparent_.end(), far_first);
  std::stable_sort(on_top_.begin(), on_top_.end(), far_first);

  // Comes after the sort, so that the resting and moving lists inherit the order by mesh, and
  // before the batches are built from them.
  if (shadows) plan_shadows();
  // Batches index into the instance data, so it is emptied together with all of them.
  instance_data_.clear();
  resting_batches_.clear();
  moving_batches_.clear();
  opaque_batches_.clear();
  transparent_batches_.clear();
  on_top_batches_.clear();
  // The five queues follow one another in the instance data: after 3 resting and 2 moving casters
  // the first opaque batch starts at 5.
  add_batches(resting_casters_, false, resting_batches_);
  add_batches(moving_casters_, false, moving_batches_);
  add_batches(opaque_, true, opaque_batches_);
  add_batches(transparent_, true, transparent_batches_);
  add_batches(on_top_, true, on_top_batches_);
  // One upload serves every draw of the frame, the shadow pass included, so no instance may be
  // added after this.
  glBindBuffer(GL_ARRAY_BUFFER, instances_.id());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instance_data_.size() * sizeof(Instance)),
               instance_data_.data(), GL_STREAM_DRAW);
  shadows_drawn_ = shadows;
}

void WorldPass::plan_shadows() {
  // Without the cache all casters count as moving and are drawn into the frame's map. The cache is
  // not asked, so it learns nothing of these frames.
  if (!keep_resting_shadows_) {
    shadow_use_ = ShadowCache::Use::fresh;
    moving_casters_ = casters_;
    return;
  }
  caster_keys_.clear();
  // One key per caster in the order of casters_, so that plan.resting[i] speaks of casters_[i]
  // below.
  for (const Queued& caster : casters_) caster_keys_.push_back(caster_key(caster.item->mesh, caster.item->transform));
  const ShadowCache::Plan plan = shadow_cache_.next(sun_view_projection_, caster_keys_);
  // A fresh plan marks none as resting, so all casters then end up in moving_casters_.
  shadow_use_ = plan.use;
  for (std::size_t i = 0; i < casters_.size(); ++i)
    (plan.resting[i] ? resting_casters_ : moving_casters_).push_back(casters_[i]);
}

// Joins neighbours only, which leaves the order of the queue as it is; the blended queues rely on
// that. With 5 instances already packed, a queue of meshes A, A, B gives a batch of 2 from 5 and a
// batch of 1 from 7. When `by_material` is false a batch carries the material of its first item,
// which draw_casters does not read.
void WorldPass::add_batches(const std::vector<Queued>& queue, bool by_material, std::vector<Batch>& batches) {
  for (const Queued& queued : queue) {
    const DrawItem& item = *queued.item;
    const bool joins = !batches.empty() && batches.back().mesh == item.mesh &&
                       (!by_material || batches.back().material == item.material) &&
                       batches.back().first + static_cast<std::size_t>(batches.back().count) == instance_data_.size();
    if (joins) ++batches.back().count;
    else batches.push_back({item.mesh, item.material, instance_data_.size(), 1});
    instance_data_.push_back(make_instance(item.transform));
  }
}

// Sampler units are stored in each program and start at 0, so programs need this once after they
// are built. It leaves the last of them in use.
void WorldPass::bind_lit_samplers() const {
  for (const ShaderProgram& lit : lit_) {
    lit.use();
    set_uniform(lit.uniform("u_texture"), static_cast<int>(colour_texture_unit));
    set_uniform(lit.uniform("u_shadow_map"), static_cast<int>(shadow_texture_unit));
    set_uniform(lit.uniform("u_normal_map"), static_cast<int>(normal_texture_unit));
    set_uniform(lit.uniform("u_scene_depth"), static_cast<int>(scene_depth_unit));
    for (int layer = 0; layer < terrain_layer_count; ++layer)
      set_uniform(lit.uniform(("u_layer" + std::to_string(layer)).c_str()), static_cast<int>(first_layer_unit) + layer);
  }
}

void WorldPass::set_shadow_taps(int taps) {
  if (taps == shadow_taps_) return;
  // A count that is not allowed throws from the first lit_for, before any program has been
  // replaced.
  for (int shading = 0; shading < 3; ++shading) lit_[shading] = lit_for(shading, shader_header_, taps);
  shadow_taps_ = taps;
  // The new programs have no sampler units yet.
  bind_lit_samplers();
}

void WorldPass::set_shadow_map_size(int size) {
  if (size == shadow_map_.size()) return;
  // The new map is built before the old one goes, so a size out of range throws and leaves the old
  // map in place.
  shadow_map_ = ShadowMap(size);
  // begin_over demands maps of one size, so the kept map goes too and draw_shadows makes another
  // when it needs one. Call this between frames: sampled_shadow_map_ may point at the kept map
  // until the next draw() sets it.
  kept_shadow_map_.reset();
  shadow_cache_.forget();
}

void WorldPass::set_keep_resting_shadows(bool keep) {
  keep_resting_shadows_ = keep;
  if (keep) return;
  // Frees the kept map's texture. forget() makes the cache ask for a redraw once keeping is
  // switched on again and casters rest.
  kept_shadow_map_.reset();
  shadow_cache_.forget();
}

void WorldPass::draw(const FrameDescription& frame, glm::ivec2 size, const RenderContext& context,
                     const SceneTarget* scene, const RenderResources& resources, FrameStats& stats) {
  collect(frame, size, resources, stats);
  // Set before the shadows, since clearing and filling their map needs depth writes.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // our triangles turn clockwise seen from outside (left-handed world)
  glDisable(GL_BLEND);
  // The default for the frame; draw_shadows points it at the kept map when nothing moves.
  sampled_shadow_map_ = &shadow_map_;
  if (shadows_drawn_) draw_shadows(resources, stats);

  // The shadow pass leaves its own frame buffer and viewport bound, so the target is set only now.
  if (scene) {
    scene->bind();
  } else {
    context.bind_target();
    glViewport(0, 0, size.x, size.y);
  }
  // draw() ends with alpha writes off, and a clear obeys the colour mask; without this line the
  // clear might not set alpha to 1.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);  // the sky covers every pixel
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);  // the frame stays opaque, whatever is blended into it
  const glm::mat4 view_projection = projection_matrix(frame.camera, glm::vec2(size)) * view_matrix(frame.camera);
  draw_sky(frame, view_projection, resources, stats);
  draw_lit(frame, view_projection, scene, resources, stats);
  draw_sprites(frame, view_projection, stats);
}

void WorldPass::draw_shadows(const RenderResources& resources, FrameStats& stats) {
  shadow_.use();
  set_uniform(shadow_.uniform("u_sun_view_projection"), sun_view_projection_);
  // Pushes the stored depths away from the sun, so that lit faces do not shadow themselves. It
  // covers the kept map as well, so resting and moving casters get the same offset.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  if (shadow_use_ == ShadowCache::Use::fresh) {
    shadow_map_.begin();
  } else {
    // The kept map is made on first need. A map that does not exist is filled whatever the plan
    // says, as a new one holds nothing.
    if (!kept_shadow_map_ || shadow_use_ == ShadowCache::Use::redrawn) {
      if (!kept_shadow_map_) kept_shadow_map_.emplace(shadow_map_.size());
      kept_shadow_map_->begin();
      draw_casters(resting_batches_, resources, stats);
    }
    // With nothing moving the kept map is the frame's.
    if (moving_batches_.empty()) sampled_shadow_map_ = &*kept_shadow_map_;
    else shadow_map_.begin_over(*kept_shadow_map_);
  }
  // With a fresh plan these are all the casters. When the kept map is sampled directly the list is
  // empty and nothing is drawn.
  draw_casters(moving_batches_, resources, stats);
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void WorldPass::draw_casters(std::span<const Batch> batches, const RenderResources& resources,
                             FrameStats& stats) const {
  for (const Batch& batch : batches) {
    resources.meshes.get(batch.mesh).draw_instances(instances_.id(), batch.first, batch.count);
    ++stats.shadow_draw_calls;
    ++stats.draw_calls;
  }
}

// The program must be in use. Colours are turned linear here because light is summed in linear
// space; the sun's direction points away from the sun, so it is negated.
void WorldPass::set_light_uniforms(const ShaderProgram& program, const FrameDescription& frame) const {
  set_uniform(program.uniform("u_to_sun"), -glm::normalize(frame.sun.direction));
  set_uniform(program.uniform("u_sun_colour"), to_linear(frame.sun.colour));
  set_uniform(program.uniform("u_sky_zenith"), to_linear(frame.sky.zenith));
  set_uniform(program.uniform("u_sky_horizon"), to_linear(frame.sky.horizon));
  set_uniform(program.uniform("u_sky_ground"), to_linear(frame.sky.ground));
  set_uniform(program.uniform("u_ambient_sky"), to_linear(frame.ambient.sky));
  set_uniform(program.uniform("u_ambient_ground"), to_linear(frame.ambient.ground));
  set_uniform(program.uniform("u_camera_position"), frame.camera.position);
  set_uniform(program.uniform("u_fog"), frame.fog.enabled ? 1 : 0);
  set_uniform(program.uniform("u_fog_range"), glm::vec2(frame.fog.start, frame.fog.end));
  set_uniform(program.uniform("u_time"), frame.time);
}

void WorldPass::draw_sky(const FrameDescription& frame, const glm::mat4& view_projection,
                         const RenderResources& resources, FrameStats& stats) {
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);  // the screen's triangle turns the other way from our meshes
  sky_.use();
  set_light_uniforms(sky_, frame);
  set_uniform(sky_.uniform("u_inverse_view_projection"), glm::inverse(view_projection));
  set_uniform(sky_.uniform("u_has_clouds"), frame.sky.clouds ? 1 : 0);
  // Only the fraction is passed on, which keeps the offset small however long the game runs: a
  // speed of 0.01 after 250 seconds gives 2.5 and so 0.5.
  set_uniform(sky_.uniform("u_cloud_offset"), glm::fract(frame.sky.cloud_speed * frame.time));
  set_uniform(sky_.uniform("u_cloud_cover"), glm::clamp(frame.sky.cloud_cover, 0.0f, 1.0f));
  resources.texture_or_white(frame.sky.clouds).bind(colour_texture_unit);
  // The triangle has no vertex attributes, but a core profile draws nothing without a vertex array
  // bound.
  glBindVertexArray(empty_vertex_array_.id());
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats.draw_calls;
  glEnable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
}

void WorldPass::draw_lit(const FrameDescription& frame, const glm::mat4& view_projection, const SceneTarget* scene,
                         const RenderResources& resources, FrameStats& stats) {
  // Uniform values belong to a program, so all three variants get the frame's values before any
  // batch picks one of them.
  for (const ShaderProgram& lit : lit_) {
    lit.use();
    set_light_uniforms(lit, frame);
    set_uniform(lit.uniform("u_view_projection"), view_projection);
    set_uniform(lit.uniform("u_sun_view_projection"), sun_view_projection_);
    // The offset follows the texel size: texels of 0.0625 m give 0.09375 m.
    set_uniform(lit.uniform("u_shadow_normal_offset"), shadow_texel_metres_ * 1.5f);
    set_uniform(lit.uniform("u_shadows"), shadows_drawn_ ? 1 : 0);
    set_uniform(lit.uniform("u_shadow_strength"), glm::clamp(frame.sun.shadow_strength, 0.0f, 1.0f));
    // The kept map has the same size, so this holds for whichever map is sampled.
    set_uniform(lit.uniform("u_shadow_texel"), glm::vec2(1.0f / static_cast<float>(shadow_map_.size())));
  }
  sampled_shadow_map_->bind_texture(shadow_texture_unit);

  // by_state put the water last, so the first water batch splits the opaque queue in two. Without
  // water the second part is empty.
  const auto water = std::find_if(opaque_batches_.begin(), opaque_batches_.end(), [&resources](const Batch& batch) {
    return resources.materials.get(batch.material).shading == Shading::water;
  });
  // Split by count: the browser's standard library has no span from two iterators.
  const std::span<const Batch> opaque(opaque_batches_);
  const auto before_water = static_cast<std::size_t>(water - opaque_batches_.begin());
  draw_batches(opaque.first(before_water), resources, stats);
  const ShaderProgram& water_program = lit_program(Shading::water);
  // The batches before may have left another program in use, and uniforms go to the current one.
  water_program.use();
  set_uniform(water_program.uniform("u_foam"), scene ? 1 : 0);
  if (!scene) resources.white.bind(scene_depth_unit);  // unread, but a sampler needs a complete texture
  if (scene && water != opaque_batches_.end()) {
    // Taken after the other opaque meshes and before the water, so the copy holds what lies behind
    // the surface. The water cannot sample the depth buffer it is drawn into, hence a copy.
    scene->copy_depth();
    scene->bind_depth_copy(scene_depth_unit);
    set_uniform(water_program.uniform("u_clip"), glm::vec2(frame.camera.near_clip, frame.camera.far_clip));
    set_uniform(water_program.uniform("u_target_texel"), 1.0f / glm::vec2(scene->size()));
    set_uniform(water_program.uniform("u_foam_width"), foam_width_metres);
  }
  draw_batches(opaque.subspan(before_water), resources, stats);
  // Blended meshes are still hidden by nearer opaque ones, but write no depth, so they do not cut
  // each other out.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  draw_batches(transparent_batches_, resources, stats);
  // Items on top ignore depth altogether and show through whatever stands before them.
  glDisable(GL_DEPTH_TEST);
  draw_batches(on_top_batches_, resources, stats);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// Sets a program or a material only when it differs from the last one. Batches with materials 1,
// 1, 2 of one shading cost one use(), two rounds of uniforms and three draws. Nothing is
// remembered between calls, so other steps may change programs and textures in between.
void WorldPass::draw_batches(std::span<const Batch> batches, const RenderResources& resources, FrameStats& stats) {
  // Starts as the default id, which no batch's material may equal: the first batch has to choose
  // the program.
  MaterialId bound;
  const ShaderProgram* program = nullptr;
  for (const Batch& batch : batches) {
    if (!(batch.material == bound)) {
      const Material& material = resources.materials.get(batch.material);
      const ShaderProgram& wanted = lit_program(material.shading);
      if (program != &wanted) {
        program = &wanted;
        program->use();
      }
      // Set anew for every material, even when the program stays, since these values are the
      // material's own.
      set_uniform(program->uniform("u_colour"), to_linear(material.colour));
      set_uniform(program->uniform("u_texture_transform"), transform_of(material.main_texture));
      set_uniform(program->uniform("u_normal_transform"), transform_of(material.normal_texture));
      set_uniform(program->uniform("u_has_normal_map"), material.normal_texture.texture ? 1 : 0);
      // Values are held in range here: a roughness of 0 becomes 0.04, and layer_metres below does
      // not fall under 0.01.
      set_uniform(program->uniform("u_roughness"), glm::clamp(material.roughness, 0.04f, 1.0f));
      set_uniform(program->uniform("u_metalness"), glm::clamp(material.metalness, 0.0f, 1.0f));
      set_uniform(program->uniform("u_scroll"), material.scroll);
      set_uniform(program->uniform("u_layer_metres"), std::max(material.layer_metres, 0.01f));
      // A material without a texture gets the white one, so nothing from the material before stays
      // bound.
      resources.texture_or_white(material.main_texture.texture).bind(colour_texture_unit);
      resources.texture_or_white(material.normal_texture.texture).bind(normal_texture_unit);
      if (material.shading == Shading::terrain)
        for (int layer = 0; layer < terrain_layer_count; ++layer)
          resources.texture_or_white(material.layers[static_cast<std::size_t>(layer)])
              .bind(first_layer_unit + static_cast<unsigned>(layer));
      bound = batch.material;
    }
    resources.meshes.get(batch.mesh).draw_instances(instances_.id(), batch.first, batch.count);
    ++stats.draw_calls;
  }
}

// Drawn last, over everything else, in the order the frame lists them; they are not sorted here.
// Depth testing is still on from draw_lit, so nearer meshes hide them.
void WorldPass::draw_sprites(const FrameDescription& frame, const glm::mat4& view_projection, FrameStats& stats) {
  if (frame.sprites.empty()) return;
  // The frame is read-only, so the colours are made linear in a copy, which is then uploaded as it
  // is.
  std::vector<Sprite> linear(frame.sprites);
  for (Sprite& sprite : linear) sprite.colour = to_linear(sprite.colour);
  glBindBuffer(GL_ARRAY_BUFFER, sprite_instances_.id());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(linear.size() * sizeof(Sprite)), linear.data(), GL_STREAM_DRAW);
  sprite_.use();
  set_light_uniforms(sprite_, frame);
  set_uniform(sprite_.uniform("u_view_projection"), view_projection);
  // The camera's own right and up axes, shared by all sprites of the frame, so that each can be
  // spread out facing the view.
  set_uniform(sprite_.uniform("u_camera_right"), frame.camera.rotation * glm::vec3(1, 0, 0));
  set_uniform(sprite_.uniform("u_camera_up"), frame.camera.rotation * glm::vec3(0, 1, 0));
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(sprite_vertex_array_.id());
  // Two triangles for each sprite, all sprites in one call.
  glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(linear.size()));
  ++stats.draw_calls;
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace cy::render
