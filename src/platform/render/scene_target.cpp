/*
 * Keeps an off-screen colour and depth target, plus a second depth texture that can be sampled
 * while the scene is still being drawn. The constructor only creates GL names; resize gives the
 * textures storage and attaches them, so it must run before bind or copy_depth. The copy exists
 * because GL leaves the result undefined when a shader samples the depth texture it is drawing
 * into.
 */
#include "platform/render/scene_target.hpp"

#include "platform/render/render_error.hpp"
#include "platform/render/target_texture.hpp"

#include <string>

namespace cy::render {

SceneTarget::SceneTarget()
    : colour_(gl_create(glGenTextures)),
      depth_(gl_create(glGenTextures)),
      depth_copy_(gl_create(glGenTextures)),
      framebuffer_(gl_create(glGenFramebuffers)),
      copy_framebuffer_(gl_create(glGenFramebuffers)) {}

void SceneTarget::resize(glm::ivec2 size) {
  // Renderer::render calls this for every frame that uses the target, so an unchanged size must
  // not reallocate.
  if (size == size_) return;
  if (size.x <= 0 || size.y <= 0)
    throw RenderError("scene target: size " + std::to_string(size.x) + " x " + std::to_string(size.y) +
                      " has no pixels");
  size_ = size;
  // Colour is filtered when a smaller scene is stretched over the screen; depth textures are only
  // filterable with comparison, so they are read texel by texel.
  allocate_target_texture(colour_, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, size, GL_LINEAR);
  for (const GlTexture* depth : {&depth_, &depth_copy_})
    allocate_target_texture(*depth, GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, size, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, copy_framebuffer_.id());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_copy_.id(), 0);
  const GLenum none = GL_NONE;
  // This framebuffer has no colour image, so colour output is switched off; the setting sticks to
  // the framebuffer bound now.
  glDrawBuffers(1, &none);
  require_complete_framebuffer("scene target: the depth copy's frame buffer is incomplete");
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.id());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_.id(), 0);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_.id(), 0);
  require_complete_framebuffer("scene target: the scene's frame buffer is incomplete");
}

void SceneTarget::bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.id());
  glViewport(0, 0, size_.x, size_.y);
}

void SceneTarget::copy_depth() const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_.id());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, copy_framebuffer_.id());
  // Depth can only be blitted with GL_NEAREST, and GLES wants equal depth formats, which the loop
  // in resize provides.
  glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  // The blit leaves the copy bound for drawing; without this, later draws would land there.
  bind();
}

void SceneTarget::bind_texture(const GlTexture& texture, unsigned unit) {
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(GL_TEXTURE_2D, texture.id());
}

}  // namespace cy::render
