// The game-play shell (the "Shell" object and the "Canvas" with its panels) lives in two prefabs,
// assets/prefabs/shell/shell.json and canvas.json, and the ad and cross-promotion object in
// monetisation/facade.json. Every shipped scene instances them instead of holding its own copy, so a
// copy that drifts from the game's panels or ad settings cannot come back; nor may any scene or
// prefab hold a verbatim copy of another prefab.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/core/scene_loader.hpp"
#include "platform/core/text_file.hpp"
#include "platform/core/world.hpp"

namespace cy {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

std::vector<fs::path> json_files_under(const std::string& folder) {
  std::vector<fs::path> out;
  for (const auto& e : fs::recursive_directory_iterator(fs::path(CY_ASSET_DIR) / folder))
    if (e.is_regular_file() && e.path().extension() == ".json" && e.path().filename() != "build.json")
      out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<fs::path> shipped_scenes() { return json_files_under("scenes"); }

json read_json(const fs::path& file) { return json::parse(read_text_file(file.string()).value_or("null")); }

// Every object entry of a document, nested ones and those an instance adds included.
void each_entry(const json& v, const std::function<void(const json&)>& visit) {
  if (v.is_object()) {
    if (v.contains("name") || v.contains("prefab")) visit(v);
    for (const auto& item : v.items()) each_entry(item.value(), visit);
  } else if (v.is_array()) {
    for (const json& item : v) each_entry(item, visit);
  }
}

TEST(SharedCanvas, NoSceneHoldsItsOwnCopyOfTheShellOrItsPanels) {
  const std::vector<std::string> panels = {"pnGamePlay",   "pnPause",      "pnLevelComplete", "pnGameOver",
                                           "MissionPanel", "pnPleaseWait", "FadeScreen"};
  const std::vector<std::string> shell_types = {"GameManager", "ProgressBar"};
  const auto scenes = shipped_scenes();
  ASSERT_GT(scenes.size(), 10u);
  for (const fs::path& scene : scenes) {
    each_entry(read_json(scene), [&](const json& entry) {
      const std::string name = entry.value("name", "");
      EXPECT_EQ(std::count(panels.begin(), panels.end(), name), 0) << scene << " holds its own panel " << name;
      for (const json& c : entry.value("components", json::array()))
        EXPECT_EQ(std::count(shell_types.begin(), shell_types.end(), c.value("type", "")), 0)
            << scene << ": object " << name << " has its own " << c.value("type", "");
    });
  }
}

TEST(SharedCanvas, NoSceneHoldsItsOwnCopyOfTheMonetisationObject) {
  const std::vector<std::string> names = {"Monetisation", "TovikCrossPromo"};
  const std::vector<std::string> types = {"TovikSdk", "CrossPromo"};
  for (const fs::path& scene : shipped_scenes()) {
    each_entry(read_json(scene), [&](const json& entry) {
      if (entry.contains("prefab")) return;  // an instance may rename its root
      const std::string name = entry.value("name", "");
      EXPECT_EQ(std::count(names.begin(), names.end(), name), 0) << scene << " holds its own " << name;
      for (const json& c : entry.value("components", json::array()))
        EXPECT_EQ(std::count(types.begin(), types.end(), c.value("type", "")), 0)
            << scene << ": object " << name << " has its own " << c.value("type", "");
    });
  }
}

// An object entry without the settings that place one instance (where it stands, whether it starts
// active): what is left is what a prefab would hold.
json without_placement(json entry) {
  for (const char* key : {"position", "rotation", "scale", "active", "tag", "keep"}) entry.erase(key);
  return entry;
}

TEST(SharedCanvas, NoSceneOrPrefabHoldsAVerbatimCopyOfAPrefab) {
  std::vector<std::pair<fs::path, json>> prefabs;
  for (const fs::path& file : json_files_under("prefabs"))
    prefabs.emplace_back(file, without_placement(read_json(file)));
  ASSERT_GT(prefabs.size(), 20u);
  std::vector<fs::path> files = shipped_scenes();
  for (const auto& p : prefabs) files.push_back(p.first);
  for (const fs::path& file : files) {
    const json doc = read_json(file);
    each_entry(doc, [&](const json& entry) {
      if (&entry == &doc) return;  // a prefab file is its own prefab
      const json body = without_placement(entry);
      for (const auto& [prefab, content] : prefabs)
        EXPECT_NE(body, content) << file << ": object " << entry.value("name", "") << " is a copy of " << prefab;
    });
  }
}

// The two prefabs name each other's objects from the top of the scene ("/Canvas/pnPause",
// "/Shell"): a scene places both at its top, or neither.
TEST(SharedCanvas, ScenesPlaceTheShellAndTheCanvasTogetherAtTheirTop) {
  int with_shell = 0;
  for (const fs::path& scene : shipped_scenes()) {
    const json doc = read_json(scene);
    int shells = 0, canvases = 0;
    for (const json& o : doc.value("objects", json::array())) {
      shells += o.value("prefab", "") == "shell/shell";
      canvases += o.value("prefab", "") == "shell/canvas";
    }
    EXPECT_EQ(shells, canvases) << scene;
    EXPECT_LE(shells, 1) << scene;
    with_shell += shells;
  }
  EXPECT_GE(with_shell, 17);  // GamePlay and every yard but the showcase
}

TEST(SharedCanvas, EveryShippedSceneLoads) {
  for (const fs::path& scene : shipped_scenes()) {
    World world;
    auto result = load_scene_file(world, scene.string(), CY_ASSET_DIR);
    if (auto* e = std::get_if<LoadError>(&result)) ADD_FAILURE() << e->message();
  }
}

}  // namespace
}  // namespace cy
