#pragma once
// Scene meshes on the renderer: each distinct Mesh value is built and uploaded once. A mesh file
// that cannot be read is reported once (file and problem) and then draws nothing.
#include <string>
#include <unordered_map>

#include "platform/render/mesh_data.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene/render_components.hpp"

namespace cy {

// The triangles of a Mesh value; mesh files are read from under `asset_dir`. Throws
// render::RenderError for a file that cannot be read.
render::MeshData build_mesh(const Mesh& mesh, const std::string& asset_dir);

struct MeshHash {
  size_t operator()(const Mesh& m) const;
};

class MeshCache {
 public:
  MeshCache(render::Renderer& renderer, std::string asset_dir)
      : renderer_(renderer), asset_dir_(std::move(asset_dir)) {}
  // The uploaded mesh, or none when it could not be built.
  render::MeshId get(const Mesh& mesh);
  size_t size() const { return meshes_.size(); }

 private:
  render::Renderer& renderer_;
  std::string asset_dir_;
  std::unordered_map<Mesh, render::MeshId, MeshHash> meshes_;
};

}  // namespace cy
