// A scene names the level rules it plays (LevelManager's `rules`) instead of being a level
// number; a designer's level number outside the Levels list does not load.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/scene_loader.hpp"
#include "platform/core/world.hpp"
#include "platform/storage/settings_store.hpp"
#include "shell/level_rules.hpp"
#include "shell/preferences.hpp"

namespace cy {
namespace {

// A level manager with one level and the sea ship it may hide, and `extra` fields.
std::string yard(const std::string& extra) {
  return R"({"objects": [{"name": "Levels", "children": [{"name": "Yard", "active": false}]},
      {"name": "SeaShip"},
      {"name": "Shell", "components": [{"type": "LevelManager", "Levels": ["Levels/Yard"], "seaShip": "SeaShip")" +
         extra + "}]}]}";
}

class RuleSets : public ::testing::Test {
 protected:
  void SetUp() override {
    SettingsStore::instance().delete_all();
    Preferences::ForgetInstance();
    Preferences::Instance().Level(1);
  }
  // Loads and starts the yard; empty when it loaded.
  std::string start(const std::string& extra) {
    world = std::make_unique<World>();
    auto loaded = load_scene_json(*world, nlohmann::json::parse(yard(extra)), "yard.json", CY_ASSET_DIR);
    if (auto* e = std::get_if<LoadError>(&loaded)) return e->message();
    world->place_roots(std::move(std::get<LoadedRoots>(loaded)));
    world->frame(1.0f / 60);
    return {};
  }
  std::unique_ptr<World> world;
};

TEST_F(RuleSets, ANamedSetPlaysItsRulesWhileTheSceneLasts) {
  struct Case {
    const char* rules;
    int level;  // whose rules play
    bool ship_hidden;
  } cases[] = {{"ofTheLevel", 1, false},    {"plain", 0, false}, {"shipBuilding", 4, true},
               {"containerPort", 6, false}, {"gate", 10, true},  {"partGroupsAhead", 13, false}};
  for (const Case& c : cases) {
    ASSERT_EQ(start(std::string(R"(, "rules": ")") + c.rules + "\""), "") << c.rules;
    EXPECT_EQ(current_level(), c.level) << c.rules;
    EXPECT_EQ(world->find("SeaShip") == nullptr, c.ship_hidden) << c.rules;
    EXPECT_EQ(Preferences::Instance().Level(), 1) << c.rules << ": the stored progress is not the rules'";
    world.reset();
    EXPECT_EQ(current_level(), 1) << c.rules << ": the next scene plays its own level's rules";
  }
}

TEST_F(RuleSets, ALevelNumberOutsideTheListIsALoadError) {
  EXPECT_EQ(start(R"(, "testLevel": true, "testLevelNum": 1)"), "");
  for (const char* number : {"0", "2", "4"}) {
    const std::string error = start(std::string(R"(, "testLevel": true, "testLevelNum": )") + number);
    EXPECT_NE(error.find(std::string("testLevelNum ") + number + " is not in the Levels list (1 to 1)"),
              std::string::npos)
        << error;
  }
}

}  // namespace
}  // namespace cy
