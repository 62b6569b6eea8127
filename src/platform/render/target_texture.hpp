#pragma once
// The textures the renderer draws into (scene colour and depth, occlusion, the shadow map): sized
// storage without pixels, clamped at the edges, and the check that their frame buffer is complete.
#include <glm/glm.hpp>
#include <string>

#include "platform/render/gl_object.hpp"

namespace cy::render {

void allocate_target_texture(const GlTexture& texture, GLint format, GLenum data_format, GLenum type, glm::ivec2 size,
                             GLint filter);

// Throws a RenderError with `problem` when the bound frame buffer cannot be drawn into.
void require_complete_framebuffer(const std::string& problem);

}  // namespace cy::render
