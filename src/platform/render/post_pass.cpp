/*
 * Draws the finished scene onto the context's target with full-screen triangles. The constructor
 * builds both programs and ties their samplers to fixed texture units. With ambient occlusion on,
 * draw first has draw_occlusion turn the scene's depth into a half-size texture, then binds the
 * target and combines that texture with the scene's colour. Blending is left off at the end, while
 * culling, depth testing and depth writes are switched back on.
 */
#include "platform/render/post_pass.hpp"

#include "platform/render/post_shaders.hpp"
#include "platform/render/render_context.hpp"
#include "platform/render/render_error.hpp"
#include "platform/render/target_texture.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace cy::render {
namespace {

constexpr unsigned scene_unit = 0;
constexpr unsigned occlusion_unit = 1;
// Can share unit 0 with the scene's colour because draw binds the colour only after the occlusion
// triangle is drawn.
constexpr unsigned depth_unit = 0;  // the occlusion stage reads only the depth
constexpr float occlusion_radius_metres = 0.8f;
constexpr float occlusion_strength = 0.7f;

std::string with_view_depth(const char* source) { return std::string(shaders::view_depth) + source; }

// The width and height of the view one metre in front of the camera.
glm::vec2 view_extent(const Camera& camera, glm::ivec2 size) {
  // A 90 degree field of view at 1280 x 720 gives a height of 2 and a width of about 3.56. size.y
  // must not be 0.
  const float height = 2.0f * std::tan(glm::radians(camera.field_of_view) * 0.5f);
  return {height * static_cast<float>(size.x) / static_cast<float>(size.y), height};
}

// The corners come from gl_VertexID and span -1 to 3 in clip space, so one triangle covers the
// target. The core profile still needs a vertex array bound.
void draw_screen_triangle(const GlVertexArray& empty, FrameStats& stats) {
  glBindVertexArray(empty.id());
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats.draw_calls;
  ++stats.post_draw_calls;
}

}  // namespace

PostPass::PostPass(const std::string& shader_header)
    : occlusion_("occlusion", shader_header, shaders::screen_vertex,
                 with_view_depth(shaders::occlusion_fragment).c_str()),
      post_("post", shader_header, shaders::screen_vertex, shaders::post_fragment),
      occlusion_texture_(gl_create(glGenTextures)),
      occlusion_framebuffer_(gl_create(glGenFramebuffers)),
      empty_vertex_array_(gl_create(glGenVertexArrays)) {
  occlusion_.use();
  set_uniform(occlusion_.uniform("u_depth"), static_cast<int>(depth_unit));
  post_.use();
  set_uniform(post_.uniform("u_scene"), static_cast<int>(scene_unit));
  set_uniform(post_.uniform("u_occlusion"), static_cast<int>(occlusion_unit));
}

void PostPass::draw_occlusion(const SceneTarget& scene, const Camera& camera, FrameStats& stats) {
  const glm::ivec2 size = glm::max(scene.size() / 2, glm::ivec2(1));
  // The stored size starts at 0 and the new one is at least 1 x 1, so the first call allocates;
  // later calls do so only when the halved size changes.
  if (size != occlusion_size_) {
    occlusion_size_ = size;
    allocate_target_texture(occlusion_texture_, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, size, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, occlusion_framebuffer_.id());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, occlusion_texture_.id(), 0);
    require_complete_framebuffer("post pass: the occlusion frame buffer is incomplete");
  }
  glBindFramebuffer(GL_FRAMEBUFFER, occlusion_framebuffer_.id());
  glViewport(0, 0, size.x, size.y);
  occlusion_.use();
  set_uniform(occlusion_.uniform("u_clip"), glm::vec2(camera.near_clip, camera.far_clip));
  // Takes the full size, since halving rounds down and can change the aspect: 5 x 3 becomes 2 x 1.
  set_uniform(occlusion_.uniform("u_view_extent"), view_extent(camera, scene.size()));
  set_uniform(occlusion_.uniform("u_radius"), occlusion_radius_metres);
  scene.bind_depth(depth_unit);
  draw_screen_triangle(empty_vertex_array_, stats);
}

void PostPass::draw(const SceneTarget& scene, const Camera& camera, PostEffects effects, glm::ivec2 size,
                    const RenderContext& context, FrameStats& stats) {
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  if (effects.ambient_occlusion) draw_occlusion(scene, camera, stats);

  // The occlusion stage leaves its own frame buffer and viewport set, so both must be set after
  // it.
  context.bind_target();
  glViewport(0, 0, size.x, size.y);
  post_.use();
  set_uniform(post_.uniform("u_texel"), 1.0f / glm::vec2(scene.size()));
  // The size is still 0 until occlusion has run once, hence the lower bound before dividing.
  set_uniform(post_.uniform("u_occlusion_texel"), 1.0f / glm::vec2(glm::max(occlusion_size_, glm::ivec2(1))));
  set_uniform(post_.uniform("u_fxaa"), effects.fxaa ? 1 : 0);
  set_uniform(post_.uniform("u_has_occlusion"), effects.ambient_occlusion ? 1 : 0);
  set_uniform(post_.uniform("u_occlusion_strength"), occlusion_strength);
  scene.bind_colour(scene_unit);
  // Without occlusion its sampler still needs a complete texture (WebGL warns otherwise).
  if (effects.ambient_occlusion) {
    glActiveTexture(GL_TEXTURE0 + occlusion_unit);
    glBindTexture(GL_TEXTURE_2D, occlusion_texture_.id());
  } else {
    scene.bind_colour(occlusion_unit);
  }
  draw_screen_triangle(empty_vertex_array_, stats);
  glEnable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
}

}  // namespace cy::render
