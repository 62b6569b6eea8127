/*
 * Turns Mesh values into triangles and keeps one renderer mesh for each distinct value.
 * MeshCache::get looks the value up by MeshHash and, when it is new, runs build_mesh, uploads the
 * result and stores the id. Failures leave build_mesh as RenderError; get logs them and stores an
 * empty id.
 */
#include "platform/scene/mesh_cache.hpp"

#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/asset_path.hpp"
#include "platform/core/log.hpp"
#include "platform/render/obj_reader.hpp"
#include "platform/render/primitives.hpp"
#include "platform/render/render_error.hpp"

namespace cy {
namespace {

constexpr int kDefaultSides = 16;
constexpr int kDefaultGirderBays = 8;

// Round primitives are made one unit across and stretched to the mesh's width and depth.
render::MeshData stretched(render::MeshData data, vec3 scale) {
  data.transform(glm::scale(mat4(1.0f), scale));
  return data;
}

}  // namespace

render::MeshData build_mesh(const Mesh& m, const std::string& asset_dir) {
  const int sides = m.segments > 0 ? m.segments : kDefaultSides;
  // Height stays 1 here because the cylinder and cone are already made at their full height; only
  // width and depth are stretched.
  const vec3 across{m.size.x, 1, m.size.z};
  switch (m.kind) {
    case MeshKind::box:
      return render::make_box(m.size);
    case MeshKind::cylinder:
      return stretched(render::make_cylinder(0.5f, m.size.y, sides), across);
    case MeshKind::cone:
      return stretched(render::make_cone(0.5f, m.size.y, sides), across);
    case MeshKind::sphere:
      // Rings follow the sides at 5 to 8, so 16 sides give 10 rings; the floor of 4 keeps coarse
      // spheres closed, as 3 sides would give 1.
      return stretched(render::make_sphere(0.5f, sides, std::max(4, sides * 5 / 8)), m.size);
    case MeshKind::capsule: {
      // The caps stay round: the capsule is made at its width, then stretched in depth only.
      const float radius = m.size.x / 2;
      // The height is never less than the two caps: width 2 and height 1 give radius 1 and height
      // 2.
      return stretched(render::make_capsule(radius, std::max(m.size.y, 2 * radius), sides),
                       {1, 1, m.size.z / m.size.x});
    }
    case MeshKind::plane:
      return render::make_plane(m.size.x, m.size.z);
    case MeshKind::girder:
      // Here segments counts bays, so zero or less takes the girder's own default.
      return render::make_girder({m.size.y, m.size.x, m.segments > 0 ? m.segments : kDefaultGirderBays});
    case MeshKind::file: {
      std::string problem;
      const std::optional<std::filesystem::path> file = asset_file(asset_dir, m.file.path, problem);
      if (!file) throw render::RenderError("mesh path " + problem);
      return render::load_obj(file->string());
    }
    case MeshKind::model:
      throw render::RenderError("model node " + m.model.file + " \"" + m.model.node + "\" is drawn by its model");
  }
  throw render::RenderError("unknown mesh kind");
}

// Equal meshes must give equal hashes, or get would miss the stored entry and upload again.
size_t MeshHash::operator()(const Mesh& m) const {
  size_t h = std::hash<int>()(static_cast<int>(m.kind));
  auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  for (int i = 0; i < 3; ++i) mix(std::hash<float>()(m.size[i]));
  mix(std::hash<int>()(m.segments));
  mix(std::hash<std::string>()(m.file.path));
  mix(std::hash<std::string>()(m.model.file));
  mix(std::hash<std::string>()(m.model.node));
  return h;
}

render::MeshId MeshCache::get(const Mesh& mesh) {
  if (auto it = meshes_.find(mesh); it != meshes_.end()) return it->second;
  render::MeshId id;
  try {
    id = renderer_.add_mesh(build_mesh(mesh, asset_dir_));
  } catch (const render::RenderError& e) {
    log::error(std::string("mesh not drawn: ") + e.what());
  }
  // Stored after a failure too, so later calls find the empty id and neither retry nor log again.
  meshes_.emplace(mesh, id);
  return id;
}

}  // namespace cy
