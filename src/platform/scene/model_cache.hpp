#pragma once
// Model nodes on the renderer: each model file is read and uploaded once (every node's triangles,
// its pictures as textures); a node then draws as one part per material. A scene object's
// material colour repaints the model's paint (materials named "Paint..."), so one model serves
// every livery while glass, tyres and lamps keep their own colours; one renderer material per
// colour in use. A file that cannot be read is reported once (file and problem) and then draws nothing.
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/model/model.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene/render_components.hpp"

namespace cy {

inline constexpr std::string_view kPaintPrefix = "Paint";

// The renderer's description of a model material under a tint (which only paint takes): base colour,
// roughness, metalness and their pictures, and the normal map. The renderer draws no occlusion,
// metal/rough or emissive maps yet; the reader keeps them in the model.
struct ModelTextures {
  render::TextureId base_colour;
  render::TextureId normal;
};
render::Material describe_model_material(const model::SurfaceMaterial& m, const ModelTextures& textures, vec4 tint);

class ModelCache {
 public:
  ModelCache(render::Renderer& renderer, std::string asset_dir)
      : renderer_(renderer), asset_dir_(std::move(asset_dir)) {}

  struct Part {
    render::MeshId mesh;
    render::MaterialId material;
  };
  // What draws the node under `tint` seen from `distance` metres: the node's own triangles, or
  // those of its level of detail for that distance. Empty for an unreadable file or a node
  // without triangles.
  const std::vector<Part>& parts(const ModelNode& node, vec4 tint, float distance = 0.0f);
  size_t triangles(const ModelNode& node);

 private:
  struct NodeParts {
    std::vector<std::pair<render::MeshId, int>> meshes;  // per primitive: its mesh and model material
    size_t triangles = 0;
    std::vector<float> starts{0.0f};  // where the node (0) and each of its levels of detail start
    std::vector<std::string> levels;  // the levels of detail by name, nearest first
  };
  struct File {
    std::vector<model::SurfaceMaterial> materials;
    std::vector<render::TextureId> textures;  // per model image
    std::unordered_map<std::string, NodeParts> nodes;
    std::map<std::tuple<int, float, float, float, float>, render::MaterialId> tinted;
  };
  // A node under one tint: its parts and those of each level of detail.
  struct Levels {
    std::vector<float> starts;
    std::vector<std::vector<Part>> parts;
  };
  File& file(const std::string& path);
  render::MaterialId material(File& f, int index, vec4 tint);
  std::vector<Part> tinted_parts(File& f, const NodeParts& node, vec4 tint);

  render::Renderer& renderer_;
  std::string asset_dir_;
  std::unordered_map<std::string, File> files_;
  std::map<std::tuple<std::string, std::string, float, float, float, float>, Levels> parts_;
};

}  // namespace cy
