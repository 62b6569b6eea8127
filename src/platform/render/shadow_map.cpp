/*
 * Fits the sun's orthographic box around a sphere that encloses the camera's view, and owns the
 * depth texture drawn through it. The projection and the texel size both start from view_sphere,
 * so they agree when given the same arguments. begin and begin_over leave the map's frame buffer
 * and viewport set; the caller binds its own target afterwards.
 */
#include "platform/render/shadow_map.hpp"

#include "platform/render/render_error.hpp"
#include "platform/render/target_texture.hpp"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <array>

namespace cy::render {
namespace {

// Casters this far beyond the camera's view towards the sun (a crane jib above the frame) still
// throw their shadows into it.
constexpr float caster_reach = 200.0f;

struct ViewSphere {
  glm::vec3 centre;
  float radius;
};

ViewSphere view_sphere(const Camera& camera, glm::vec2 screen_size, float distance) {
  // Kept just beyond the near clip, so that a very short distance still leaves a slice to enclose.
  const float far = std::max(camera.near_clip * 1.001f, std::min(camera.far_clip, distance));
  std::array<glm::vec3, 8> corners;
  int n = 0;
  for (float depth : {camera.near_clip, far})
    for (float x : {0.0f, screen_size.x})
      for (float y : {0.0f, screen_size.y}) corners[n++] = screen_to_world(camera, screen_size, {x, y, depth});
  glm::vec3 centre(0.0f);
  for (const glm::vec3& c : corners) centre += c / 8.0f;
  float radius = 0.0f;
  for (const glm::vec3& c : corners) radius = std::max(radius, glm::distance(c, centre));
  // Rounding up hides small numeric differences between frames, which would otherwise change the
  // texel size and so the grid.
  return {centre, std::ceil(radius)};
}

}  // namespace

float sun_texel_size(const Camera& camera, glm::vec2 screen_size, float distance, int map_size) {
  return 2.0f * view_sphere(camera, screen_size, distance).radius / static_cast<float>(map_size);
}

glm::mat4 sun_view_projection(const Camera& camera, glm::vec2 screen_size, glm::vec3 sun_direction, float distance,
                              int map_size) {
  if (glm::length(sun_direction) <= 0.0f) throw RenderError("sun: direction must not be zero");
  const glm::vec3 forward = glm::normalize(sun_direction);
  // lookAt needs an up vector that is not parallel to the view, so a nearly vertical sun takes z
  // instead.
  const glm::vec3 up = std::abs(forward.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
  // Looking from the origin ties the axes to the sun's direction alone; the camera moves only the
  // box.
  const glm::mat4 view = glm::lookAtLH(glm::vec3(0.0f), forward, up);

  const ViewSphere sphere = view_sphere(camera, screen_size, distance);
  const float texel = 2.0f * sphere.radius / static_cast<float>(map_size);
  glm::vec3 centre = glm::vec3(view * glm::vec4(sphere.centre, 1.0f));
  // With radius 64 and 2048 texels a texel is 0.0625, so 10.1 becomes 161 texels, 10.0625.
  centre.x = std::floor(centre.x / texel) * texel;
  centre.y = std::floor(centre.y / texel) * texel;
  const float r = sphere.radius;
  return glm::orthoLH_NO(centre.x - r, centre.x + r, centre.y - r, centre.y + r, centre.z - r - caster_reach,
                         centre.z + r) *
         view;
}

ShadowMap::ShadowMap(int size)
    : size_(size), depth_(gl_create(glGenTextures)), framebuffer_(gl_create(glGenFramebuffers)) {
  if (size < 16 || size > 8192) throw RenderError("shadow map: size " + std::to_string(size) + " must lie in 16..8192");
  allocate_target_texture(depth_, GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, glm::ivec2(size),
                          GL_LINEAR);
  // Sampling now yields the result of the depth comparison; the linear filter blends neighbouring
  // results.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.id());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_.id(), 0);
  // There is no colour attachment, so nothing may be drawn to or read from one.
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  require_complete_framebuffer("shadow map: the depth frame buffer is incomplete");
}

void ShadowMap::begin() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.id());
  glViewport(0, 0, size_, size_);
  // The clear obeys the depth mask, so depth writes must be on.
  glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::begin_over(const ShadowMap& base) const {
  if (base.size_ != size_) throw RenderError("shadow map: a copy needs maps of one size");
  glBindFramebuffer(GL_READ_FRAMEBUFFER, base.framebuffer_.id());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_.id());
  // The copy covers the whole map, which makes a clear needless; depth can only be copied with
  // GL_NEAREST.
  glBlitFramebuffer(0, 0, size_, size_, 0, 0, size_, size_, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.id());
  glViewport(0, 0, size_, size_);
}

void ShadowMap::bind_texture(unsigned unit) const {
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(GL_TEXTURE_2D, depth_.id());
}

}  // namespace cy::render
