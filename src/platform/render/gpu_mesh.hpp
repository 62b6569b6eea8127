#pragma once
// A mesh uploaded to the GPU: its vertex array, counts and bounds. Per-object matrices come from
// an instance buffer attached at draw time, so one call draws every copy of the mesh.
#include "platform/render/gl_object.hpp"
#include "platform/render/mesh_data.hpp"

namespace cy::render {

// One copy of a mesh in the instance buffer: its object-to-world matrix and the matrix that turns
// its normals, worked out once per copy instead of at each of its vertices.
struct Instance {
  glm::mat4 model{1.0f};
  glm::mat3 normal{1.0f};
};
Instance make_instance(const glm::mat4& model);

class GpuMesh {
 public:
  explicit GpuMesh(const MeshData& mesh);

  // Draws `count` instances whose Instance records start at `first` in the instance buffer.
  void draw_instances(GLuint instance_buffer, std::size_t first, int count) const;

  const BoundingSphere& bounds() const { return bounds_; }
  int triangle_count() const { return index_count_ / 3; }

 private:
  GlVertexArray vertex_array_;
  GlBuffer vertices_;
  GlBuffer indices_;
  int index_count_ = 0;
  BoundingSphere bounds_;
};

}  // namespace cy::render
