#pragma once
// A mesh uploaded to the GPU: its vertex array, counts and bounds. Per-object matrices come from
// an instance buffer attached at draw time, so one call draws every copy of the mesh.
#include "platform/render/gl_object.hpp"
#include "platform/render/mesh_data.hpp"

namespace cy::render {

class GpuMesh {
 public:
  explicit GpuMesh(const MeshData& mesh);

  // Draws `count` instances whose matrices start at `byte_offset` in the bound instance buffer.
  void draw_instances(GLuint instance_buffer, std::size_t byte_offset, int count) const;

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
