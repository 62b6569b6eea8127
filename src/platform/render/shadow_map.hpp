#pragma once
// The sun's shadow map: a depth texture drawn from the sun, compared with filtering when sampled.
#include "platform/render/camera.hpp"
#include "platform/render/gl_object.hpp"

namespace cy::render {

// The sun's view and orthographic projection covering the camera's view up to `distance`. The box
// is moved in whole shadow-map texels, so shadow edges do not shimmer while the camera moves.
glm::mat4 sun_view_projection(const Camera& camera, glm::vec2 screen_size, glm::vec3 sun_direction, float distance,
                              int map_size);
// Width of one shadow-map texel in metres for that projection.
float sun_texel_size(const Camera& camera, glm::vec2 screen_size, float distance, int map_size);

class ShadowMap {
 public:
  explicit ShadowMap(int size);

  // Binds the map as the render target and clears it.
  void begin() const;
  // Binds the map as the render target holding a copy of `base` (of the same size).
  void begin_over(const ShadowMap& base) const;
  void bind_texture(unsigned unit) const;
  int size() const { return size_; }

 private:
  int size_;
  GlTexture depth_;
  GlFramebuffer framebuffer_;
};

}  // namespace cy::render
