// The scene manager: loads replace the scene at the end of a frame; kept objects move along;
// background loads hold at 0.9 until activation is allowed.
#include <gtest/gtest.h>

#include "log_capture.hpp"
#include "platform/core/world.hpp"
#include "temp_dir.hpp"

namespace cy {
namespace {

// Runs a World against three scene files written to a temporary directory. The constructor makes
// Dock the live scene through load_now, so a test begins with one entry in `loaded` and the
// objects DockRoot and Radio. load leaves the scene alone until world.frame is called, load_now
// acts at once and returns its error, and load_async hands back an object to poll. Ref handles
// taken before a load show whether an object was destroyed, because they then test false where a
// plain pointer would dangle.
class Scenes : public ::testing::Test {
 protected:
  Scenes() {
    assets.write("scenes/Dock.json", R"({"objects": [{"name": "DockRoot"}, {"name": "Radio", "keep": true}]})");
    assets.write("scenes/Quay.json", R"({"objects": [{"name": "QuayRoot"}]})");
    assets.write("scenes/Broken.json",
                 R"({"objects": [{"name": "Crane", "components": [{"type": "TestNoSuchThing"}]}]})");
    // Comes before the first load, because scene names are looked up in the scenes folder of this
    // directory: "Dock" becomes scenes/Dock.json.
    world.scenes().set_asset_dir(assets.str());
    // Indexes count from 0, so Quay is 1. Broken has no index and is loaded by name.
    world.scenes().set_build_order({"Dock", "Quay"});
    // Set before load_now so that the first load is recorded too; a later test expects "Dock" at
    // the front of the list.
    world.scenes().on_loaded = [this](const std::string& name) { loaded.push_back(name); };
    const auto error = world.scenes().load_now("Dock");
    if (error) ADD_FAILURE() << *error;
  }
  // Declared before `world` and so destroyed after it: the files outlast the world that loads
  // them.
  testing::TempDir assets;
  World world;
  std::vector<std::string> loaded;
};

TEST_F(Scenes, LoadByNameReplacesTheSceneAtTheEndOfTheFrame) {
  const Ref<GameObject> dock_root(world.find("DockRoot"));
  // An object made by code belongs to the running scene as much as one from the file, and goes
  // with it unless it is kept.
  const Ref<GameObject> made_at_run_time(world.create("Truck"));
  ASSERT_TRUE(dock_root);
  world.scenes().load("Quay");
  EXPECT_TRUE(dock_root);  // nothing changes before the frame ends
  EXPECT_EQ(world.scenes().active_scene(), "Dock");
  world.frame(1.0f / 60);
  EXPECT_FALSE(dock_root);
  EXPECT_FALSE(made_at_run_time);
  EXPECT_NE(world.find("QuayRoot"), nullptr);
  EXPECT_EQ(world.scenes().active_scene(), "Quay");
  EXPECT_EQ(loaded, (std::vector<std::string>{"Dock", "Quay"}));
}

TEST_F(Scenes, LoadByBuildIndex) {
  world.scenes().load(1);
  world.frame(1.0f / 60);
  EXPECT_EQ(world.scenes().active_scene(), "Quay");
}

TEST_F(Scenes, BadBuildIndexLogsAnErrorAndKeepsTheScene) {
  testing::LogCapture log;
  // The build order has two entries, so 1 is the last valid index.
  world.scenes().load(5);
  world.frame(1.0f / 60);
  EXPECT_EQ(world.scenes().active_scene(), "Dock");
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_NE(log.errors[0].find("5"), std::string::npos);
}

TEST_F(Scenes, KeptObjectsSurviveLoads) {
  GameObject& music = world.create("Music");
  GameObject& child = world.create("Announcer", world.find("DockRoot"));
  child.keep_across_loads();  // moves to the top of the scene to go along
  music.keep_across_loads();
  const Ref<GameObject> radio(world.find("Radio"));  // kept by the scene file
  ASSERT_TRUE(radio);
  world.scenes().load("Quay");
  world.frame(1.0f / 60);
  world.scenes().load("Dock");
  world.frame(1.0f / 60);
  // Comparing addresses shows that the very same object came through both loads, not a new one
  // with its name.
  EXPECT_EQ(world.find("Music"), &music);
  EXPECT_EQ(world.find("Announcer"), &child);
  EXPECT_EQ(child.parent(), nullptr);
  EXPECT_TRUE(radio);
  // The five are Music, Announcer, the kept Radio, and the DockRoot and Radio made by the second
  // load of Dock.
  EXPECT_EQ(world.find_all_with_tag("Untagged").size(), 5u);  // two Radios: the kept one and the new copy
}

TEST_F(Scenes, BackgroundLoadHoldsAtNineTenthsUntilActivationIsAllowed) {
  const Ref<GameObject> dock_root(world.find("DockRoot"));
  auto load = world.scenes().load_async("Quay");
  EXPECT_FLOAT_EQ(load->progress(), 0);
  // Far more frames than the load needs, so that it is the missing permission that holds it at
  // 0.9.
  for (int i = 0; i < 30; ++i) world.frame(1.0f / 60);
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  EXPECT_FALSE(load->done());
  EXPECT_TRUE(dock_root);  // the current scene goes on meanwhile
  EXPECT_EQ(world.find("QuayRoot"), nullptr);

  load->allow_activation = true;
  world.frame(1.0f / 60);
  EXPECT_TRUE(load->done());
  EXPECT_FLOAT_EQ(load->progress(), 1.0f);
  EXPECT_FALSE(dock_root);
  EXPECT_NE(world.find("QuayRoot"), nullptr);
  EXPECT_EQ(world.scenes().active_scene(), "Quay");
}

TEST_F(Scenes, FailedLoadReportsTheErrorAndKeepsTheScene) {
  std::vector<std::string> failures;
  // With a handler set, the failure goes to it and the run goes on, as the last check of this test
  // shows.
  world.scenes().on_failed = [&](const std::string& message) { failures.push_back(message); };
  world.scenes().load("Broken");
  world.frame(1.0f / 60);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("Broken.json"), std::string::npos) << failures[0];
  EXPECT_NE(failures[0].find("TestNoSuchThing"), std::string::npos) << failures[0];
  EXPECT_EQ(world.scenes().active_scene(), "Dock");
  EXPECT_NE(world.find("DockRoot"), nullptr);
  EXPECT_FALSE(world.quit_requested());
}

TEST_F(Scenes, FailedLoadEndsTheRunWithCodeOneByDefault) {
  testing::LogCapture log;
  // No on_failed is set here, so the failure is logged and the world is asked to quit.
  world.scenes().load("NoSuchScene");
  world.frame(1.0f / 60);
  EXPECT_TRUE(world.quit_requested());
  EXPECT_EQ(world.exit_code(), 1);
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_NE(log.errors[0].find("NoSuchScene.json"), std::string::npos) << log.errors[0];
}

TEST_F(Scenes, LoadNowReturnsTheErrorOfABadScene) {
  const auto error = world.scenes().load_now("Broken");
  ASSERT_TRUE(error);
  EXPECT_NE(error->find("unknown component type"), std::string::npos) << *error;
  EXPECT_EQ(world.scenes().active_scene(), "Dock");
}

TEST_F(Scenes, SceneFileNamesAFileUnderTheAssetDirectory) {
  EXPECT_EQ(world.scenes().scene_file("Quay"), (assets.path() / "scenes" / "Quay.json").string());
  const std::string own = assets.write("elsewhere/Test.json", R"({"objects": [{"name": "Own"}]})");
  // A full path to a scene file comes back unchanged, with no folder or extension added.
  EXPECT_EQ(world.scenes().scene_file(own), own);
  // load_now returns an error or nothing, so a false result means the scene loaded.
  ASSERT_FALSE(world.scenes().load_now(own));
  EXPECT_NE(world.find("Own"), nullptr);
}

}  // namespace
}  // namespace cy
