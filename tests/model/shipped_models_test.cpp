// The models the game ships: each reads in full, each of its nodes has triangles and is drawn by
// a shipped scene or prefab (a node renamed in its script, or a model nothing uses, shows here),
// each level of detail is lighter than the mesh it replaces, and each model stays within the
// triangle budget of a machine seen close up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "platform/model/model.hpp"

namespace cy {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = fs::path(CY_TEST_DIR) / ".." / "assets";
// The most triangles one model may have: the tower crane, the heaviest, is about 7 000.
constexpr std::size_t kTriangleBudget = 8000;

// Model file ("models/x.glb") -> the node names shipped scenes and prefabs draw from it.
using Drawn = std::map<std::string, std::set<std::string>>;

void collect(const nlohmann::json& j, Drawn& drawn) {
  if (j.is_object()) {
    if (j.contains("file") && j.contains("node") && j["file"].is_string() && j["node"].is_string())
      drawn[j["file"].get<std::string>()].insert(j["node"].get<std::string>());
    for (const auto& [key, value] : j.items()) collect(value, drawn);
  } else if (j.is_array()) {
    for (const auto& value : j) collect(value, drawn);
  }
}

Drawn drawn_by_shipped_files() {
  Drawn drawn;
  for (const char* folder : {"scenes", "prefabs"})
    for (const auto& entry : fs::recursive_directory_iterator(kAssets / folder))
      if (entry.path().extension() == ".json") {
        std::ifstream in(entry.path());
        collect(nlohmann::json::parse(in), drawn);
      }
  return drawn;
}

std::vector<fs::path> shipped_models() {
  std::vector<fs::path> models;
  for (const auto& entry : fs::directory_iterator(kAssets / "models"))
    if (entry.path().extension() == ".glb") models.push_back(entry.path());
  std::sort(models.begin(), models.end());
  return models;
}

TEST(ShippedModels, EachReadsInFullAndEveryNodeIsDrawnWithinTheBudget) {
  const Drawn drawn = drawn_by_shipped_files();
  const std::vector<fs::path> models = shipped_models();
  ASSERT_FALSE(models.empty());
  for (const fs::path& path : models) {
    const std::string file = "models/" + path.filename().string();
    SCOPED_TRACE(file);
    model::Model m;
    ASSERT_NO_THROW(m = model::load_glb(path.string()));
    const auto used = drawn.find(file);
    ASSERT_TRUE(used != drawn.end()) << "no shipped scene or prefab draws it";
    std::size_t triangles = 0;
    for (const model::Node& node : m.nodes) {
      EXPECT_GT(node.triangle_count(), 0u) << node.name << " has no triangles";
      if (model::level_name(node.name).level > 0) continue;  // drawn in its base node's place
      EXPECT_TRUE(used->second.count(node.name)) << node.name << " is drawn by no shipped scene or prefab";
      triangles += node.triangle_count();
      // Each level of detail is lighter than what it stands in for, or it saves nothing.
      std::size_t nearer = node.triangle_count();
      for (const model::Node* level : m.levels_of_detail(node.name)) {
        EXPECT_LT(level->triangle_count(), nearer) << level->name;
        nearer = level->triangle_count();
      }
    }
    EXPECT_LE(triangles, kTriangleBudget);
  }
}

}  // namespace
}  // namespace cy
