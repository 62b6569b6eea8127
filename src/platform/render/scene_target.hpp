#pragma once
// The 3D scene's own colour and depth textures, drawn into instead of the screen when a post pass
// follows (FXAA, ambient occlusion, a lower resolution), and a copy of the depth drawn before the
// water, which the water reads for its foam. RGBA8 colour and 24-bit depth: render targets that
// GLES 3.0 and WebGL2 offer without extensions.
#include "platform/render/gl_object.hpp"

#include <glm/glm.hpp>

namespace cy::render {

class SceneTarget {
 public:
  SceneTarget();

  // Reallocates the textures when the size changes.
  void resize(glm::ivec2 size);
  glm::ivec2 size() const { return size_; }

  // Draw into the colour and depth textures over the whole target.
  void bind() const;
  // Copies the depth drawn so far into the depth copy and leaves this target bound.
  void copy_depth() const;

  void bind_colour(unsigned unit) const { bind_texture(colour_, unit); }
  void bind_depth(unsigned unit) const { bind_texture(depth_, unit); }
  void bind_depth_copy(unsigned unit) const { bind_texture(depth_copy_, unit); }

 private:
  static void bind_texture(const GlTexture& texture, unsigned unit);

  glm::ivec2 size_{0};
  GlTexture colour_, depth_, depth_copy_;
  GlFramebuffer framebuffer_, copy_framebuffer_;
};

}  // namespace cy::render
