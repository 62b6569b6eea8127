/*
 * Uploads a CPU mesh into a vertex array with its own vertex and index buffers, then draws many
 * copies of it in one instanced call. The constructor checks the mesh, fills both buffers and
 * records the per-vertex attributes, but only switches on the per-instance ones. Their pointers
 * are set by draw_instances, because the instance buffer and the starting record are known only
 * there. A draw therefore rewrites part of the vertex array's state each time.
 */
#include "platform/render/gpu_mesh.hpp"

#include "platform/render/render_error.hpp"
#include "platform/render/shader_sources.hpp"

#include <cstddef>
#include <cstdint>

namespace cy::render {
namespace {

const void* byte_offset_pointer(std::size_t offset) {
  return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(offset));
}

}  // namespace

// The vertex attributes read the record as 16 + 9 packed floats.
static_assert(sizeof(Instance) == 25 * sizeof(float) && offsetof(Instance, normal) == 16 * sizeof(float));

Instance make_instance(const glm::mat4& model) { return {model, normal_matrix(model)}; }

// The mesh is checked before any GL object is created, so a rejected mesh leaves nothing to
// release.
GpuMesh::GpuMesh(const MeshData& mesh) : index_count_(static_cast<int>(mesh.indices.size())), bounds_(mesh.bounds()) {
  if (mesh.indices.empty()) throw RenderError("mesh upload: the mesh has no triangles");
  // An index equal to the vertex count is already out of range: 3 vertices allow 0 to 2.
  for (std::uint32_t index : mesh.indices)
    if (index >= mesh.vertices.size())
      throw RenderError("mesh upload: index " + std::to_string(index) + " is past the " +
                        std::to_string(mesh.vertices.size()) + " vertices");

  vertex_array_ = GlVertexArray(gl_create(glGenVertexArrays));
  vertices_ = GlBuffer(gl_create(glGenBuffers));
  indices_ = GlBuffer(gl_create(glGenBuffers));
  glBindVertexArray(vertex_array_.id());
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.id());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)), mesh.vertices.data(),
               GL_STATIC_DRAW);
  // The element buffer binding is stored in the bound vertex array, so this must come after
  // glBindVertexArray; draws then find the indices without binding them again.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.id());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);

  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(shaders::position_attribute);
  glVertexAttribPointer(shaders::position_attribute, 3, GL_FLOAT, GL_FALSE, stride,
                        byte_offset_pointer(offsetof(Vertex, position)));
  glEnableVertexAttribArray(shaders::normal_attribute);
  glVertexAttribPointer(shaders::normal_attribute, 3, GL_FLOAT, GL_FALSE, stride,
                        byte_offset_pointer(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(shaders::uv_attribute);
  glVertexAttribPointer(shaders::uv_attribute, 2, GL_FLOAT, GL_FALSE, stride,
                        byte_offset_pointer(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(shaders::colour_attribute);
  glVertexAttribPointer(shaders::colour_attribute, 3, GL_FLOAT, GL_FALSE, stride,
                        byte_offset_pointer(offsetof(Vertex, colour)));
  // A matrix attribute takes one location per column. Divisor 1 advances it once per instance
  // instead of once per vertex.
  for (unsigned column = 0; column < 4; ++column) {
    glEnableVertexAttribArray(shaders::instance_attribute + column);
    glVertexAttribDivisor(shaders::instance_attribute + column, 1);
  }
  for (unsigned column = 0; column < 3; ++column) {
    glEnableVertexAttribArray(shaders::normal_matrix_attribute + column);
    glVertexAttribDivisor(shaders::normal_matrix_attribute + column, 1);
  }
  // Unbinding keeps later element buffer bindings from altering this vertex array.
  glBindVertexArray(0);
}

void GpuMesh::draw_instances(GLuint instance_buffer, std::size_t first, int count) const {
  glBindVertexArray(vertex_array_.id());
  glBindBuffer(GL_ARRAY_BUFFER, instance_buffer);
  const auto stride = static_cast<GLsizei>(sizeof(Instance));
  // Records are 100 bytes, so first = 2 starts at byte 200: the model columns lie at 200, 216, 232
  // and 248, the normal columns at 264, 276 and 288.
  const std::size_t start = first * sizeof(Instance);
  for (unsigned column = 0; column < 4; ++column)
    glVertexAttribPointer(shaders::instance_attribute + column, 4, GL_FLOAT, GL_FALSE, stride,
                          byte_offset_pointer(start + offsetof(Instance, model) + column * sizeof(glm::vec4)));
  for (unsigned column = 0; column < 3; ++column)
    glVertexAttribPointer(shaders::normal_matrix_attribute + column, 3, GL_FLOAT, GL_FALSE, stride,
                          byte_offset_pointer(start + offsetof(Instance, normal) + column * sizeof(glm::vec3)));
  // The null pointer is an offset of 0 into the vertex array's own index buffer.
  glDrawElementsInstanced(GL_TRIANGLES, index_count_, GL_UNSIGNED_INT, nullptr, count);
}

}  // namespace cy::render
