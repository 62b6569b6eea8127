#pragma once
// A model as the game uses it: named nodes in a hierarchy, each with its own triangles and the
// materials they are drawn with, in the game's left-handed space (metres, +Y up, +Z forward).
// Scene objects draw one node each, so the parts a component moves (a jib, a trolley, a wheel)
// are separate nodes.
#include <cstdint>
#include <glm/glm.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/image/image.hpp"

namespace cy::model {

// A model that cannot be read; the message names the file and the problem.
class ModelError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Corner {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  glm::vec2 uv{0.0f};
  glm::vec3 colour{1.0f};  // the file's COLOR_0 (its alpha unused): multiplies the base colour; baked occlusion
};

// Triangles of one material, wound so that cross(b - a, c - a) points out of the solid.
struct Primitive {
  std::vector<Corner> corners;
  std::vector<std::uint32_t> indices;
  int material = -1;  // index into Model::materials; -1: plain white
};

// Metal/rough surface description; image fields index Model::images (-1: none).
struct SurfaceMaterial {
  std::string name;
  glm::vec4 base_colour{1.0f};
  float metallic = 1.0f;
  float roughness = 1.0f;
  glm::vec3 emissive{0.0f};
  int base_colour_image = -1;
  int metal_rough_image = -1;
  int normal_image = -1;
  int occlusion_image = -1;
  int emissive_image = -1;
  bool transparent = false;  // alpha mode "BLEND"
};

// A node named "<base>_LOD<n>" (n from 1) is level of detail n of the node "<base>": a simpler
// mesh drawn in its place from `lod_distance` metres away (the node's extras {"lodDistance": m}).
// Levels further down the list start further away.
struct Node {
  std::string name;
  int parent = -1;        // index into Model::nodes; -1: a root
  glm::mat4 local{1.0f};  // relative to the parent
  std::vector<Primitive> primitives;
  float lod_distance = 0.0f;  // levels of detail only

  std::size_t triangle_count() const;
};

// The base name and level of a level-of-detail node's name ("Mast_LOD2" -> "Mast", 2); level 0
// for any other name.
struct LevelName {
  std::string_view base;
  int level = 0;
};
LevelName level_name(std::string_view node_name);

// Which of a node's meshes to draw `distance` metres away, given the distance each starts at:
// `starts[0]` is the node itself (0), then its levels of detail, ascending.
std::size_t level_at(const std::vector<float>& starts, float distance);

// How much of a file to read: every part, or only the node names and hierarchy (for checking a
// scene's references while it loads, without decoding triangles and pictures).
enum class Detail { full, outline };

struct Model {
  std::vector<Node> nodes;
  std::vector<SurfaceMaterial> materials;
  std::vector<image::Image> images;

  // The node called `name`, or null.
  const Node* find(std::string_view name) const;
  // The levels of detail of the node called `name`, nearest first (empty for a node without them).
  std::vector<const Node*> levels_of_detail(std::string_view name) const;
  // The node's placement relative to the model's root.
  glm::mat4 model_matrix(const Node& node) const;
};

// Reads binary glTF 2.0 (.glb) bytes; `source_name` names them in errors ("crane.glb: ...").
// Node names must be unique and not empty: scenes refer to nodes by name.
Model parse_glb(std::string_view bytes, const std::string& source_name, Detail detail = Detail::full);
Model load_glb(const std::string& path, Detail detail = Detail::full);

}  // namespace cy::model
