#pragma once
// The GL context the renderer draws with: on an SDL2 window, or off-screen through EGL (no display
// needed; Mesa's surfaceless platform renders in software) into a framebuffer of a given size.
// Desktop GL 3.3 core is tried first, then GLES 3.0; the shaders' version line follows.
#include "platform/image/image.hpp"

#include <glm/glm.hpp>

#include <memory>
#include <string>

struct SDL_Window;

namespace cy::render {

struct WindowOptions {
  std::string title = "Crane Yard";
  glm::ivec2 size{1280, 720};
  bool vsync = true;
};

// Which GL to ask for: desktop GL 3.3 core, falling back to GLES 3.0, or GLES 3.0 only (what a
// phone gets; lets a desktop check that the shaders stay within the shared subset).
enum class GlApi { desktop_or_gles, gles };

class RenderContext {
 public:
  // Throws RenderError naming the step that failed (no EGL, no surfaceless platform, no context...).
  static std::unique_ptr<RenderContext> create_offscreen(glm::ivec2 size, GlApi api = GlApi::desktop_or_gles);
  // A resizable, high-DPI window; the caller owns the SDL event loop.
  static std::unique_ptr<RenderContext> create_window(const WindowOptions& options);

  virtual ~RenderContext() = default;

  // Pixels of the surface frames are drawn to (a window's drawable size, not its point size).
  virtual glm::ivec2 size() const = 0;
  // Off-screen: reallocates the framebuffer. Windows follow their own size; this does nothing.
  virtual void resize(glm::ivec2 size) = 0;
  virtual void bind_target() const = 0;
  // Shows the finished frame (windows swap buffers; off-screen waits for the GPU).
  virtual void present() = 0;
  // Makes this the calling thread's current context (only needed when one process holds several).
  virtual void make_current() = 0;
  virtual SDL_Window* window() const { return nullptr; }

  bool is_gles() const { return gles_; }
  // The first lines of every shader: the version line and, for GLES, default precisions.
  std::string shader_header() const;
  // GL version and renderer, for the log.
  std::string description() const;

  // The pixels of the current frame, top row first (ready for write_png).
  image::Image read_pixels() const;

 protected:
  bool gles_ = false;
};

}  // namespace cy::render
