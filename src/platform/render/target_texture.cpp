/*
 * Gives render targets their storage and sampling state, and turns an incomplete frame buffer into
 * an exception.
 */
#include "platform/render/target_texture.hpp"

#include "platform/render/render_error.hpp"

namespace cy::render {

// Leaves the texture bound, which the ShadowMap constructor uses to add its compare mode.
void allocate_target_texture(const GlTexture& texture, GLint format, GLenum data_format, GLenum type, glm::ivec2 size,
                             GLint filter) {
  glBindTexture(GL_TEXTURE_2D, texture.id());
  glTexImage2D(GL_TEXTURE_2D, 0, format, size.x, size.y, 0, data_format, type, nullptr);
  // Only level 0 exists, so the default mipmapping filter would leave the texture incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void require_complete_framebuffer(const std::string& problem) {
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) throw RenderError(problem);
}

}  // namespace cy::render
