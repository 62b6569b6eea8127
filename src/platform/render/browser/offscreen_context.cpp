// A page draws to its canvas only; headless runs in a browser play without screenshots.
#include "platform/render/render_context.hpp"
#include "platform/render/render_error.hpp"

namespace cy::render {

std::unique_ptr<RenderContext> RenderContext::create_offscreen(glm::ivec2, GlApi) {
  throw RenderError("off-screen rendering is not available in a browser");
}

}  // namespace cy::render
