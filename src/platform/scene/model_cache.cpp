/*
 * Loads model files once, uploads their textures and meshes, and hands out the mesh and material
 * pairs that draw a node. A call to parts goes through file for the uploaded data, then through
 * tinted_parts and material for the tint, and keeps the outcome by node and tint. Distance only
 * picks among levels already built. Failed files stay in the cache as empty entries, so they are
 * not read again.
 */
#include "platform/scene/model_cache.hpp"

#include "platform/core/asset_path.hpp"
#include "platform/core/log.hpp"
#include "platform/render/render_error.hpp"

namespace cy {
namespace {

// Corners are copied one for one in their order, which is why the indices can be taken over
// unchanged.
render::MeshData mesh_of(const model::Primitive& p) {
  render::MeshData out;
  out.vertices.reserve(p.corners.size());
  for (const model::Corner& c : p.corners) out.vertices.push_back({c.position, c.normal, c.uv, c.colour});
  out.indices = p.indices;
  return out;
}

}  // namespace

render::Material describe_model_material(const model::SurfaceMaterial& m, const ModelTextures& textures, vec4 tint) {
  render::Material out;
  // The tint multiplies channel by channel, alpha included: a tint alpha of 0.5 on opaque paint
  // gives 0.5, and the blend choice below then makes it transparent.
  out.colour = m.name.starts_with(kPaintPrefix) ? m.base_colour * tint : m.base_colour;
  out.main_texture.texture = textures.base_colour;
  out.normal_texture.texture = textures.normal;
  out.roughness = m.roughness;
  out.metalness = m.metallic;
  out.blend = m.transparent || out.colour.a < 1.0f ? render::BlendMode::transparent : render::BlendMode::opaque;
  return out;
}

ModelCache::File& ModelCache::file(const std::string& path) {
  if (auto it = files_.find(path); it != files_.end()) return it->second;
  // The entry is made before reading, so a failure is remembered as well. References to
  // unordered_map elements survive later insertions, so callers can hold the result.
  File& f = files_[path];
  try {
    std::string problem;
    const std::optional<std::filesystem::path> at = asset_file(asset_dir_, path, problem);
    if (!at) throw model::ModelError("model path " + problem);
    const model::Model m = model::load_glb(at->string());
    f.materials = m.materials;
    std::vector<bool> colour_images(m.images.size(), false);  // base colours are stored sRGB, other maps as is
    // Has to finish before the upload loop, because the colour flag is passed when a texture is
    // added. An image used as base colour by any one material counts as colour.
    for (const model::SurfaceMaterial& material : m.materials)
      if (material.base_colour_image >= 0 && static_cast<size_t>(material.base_colour_image) < m.images.size())
        colour_images[static_cast<size_t>(material.base_colour_image)] = true;
    // Textures are added in image order, so a material's image number is also its index in
    // f.textures.
    for (size_t i = 0; i < m.images.size(); ++i)
      f.textures.push_back(
          renderer_.add_texture(m.images[i], render::TextureOptions{true, true, true, colour_images[i]}));
    for (const model::Node& n : m.nodes) {
      NodeParts& parts = f.nodes[n.name];
      for (const model::Primitive& p : n.primitives) {
        parts.meshes.emplace_back(renderer_.add_mesh(mesh_of(p)), p.material);
        parts.triangles += p.indices.size() / 3;
      }
      // Each level adds one start and one name. As starts already holds 0 for the node itself, it
      // stays one longer than levels.
      for (const model::Node* level : m.levels_of_detail(n.name)) {
        parts.starts.push_back(level->lod_distance);
        parts.levels.push_back(level->name);
      }
    }
  } catch (const std::runtime_error& e) {  // an unreadable file (ModelError) or no GPU resource (RenderError)
    log::error(std::string("model not drawn: ") + e.what());
    // Drops whatever was filled in before the error, so a model never draws in part; its nodes are
    // then simply not found.
    f = File{};
  }
  return f;
}

// Makes a renderer material the first time an index and tint meet in this file, and returns the
// same id afterwards. Tints are compared exactly. A negative index means the primitive has no
// material and takes a default SurfaceMaterial.
render::MaterialId ModelCache::material(File& f, int index, vec4 tint) {
  const auto key = std::make_tuple(index, tint.r, tint.g, tint.b, tint.a);
  if (auto it = f.tinted.find(key); it != f.tinted.end()) return it->second;
  const model::SurfaceMaterial plain;
  const model::SurfaceMaterial& m = index >= 0 ? f.materials[index] : plain;
  auto texture = [&f](int image) { return image >= 0 ? f.textures[image] : render::TextureId{}; };
  const ModelTextures textures{texture(m.base_colour_image), texture(m.normal_image)};
  const render::MaterialId id = renderer_.add_material(describe_model_material(m, textures, tint));
  f.tinted.emplace(key, id);
  return id;
}

std::vector<ModelCache::Part> ModelCache::tinted_parts(File& f, const NodeParts& node, vec4 tint) {
  std::vector<Part> out;
  for (const auto& [mesh, material_index] : node.meshes) out.push_back({mesh, material(f, material_index, tint)});
  return out;
}

// Builds every level of the node for this tint on the first call; distance is not in the key. The
// returned reference stays good while the cache lives, since map entries do not move and none is
// erased or changed here.
const std::vector<ModelCache::Part>& ModelCache::parts(const ModelNode& node, vec4 tint, float distance) {
  const auto key = std::make_tuple(node.file, node.node, tint.r, tint.g, tint.b, tint.a);
  auto it = parts_.find(key);
  if (it == parts_.end()) {
    Levels levels;
    File& f = file(node.file);
    if (auto found = f.nodes.find(node.node); found != f.nodes.end()) {
      levels.starts = found->second.starts;
      // The node's own parts go first so that parts and starts share an index: with starts 0, 40
      // and 120, parts[1] is the level that begins at 40.
      levels.parts.push_back(tinted_parts(f, found->second, tint));
      for (const std::string& level : found->second.levels)
        levels.parts.push_back(tinted_parts(f, f.nodes[level], tint));
    } else {
      // An unknown node gets one start and one empty list, so the lookup at the end still has an
      // entry to return.
      levels.starts = {0.0f};
      levels.parts.emplace_back();
    }
    it = parts_.emplace(key, std::move(levels)).first;
  }
  const Levels& levels = it->second;
  return levels.parts[model::level_at(levels.starts, distance)];
}

// Counts the node's own triangles, not those of its levels of detail. It reads and uploads the
// file if nothing has asked for it yet.
size_t ModelCache::triangles(const ModelNode& node) {
  File& f = file(node.file);
  const auto it = f.nodes.find(node.node);
  return it == f.nodes.end() ? 0 : it->second.triangles;
}

}  // namespace cy
