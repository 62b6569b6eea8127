// Off-screen drawing on the desktop: EGL's surfaceless platform (Mesa renders in software when
// there is no GPU) into a framebuffer of its own.
#include <epoxy/egl.h>

#include <cstdio>
#include <string>

#include "platform/render/gl_object.hpp"
#include "platform/render/render_context.hpp"
#include "platform/render/render_error.hpp"

namespace cy::render {
namespace {

// eglGetError also resets the error, so this must run straight after the failed call, before
// another EGL call replaces the code.
std::string egl_error(const char* step) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(eglGetError()));
  return std::string("off-screen rendering: ") + step + " failed (EGL error " + code + ")";
}

// A colour and depth framebuffer that frames are drawn to instead of a window.
class OffscreenTarget {
 public:
  // Makes a new framebuffer with both attachments at the given size. Assigning the new names
  // deletes the old ones, so the context must be current. The framebuffer stays bound afterwards,
  // and size_ changes only once it is complete.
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

// Owns a GL context that has no window surface, plus the target that stands in for one. Drawing
// has to follow bind_target, since the default framebuffer has no surface behind it here.
class EglContext final : public RenderContext {
 public:
  EglContext(glm::ivec2 size, GlApi api) {
    if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless"))
      throw RenderError("off-screen rendering: EGL lacks the surfaceless platform (install libegl-mesa0)");
    display_ = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display_ == EGL_NO_DISPLAY) throw RenderError(egl_error("opening the surfaceless display"));
    if (eglInitialize(display_, nullptr, nullptr) == EGL_FALSE) throw RenderError(egl_error("initialising EGL"));
    // The destructor does not run when a constructor throws, so a failure from here on destroys
    // the context in the handler. The context must be current before allocate can make GL names.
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
    // The same size keeps the existing framebuffer and its contents; a new size starts with
    // undefined pixels.
    if (size != target_.size()) target_.allocate(size);
  }
  void bind_target() const override { glBindFramebuffer(GL_FRAMEBUFFER, target_.id()); }
  // There is no surface to swap, so presenting means waiting until GL has finished the frame.
  void present() override { glFinish(); }
  void make_current() override {
    if (eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) == EGL_FALSE)
      throw RenderError(egl_error("making the context current"));
  }

 private:
  // Tries desktop GL 3.3 core first, when the caller allows it, then GLES 3.0. eglBindAPI decides
  // which kind eglCreateContext makes, so each bind comes before its own attempt. No config is
  // given, because the context is used without an EGL surface.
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

  // Serves both the destructor and a failed constructor. Another context may be current by now,
  // and the target's names would then be deleted in the wrong one, so this context is made current
  // first. Without a context there are no names to free, which covers a failure in create_context.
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

}  // namespace

std::unique_ptr<RenderContext> RenderContext::create_offscreen(glm::ivec2 size, GlApi api) {
  return std::make_unique<EglContext>(size, api);
}

}  // namespace cy::render
