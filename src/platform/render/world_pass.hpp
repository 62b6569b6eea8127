#pragma once
// The 3D part of a frame: the sun's shadow map (with the still casters' map kept from frame to
// frame when asked), the sky, opaque items grouped by shading, material
// and mesh (one instanced call per group; water last, so that its foam can read the depth of
// everything else), then transparent items from back to front, then the sprites (one instanced
// call).
#include "platform/render/frame.hpp"
#include "platform/render/gpu_mesh.hpp"
#include "platform/render/render_resources.hpp"
#include "platform/render/scene_target.hpp"
#include "platform/render/shader_program.hpp"
#include "platform/render/shadow_cache.hpp"
#include "platform/render/shadow_map.hpp"

#include <optional>
#include <span>
#include <vector>

namespace cy::render {

class RenderContext;

class WorldPass {
 public:
  // `shadow_taps`: shadow-map comparisons a pixel, 1 or 4 (softer edges).
  WorldPass(const std::string& shader_header, int shadow_map_size, int shadow_taps);
  // A new map of that size, or programs for that many taps, from the next frame on (a graphics
  // quality picked in play).
  void set_shadow_map_size(int size);
  void set_shadow_taps(int taps);
  void set_keep_resting_shadows(bool keep);
  int shadow_map_size() const { return shadow_map_.size(); }

  // Draws into `scene` when given (the water gets its foam from the scene's depth), else into the
  // context's target; leaves that target bound with the world drawn into it.
  void draw(const FrameDescription& frame, glm::ivec2 size, const RenderContext& context, const SceneTarget* scene,
            const RenderResources& resources, FrameStats& stats);

 private:
  struct Queued {
    const DrawItem* item;
    float distance;  // from the camera, for sorting
  };
  struct Batch {
    MeshId mesh;
    MaterialId material;
    std::size_t first;  // into the instance data
    int count;
  };

  void collect(const FrameDescription& frame, glm::ivec2 size, const RenderResources& resources, FrameStats& stats);
  // Appends the queued items' instance data and one batch per run of equal mesh (and material).
  void add_batches(const std::vector<Queued>& queue, bool by_material, std::vector<Batch>& batches);
  // Sorts the casters into resting and moving ones by the cache's plan and batches them.
  void plan_shadows();
  void draw_shadows(const RenderResources& resources, FrameStats& stats);
  void draw_casters(std::span<const Batch> batches, const RenderResources& resources, FrameStats& stats) const;
  void draw_sky(const FrameDescription& frame, const glm::mat4& view_projection, const RenderResources& resources,
                FrameStats& stats);
  void draw_lit(const FrameDescription& frame, const glm::mat4& view_projection, const SceneTarget* scene,
                const RenderResources& resources, FrameStats& stats);
  void draw_batches(std::span<const Batch> batches, const RenderResources& resources, FrameStats& stats);
  void draw_sprites(const FrameDescription& frame, const glm::mat4& view_projection, FrameStats& stats);
  // The sun, sky, ambient light and fog, which every lit, sky and sprite program reads alike.
  void set_light_uniforms(const ShaderProgram& program, const FrameDescription& frame) const;
  const ShaderProgram& lit_program(Shading shading) const { return lit_[static_cast<int>(shading)]; }

  void bind_lit_samplers() const;

  std::string shader_header_;
  int shadow_taps_ = 0;
  ShaderProgram lit_[3];  // by Shading
  ShaderProgram shadow_;
  ShaderProgram sky_;
  ShadowMap shadow_map_;
  std::optional<ShadowMap> kept_shadow_map_;  // the resting casters', when they are kept
  const ShadowMap* sampled_shadow_map_ = &shadow_map_;
  bool keep_resting_shadows_ = false;
  ShadowCache shadow_cache_;
  ShadowCache::Use shadow_use_ = ShadowCache::Use::fresh;
  GlBuffer instances_;
  GlVertexArray empty_vertex_array_;  // the sky's triangle has no vertex data
  ShaderProgram sprite_;
  GlBuffer sprite_instances_;
  GlVertexArray sprite_vertex_array_;

  glm::mat4 sun_view_projection_{1.0f};
  float shadow_texel_metres_ = 0.0f;
  bool shadows_drawn_ = false;
  std::vector<Queued> opaque_, transparent_, on_top_, casters_, resting_casters_, moving_casters_;
  std::vector<std::uint64_t> caster_keys_;
  std::vector<Batch> resting_batches_, moving_batches_, opaque_batches_, transparent_batches_, on_top_batches_;
  std::vector<Instance> instance_data_;
};

}  // namespace cy::render
