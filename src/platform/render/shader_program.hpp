#pragma once
// A linked vertex + fragment program built from one source per stage and the context's header.
#include "platform/render/gl_object.hpp"

#include <glm/glm.hpp>

#include <string>

namespace cy::render {

class ShaderProgram {
 public:
  // `name` identifies the program in compile and link errors.
  ShaderProgram(const std::string& name, const std::string& header, const char* vertex_source,
                const char* fragment_source);

  void use() const { glUseProgram(program_.id()); }
  // Unknown names give -1, which GL ignores when set: a shader may optimise a uniform away.
  GLint uniform(const char* name) const { return glGetUniformLocation(program_.id(), name); }

 private:
  GlProgram program_;
};

inline void set_uniform(GLint at, const glm::mat4& m) { glUniformMatrix4fv(at, 1, GL_FALSE, &m[0][0]); }
inline void set_uniform(GLint at, glm::vec4 v) { glUniform4f(at, v.x, v.y, v.z, v.w); }
inline void set_uniform(GLint at, glm::vec3 v) { glUniform3f(at, v.x, v.y, v.z); }
inline void set_uniform(GLint at, glm::vec2 v) { glUniform2f(at, v.x, v.y); }
inline void set_uniform(GLint at, float v) { glUniform1f(at, v); }
inline void set_uniform(GLint at, int v) { glUniform1i(at, v); }

}  // namespace cy::render
