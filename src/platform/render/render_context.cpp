#include "platform/render/render_context.hpp"

#include "platform/render/gl_object.hpp"
#include "platform/render/render_error.hpp"

#include <SDL.h>
#include <epoxy/egl.h>

#include <cstring>
#include <string>

namespace cy::render {
namespace {

std::string egl_error(const char* step) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(eglGetError()));
  return std::string("off-screen rendering: ") + step + " failed (EGL error " + code + ")";
}

// A colour and depth framebuffer that frames are drawn to instead of a window.
class OffscreenTarget {
 public:
  void allocate(glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0)
      throw RenderError("off-screen rendering: frame size " + std::to_string(size.x) + " x " + std::to_string(size.y) +
                        " must be positive");
    framebuffer_ = GlFramebuffer(gl_create(glGenFramebuffers));
    colour_ = GlRenderbuffer(gl_create(glGenRenderbuffers));
    depth_ = GlRenderbuffer(gl_create(glGenRenderbuffers));
    glBindRenderbuffer(GL_RENDERBUFFER, colour_.id());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_.id());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.id());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_.id());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_.id());
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      throw RenderError("off-screen rendering: the frame buffer is incomplete");
    size_ = size;
  }
  GLuint id() const { return framebuffer_.id(); }
  glm::ivec2 size() const { return size_; }

 private:
  GlFramebuffer framebuffer_;
  GlRenderbuffer colour_, depth_;
  glm::ivec2 size_{0};
};

class EglContext final : public RenderContext {
 public:
  EglContext(glm::ivec2 size, GlApi api) {
    if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless"))
      throw RenderError("off-screen rendering: EGL lacks the surfaceless platform (install libegl-mesa0)");
    display_ = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display_ == EGL_NO_DISPLAY) throw RenderError(egl_error("opening the surfaceless display"));
    if (eglInitialize(display_, nullptr, nullptr) == EGL_FALSE) throw RenderError(egl_error("initialising EGL"));
    try {
      create_context(api);
      make_current();
      target_.allocate(size);
    } catch (...) {
      release();
      throw;
    }
  }
  ~EglContext() override { release(); }

  glm::ivec2 size() const override { return target_.size(); }
  void resize(glm::ivec2 size) override {
    if (size != target_.size()) target_.allocate(size);
  }
  void bind_target() const override { glBindFramebuffer(GL_FRAMEBUFFER, target_.id()); }
  void present() override { glFinish(); }
  void make_current() override {
    if (eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) == EGL_FALSE)
      throw RenderError(egl_error("making the context current"));
  }

 private:
  void create_context(GlApi api) {
    if (api == GlApi::desktop_or_gles && eglBindAPI(EGL_OPENGL_API) == EGL_TRUE) {
      const EGLint desktop[] = {
          EGL_CONTEXT_MAJOR_VERSION,           3,       EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
          EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
      context_ = eglCreateContext(display_, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, desktop);
    }
    if (context_ == EGL_NO_CONTEXT && eglBindAPI(EGL_OPENGL_ES_API) == EGL_TRUE) {
      const EGLint mobile[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
      context_ = eglCreateContext(display_, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, mobile);
      gles_ = true;
    }
    if (context_ == EGL_NO_CONTEXT) throw RenderError(egl_error("creating a GL 3.3 or GLES 3.0 context"));
  }

  void release() {
    if (context_ != EGL_NO_CONTEXT) {
      eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
      target_ = OffscreenTarget();  // GL names go while their context is current
      eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
      eglDestroyContext(display_, context_);
    }
    context_ = EGL_NO_CONTEXT;
  }

  EGLDisplay display_ = EGL_NO_DISPLAY;
  EGLContext context_ = EGL_NO_CONTEXT;
  OffscreenTarget target_;
};

class SdlWindowContext final : public RenderContext {
 public:
  explicit SdlWindowContext(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
      throw RenderError(std::string("window: cannot start SDL video (") + SDL_GetError() + ")");
    window_ = open(options, false);
    if (window_ == nullptr) {
      window_ = open(options, true);
      gles_ = true;
    }
    if (window_ == nullptr) {
      const std::string reason = SDL_GetError();
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      throw RenderError("window: cannot create a GL 3.3 or GLES 3.0 window (" + reason + ")");
    }
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  }
  ~SdlWindowContext() override {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  glm::ivec2 size() const override {
    glm::ivec2 size{0};
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
  }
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
      SDL_DestroyWindow(window);
      return nullptr;
    }
    return window;
  }

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
};

}  // namespace

std::unique_ptr<RenderContext> RenderContext::create_offscreen(glm::ivec2 size, GlApi api) {
  return std::make_unique<EglContext>(size, api);
}

std::unique_ptr<RenderContext> RenderContext::create_window(const WindowOptions& options) {
  return std::make_unique<SdlWindowContext>(options);
}

std::string RenderContext::shader_header() const {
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

Image RenderContext::read_pixels() const {
  const glm::ivec2 extent = size();
  Image image(extent.x, extent.y);
  bind_target();
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  std::vector<std::uint8_t> bottom_up(image.rgba.size());
  glReadPixels(0, 0, extent.x, extent.y, GL_RGBA, GL_UNSIGNED_BYTE, bottom_up.data());
  const std::size_t row = static_cast<std::size_t>(extent.x) * 4;
  for (int y = 0; y < extent.y; ++y)
    std::memcpy(image.rgba.data() + static_cast<std::size_t>(y) * row,
                bottom_up.data() + static_cast<std::size_t>(extent.y - 1 - y) * row, row);
  return image;
}

}  // namespace cy::render
