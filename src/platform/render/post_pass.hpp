#pragma once
// After the 3D scene: its colour stretched over the screen (the scene may be drawn at a lower
// resolution), FXAA along the edges, and ambient occlusion from the scene's depth (drawn at half
// the scene's resolution and blurred as it is read). Fragment stages only, on RGBA8 targets.
#include "platform/render/camera.hpp"
#include "platform/render/frame.hpp"
#include "platform/render/scene_target.hpp"
#include "platform/render/shader_program.hpp"

#include <string>

namespace cy::render {

class RenderContext;

struct PostEffects {
  bool fxaa = false;
  bool ambient_occlusion = false;
};

class PostPass {
 public:
  explicit PostPass(const std::string& shader_header);

  // Draws `scene` over the whole of the context's target of `size`.
  void draw(const SceneTarget& scene, const Camera& camera, PostEffects effects, glm::ivec2 size,
            const RenderContext& context, FrameStats& stats);

 private:
  void draw_occlusion(const SceneTarget& scene, const Camera& camera, FrameStats& stats);

  ShaderProgram occlusion_;
  ShaderProgram post_;
  GlTexture occlusion_texture_;
  GlFramebuffer occlusion_framebuffer_;
  glm::ivec2 occlusion_size_{0};
  GlVertexArray empty_vertex_array_;  // the screen's triangle has no vertex data
};

}  // namespace cy::render
