/*
 * Ties each GL name to one owner: a name enters through the explicit constructor, passes on by
 * move and is deleted by reset or the destructor. The deleter type picks the matching GL call and
 * makes each kind of object a type of its own, so a buffer cannot be assigned to a texture. Name 0
 * stands for nothing owned.
 */
#pragma once
// Owning wrappers for GL object names, deleted with their owner (the context must still be current).
#include <epoxy/gl.h>

#include <utility>

namespace cy::render {

template <class Deleter>
class GlObject {
 public:
  GlObject() = default;
  explicit GlObject(GLuint id) : id_(id) {}
  ~GlObject() { reset(); }
  GlObject(GlObject&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
  GlObject& operator=(GlObject&& other) noexcept {
    // Without this test, a self-move would delete the name and lose it.
    if (this != &other) {
      reset();
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  GlObject(const GlObject&) = delete;
  GlObject& operator=(const GlObject&) = delete;

  GLuint id() const { return id_; }
  void reset() {
    // Skipping 0 lets empty and moved-from objects be destroyed without a current context.
    if (id_ != 0) Deleter{}(id_);
    id_ = 0;
  }

 private:
  GLuint id_ = 0;
};

struct BufferDeleter {
  void operator()(GLuint id) const { glDeleteBuffers(1, &id); }
};
struct VertexArrayDeleter {
  void operator()(GLuint id) const { glDeleteVertexArrays(1, &id); }
};
struct TextureDeleter {
  void operator()(GLuint id) const { glDeleteTextures(1, &id); }
};
struct FramebufferDeleter {
  void operator()(GLuint id) const { glDeleteFramebuffers(1, &id); }
};
struct RenderbufferDeleter {
  void operator()(GLuint id) const { glDeleteRenderbuffers(1, &id); }
};
struct ProgramDeleter {
  void operator()(GLuint id) const { glDeleteProgram(id); }
};

using GlBuffer = GlObject<BufferDeleter>;
using GlVertexArray = GlObject<VertexArrayDeleter>;
using GlTexture = GlObject<TextureDeleter>;
using GlFramebuffer = GlObject<FramebufferDeleter>;
using GlRenderbuffer = GlObject<RenderbufferDeleter>;
using GlProgram = GlObject<ProgramDeleter>;

// Fits the glGen functions, which fill an array of names; here the array has one.
inline GLuint gl_create(void (*generate)(GLsizei, GLuint*)) {
  GLuint id = 0;
  generate(1, &id);
  return id;
}

}  // namespace cy::render
