/*
 * Opens an SDL window with a GL context and implements what RenderContext offers for any surface:
 * the shader header, a description and reading pixels back. The constructor starts SDL video,
 * tries desktop GL and then GLES, and sets gles_ from the version string, which later decides the
 * text of shader_header. read_pixels goes through the virtual size and bind_target, so it need not
 * know which kind of surface it reads. The context must be current for the GL calls; creating it
 * through SDL makes it so.
 */
#include "platform/render/render_context.hpp"

#include "platform/render/gl_object.hpp"
#include "platform/render/render_error.hpp"
#include "platform/render/window_pixels.hpp"

#include <SDL.h>

#include <cstring>
#include <string>

namespace cy::render {
namespace {

class SdlWindowContext final : public RenderContext {
 public:
  explicit SdlWindowContext(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
      throw RenderError(std::string("window: cannot start SDL video (") + SDL_GetError() + ")");
    window_ = open(options, false);
    if (window_ == nullptr) window_ = open(options, true);
    if (window_ == nullptr) {
      // The message is copied before the shutdown, which could replace it. A throwing constructor
      // never runs the destructor, so video is shut down here by hand.
      const std::string reason = SDL_GetError();
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      throw RenderError("window: cannot create a GL 3.3 or GLES 3.0 window (" + reason + ")");
    }
    // The swap interval belongs to the current context, so this has to come after open.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    // What the context is, not what was asked for: a browser hands out WebGL 2 (GLES 3.0) for
    // either request.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // GLES strings begin with these nine characters and desktop ones with the number: "OpenGL ES
    // 3.0" gives true, "3.3.0" gives false.
    gles_ = version != nullptr && std::strncmp(version, "OpenGL ES", 9) == 0;
  }
  ~SdlWindowContext() override {
    // Reverse order of creation: the context goes before its window, the window before SDL video.
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  glm::ivec2 size() const override { return window_pixels(window_); }
  void resize(glm::ivec2) override {}
  void bind_target() const override { glBindFramebuffer(GL_FRAMEBUFFER, 0); }
  void present() override { SDL_GL_SwapWindow(window_); }
  void make_current() override {
    if (SDL_GL_MakeCurrent(window_, context_) != 0)
      throw RenderError(std::string("window: cannot make the GL context current (") + SDL_GetError() + ")");
  }
  SDL_Window* window() const override { return window_; }

 private:
  SDL_Window* open(const WindowOptions& options, bool gles) {
    // SDL reads these attributes while creating the window and context, so they must be set first;
    // the second attempt overwrites the profile and version of the first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options.size.x, options.size.y, flags);
    if (window == nullptr) return nullptr;
    context_ = SDL_GL_CreateContext(window);
    if (context_ == nullptr) {
      // The next attempt makes a window of its own, so this one must not stay open.
      SDL_DestroyWindow(window);
      return nullptr;
    }
    return window;
  }

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
};

}  // namespace

std::unique_ptr<RenderContext> RenderContext::create_window(const WindowOptions& options) {
  return std::make_unique<SdlWindowContext>(options);
}

std::string RenderContext::shader_header() const {
  // The version has to be the first line. GLES fragment shaders have no default precision for
  // floats or shadow samplers.
  if (gles_) return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
  return "#version 330 core\n";
}

std::string RenderContext::description() const {
  auto text = [](GLenum name) {
    const auto* value = reinterpret_cast<const char*>(glGetString(name));
    return std::string(value != nullptr ? value : "?");
  };
  return text(GL_VERSION) + " on " + text(GL_RENDERER);
}

image::Image RenderContext::read_pixels() const {
  const glm::ivec2 extent = size();
  image::Image image(extent.x, extent.y);
  bind_target();
  // RGBA rows are multiples of 4 bytes already (3 pixels take 12), so GL adds no padding and the
  // buffer fits exactly.
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  std::vector<std::uint8_t> bottom_up(image.rgba.size());
  glReadPixels(0, 0, extent.x, extent.y, GL_RGBA, GL_UNSIGNED_BYTE, bottom_up.data());
  const std::size_t row = static_cast<std::size_t>(extent.x) * 4;
  // GL delivers the bottom row first: with a height of 3, y = 0 copies row 2 and y = 2 copies row
  // 0.
  for (int y = 0; y < extent.y; ++y)
    std::memcpy(image.rgba.data() + static_cast<std::size_t>(y) * row,
                bottom_up.data() + static_cast<std::size_t>(extent.y - 1 - y) * row, row);
  return image;
}

}  // namespace cy::render
