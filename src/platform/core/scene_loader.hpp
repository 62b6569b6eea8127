#pragma once
// Reads scene and prefab files (JSON) into objects that have not started yet. Everything is
// checked before anything runs: one error names the file, the object, the component, the field
// and the problem. The format is described in docs/architecture.md ("Scene files").
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <variant>
#include <vector>

namespace cy {

class World;
class GameObject;

struct LoadError {
  std::string file, object, component, field, problem;
  std::string message() const;
};

using LoadedRoots = std::vector<std::unique_ptr<GameObject>>;

std::variant<LoadedRoots, LoadError> load_scene_file(World& world, const std::string& path,
                                                     const std::string& asset_dir);
// Reads a scene or prefab file (one that has no "objects" list but names, components or
// children) without running anything, and goes on past each problem: every problem it has, in
// the order of the file, each once; none for a good file.
std::vector<LoadError> check_scene_file(const std::string& path, const std::string& asset_dir);

std::variant<LoadedRoots, LoadError> load_scene_json(World& world, const nlohmann::json& scene,
                                                     const std::string& file_label, const std::string& asset_dir);

}  // namespace cy
