// Live reload: a change to the running scene's file or to a prefab it places loads the scene
// again with the camera where it was; a change with a problem is shown and the scene runs on.
#include <gtest/gtest.h>

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/scene/scene_reload.hpp"
#include "temp_dir.hpp"

namespace cy {
namespace {

class LiveReload : public ::testing::Test {
 protected:
  void SetUp() override {
    write_crate(R"("position": [1, 0, 0])");
    assets.write("prefabs/unused.json", R"({"name": "Unused"})");
    assets.write("scenes/Yard.json", R"({"objects": [
        {"name": "View", "position": [0, 5, -10], "components": [{"type": "Camera"}]},
        {"name": "Crate", "prefab": "crate"}]})");
    world.scenes().set_asset_dir(assets.str());
    ASSERT_FALSE(world.scenes().load_now("Yard"));
    world.add_system(reload);
    world.frame(1.0f / 60);  // the files as they are now
  }
  void TearDown() override { world.remove_system(reload); }

  // Writes the crate prefab with `settings`, stamped later than any earlier version.
  void write_crate(const std::string& settings) {
    const std::string file = assets.write("prefabs/crate.json", R"({"name": "Crate", )" + settings + "}");
    stamp = stamp + std::chrono::seconds(2);
    std::filesystem::last_write_time(file, stamp);
  }
  vec3 crate() { return world.find("Crate")->transform().position(); }

  testing::TempDir assets;
  World world;
  std::string shown = "(nothing yet)";
  SceneReload reload{[this](const std::string& text) { shown = text; }, 1};
  std::filesystem::file_time_type stamp = std::filesystem::file_time_type::clock::now();
};

TEST_F(LiveReload, AChangedPrefabReloadsTheSceneAndKeepsTheCamera) {
  world.find("View")->transform().set_position({3, 4, 5});
  write_crate(R"("position": [2, 0, 0])");
  world.frame(1.0f / 60);  // sees the change and asks for the load
  world.frame(1.0f / 60);  // the new scene's first frame
  EXPECT_EQ(crate(), vec3(2, 0, 0));
  EXPECT_EQ(world.find("View")->transform().position(), vec3(3, 4, 5));
  EXPECT_EQ(shown, "");
}

TEST_F(LiveReload, AChangeWithProblemsIsShownAndTheLastGoodSceneRunsOn) {
  write_crate(R"("positoin": [2, 0, 0], "components": [{"type": "Rigidbody", "mas": 1}])");
  for (int i = 0; i < 3; ++i) world.frame(1.0f / 60);
  EXPECT_NE(shown.find("scene not reloaded (2 problems"), std::string::npos) << shown;
  EXPECT_NE(shown.find(R"(unknown key "positoin"; did you mean "position"?)"), std::string::npos) << shown;
  EXPECT_NE(shown.find(R"(field mas: unknown field; did you mean "mass"?)"), std::string::npos) << shown;
  ASSERT_NE(world.find("Crate"), nullptr);
  EXPECT_EQ(crate(), vec3(1, 0, 0));

  write_crate(R"("position": [4, 0, 0])");  // mended: it loads
  for (int i = 0; i < 3; ++i) world.frame(1.0f / 60);
  EXPECT_EQ(crate(), vec3(4, 0, 0));
  EXPECT_EQ(shown, "");
}

TEST_F(LiveReload, AFileTheSceneDoesNotUseChangesNothing) {
  const std::string file = assets.write("prefabs/unused.json", R"({"name": "Unused", "bogus": 1})");
  std::filesystem::last_write_time(file, stamp + std::chrono::seconds(10));
  world.find("View")->transform().set_position({3, 4, 5});
  for (int i = 0; i < 3; ++i) world.frame(1.0f / 60);
  EXPECT_EQ(shown, "(nothing yet)");
  EXPECT_EQ(world.find("View")->transform().position(), vec3(3, 4, 5));
}

TEST(SceneFiles, AreTheSceneAndEveryPrefabItPlacesNestedOnesToo) {
  testing::TempDir assets;
  const std::string scene = assets.write("scenes/Yard.json", R"({"objects": [{"prefab": "a"}, {"prefab": "b"}]})");
  assets.write("prefabs/a.json", R"({"name": "A", "children": [{"prefab": "c/d"}, {"prefab": "b"}]})");
  assets.write("prefabs/b.json", R"({"name": "B"})");
  assets.write("prefabs/c/d.json", R"({"name": "D"})");
  const auto p = [&](const char* name) { return (assets.path() / "prefabs" / name).string(); };
  EXPECT_EQ(scene_files(scene, assets.str()),
            (std::vector<std::string>{scene, p("a.json"), p("b.json"), p("c/d.json")}));
}

}  // namespace
}  // namespace cy
