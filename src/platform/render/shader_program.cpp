/*
 * Compiles a vertex and a fragment source behind one header, links them and turns a failed step
 * into a RenderError with the driver's log. compile returns a bare shader id that its caller must
 * delete. The linked program belongs to program_ instead.
 */
#include "platform/render/shader_program.hpp"

#include "platform/render/render_error.hpp"

#include <vector>

namespace cy::render {
namespace {

std::string info_log(GLuint object, bool is_program) {
  GLint length = 0;
  if (is_program) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // A length of 0 means no log; one zeroed character still makes a valid empty string.
  std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)));
  if (is_program) glGetProgramInfoLog(object, length, nullptr, text.data());
  else glGetShaderInfoLog(object, length, nullptr, text.data());
  return text.data();
}

GLuint compile(const std::string& name, const char* stage, GLenum kind, const std::string& header, const char* source) {
  const GLuint shader = glCreateShader(kind);
  // The header comes first because #version must precede other code; null lengths mean both
  // strings end at their null.
  const char* parts[] = {header.c_str(), source};
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_FALSE) {
    const std::string log = info_log(shader, false);
    glDeleteShader(shader);
    throw RenderError("shader '" + name + "', " + stage + " stage: " + log);
  }
  return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(const std::string& name, const std::string& header, const char* vertex_source,
                             const char* fragment_source) {
  const GLuint vertex = compile(name, "vertex", GL_VERTEX_SHADER, header, vertex_source);
  GLuint fragment = 0;
  // The vertex shader is a bare id and would leak if the fragment stage threw past it.
  try {
    fragment = compile(name, "fragment", GL_FRAGMENT_SHADER, header, fragment_source);
  } catch (...) {
    glDeleteShader(vertex);
    throw;
  }
  program_ = GlProgram(glCreateProgram());
  glAttachShader(program_.id(), vertex);
  glAttachShader(program_.id(), fragment);
  glLinkProgram(program_.id());
  // Still attached, the shaders are only marked here and freed along with the program.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program_.id(), GL_LINK_STATUS, &ok);
  if (ok == GL_FALSE) throw RenderError("shader '" + name + "', linking: " + info_log(program_.id(), true));
}

}  // namespace cy::render
