// The object switch that scene events call to open a stage: it hides one set of objects and shows
// another, in that order, and says which of its objects is gone.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "log_capture.hpp"
#include "platform/core/scene_loader.hpp"
#include "platform/core/world.hpp"
#include "platform/scene/scene_events.hpp"

namespace cy {
namespace {

// A crane panel that is up, a loader stage that is not, and a stage that, when it opens, puts the
// panel away and brings the loader in. "Shared" is on both lists: showing comes last, so it stays.
constexpr const char* kScene = R"({"objects": [
    {"name": "CranePanel"},
    {"name": "LoaderStage", "active": false},
    {"name": "Shared"},
    {"name": "Opener", "active": false, "components": [
      {"type": "ObjectSwitch", "hide": ["CranePanel", "Shared"], "show": ["LoaderStage", "Shared"]},
      {"type": "ActivationEvent", "onActivate": [{"target": "Opener", "component": "ObjectSwitch", "op": "Switch"}]}]}]})";

class ObjectSwitchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto loaded = load_scene_json(world, nlohmann::json::parse(kScene), "switch scene", CY_ASSET_DIR);
    auto* roots = std::get_if<LoadedRoots>(&loaded);
    ASSERT_TRUE(roots) << std::get<LoadError>(loaded).message();
    for (auto& root : *roots) objects.push_back(root.get());
    world.place_roots(std::move(*roots));
  }
  GameObject& object(int i) { return *objects[i]; }

  World world;
  std::vector<GameObject*> objects;  // CranePanel, LoaderStage, Shared, Opener
};

TEST_F(ObjectSwitchTest, AnEventHidesOneStageAndShowsTheNext) {
  object(3).set_active(true);
  EXPECT_FALSE(object(0).active_self());
  EXPECT_TRUE(object(1).active_self());
  EXPECT_TRUE(object(2).active_self());
}

TEST_F(ObjectSwitchTest, AnObjectThatIsGoneIsNamedAndTheRestStillSwitch) {
  testing::LogCapture log;
  world.destroy(object(0));
  world.frame(1.0f / 60);
  object(3).set_active(true);
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_NE(log.errors[0].find("Opener"), std::string::npos) << log.errors[0];
  EXPECT_NE(log.errors[0].find("hide"), std::string::npos) << log.errors[0];
  EXPECT_TRUE(object(1).active_self());
}

TEST_F(ObjectSwitchTest, ANameThatIsNotInTheSceneFailsTheLoad) {
  World other;
  auto loaded = load_scene_json(other, nlohmann::json::parse(R"({"objects": [
      {"name": "Opener", "components": [{"type": "ObjectSwitch", "hide": ["CranePanel"], "show": []}]}]})"),
                                "switch scene", CY_ASSET_DIR);
  auto* error = std::get_if<LoadError>(&loaded);
  ASSERT_TRUE(error);
  EXPECT_NE(error->message().find("hide"), std::string::npos) << error->message();
}

}  // namespace
}  // namespace cy
