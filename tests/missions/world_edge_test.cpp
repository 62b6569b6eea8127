// Leaving the world loses the level: a vehicle or a load that falls below the level's kill height
// or strays out of its area, and stays out for a moment, ends the level with a reason that names it.
#include "missions/world_edge.hpp"
#include "chain_fixture.hpp"

namespace cy::testing {
namespace {

class WorldEdgeLoss : public ChainFixture {
 protected:
  WorldEdge& edge() {
    WorldEdge* e = object("Levels/Level1").get_component<WorldEdge>();
    if (!e) throw std::runtime_error("level 1 has no WorldEdge on its root");
    return *e;
  }
  std::string reason() { return gm->gameOverReason->text; }
  // A crate on its own body, tagged as a load, at `position`.
  void add_load(const std::string& name, vec3 position, bool gravity = true) {
    add_scene(R"({"objects": [{"name": ")" + name + R"(", "tag": "PickAble", "position": [)" +
              std::to_string(position.x) + "," + std::to_string(position.y) + "," + std::to_string(position.z) +
              R"(], "components": [{"type": "Rigidbody", "mass": 500, "useGravity": )" + (gravity ? "true" : "false") +
              R"(}, {"type": "BoxCollider", "size": [2, 2, 2]}]}]})");
  }
};

// The blue car of level 1 driven past the quay's edge falls into the void beyond the ground: the
// level is lost once it has been below the kill height for the edge's moment, not before.
TEST_F(WorldEdgeLoss, TheLevelOneCarOffTheQuayLosesTheLevelSayingWhy) {
  start(1, 50, true);
  GameObject& car = object("Levels/Level1/CarA");
  car.transform().set_position({22, 1, 90});  // over the water, past the end of the ground at z = 80
  const float kill = edge().killHeight;
  while (car.transform().position().y >= kill && now() < 10) advance(1.0 / 60);
  ASSERT_LT(car.transform().position().y, kill) << "the car never fell below the kill height";
  advance(edge().seconds - 0.1);
  EXPECT_FALSE(gm->over());
  advance(0.15);
  EXPECT_TRUE(gm->over());
  EXPECT_EQ(reason(), "The car went into the water");
  advance(2.1);
  EXPECT_TRUE(gm->pnGameOver->active_in_hierarchy());
}

// Every level the player plays keeps its own edge.
TEST_F(WorldEdgeLoss, EveryLevelHasAnEdgeBelowItsGround) {
  for (int level = 1; level <= 10; ++level) {
    start(level, 50, true);
    const std::string root = "Levels/Level" + std::to_string(level);
    auto* e = object(root).get_component<WorldEdge>();
    ASSERT_TRUE(e) << root;
    EXPECT_LT(e->killHeight, -2) << root;  // below the harbour bed and the water
  }
}

struct LostCase {
  const char* name;
  vec3 start;
  bool gravity;
  const char* reason;
};
class WorldEdgeCases : public WorldEdgeLoss, public ::testing::WithParamInterface<LostCase> {};

TEST_P(WorldEdgeCases, ALoadOutOfTheWorldLosesTheLevel) {
  const LostCase c = GetParam();
  start(1, 50, true);
  add_load(c.name, c.start, c.gravity);
  advance(5);
  EXPECT_TRUE(gm->over());
  EXPECT_EQ(reason(), c.reason);
}
INSTANTIATE_TEST_SUITE_P(
    Loads, WorldEdgeCases,
    ::testing::Values(LostCase{"Container2", {22, 1, 95}, true, "The container went into the water"},
                      LostCase{"CrateB", {-205, 1, -100}, true, "The crate went into the water"},
                      LostCase{
                          "DriftingPallet", {1500, 2, 0}, false, "The drifting pallet went too far from the site"}),
    [](const ::testing::TestParamInfo<LostCase>& param_info) { return std::string(param_info.param.name); });

// A moment below the edge is forgiven: only staying out for `seconds` loses.
TEST_F(WorldEdgeLoss, ABriefDipBelowTheEdgeIsForgiven) {
  start(1, 50, true);
  add_load("Crate", {0, 5, 0}, false);
  GameObject& crate = *world->find("Crate");
  crate.get_component<Rigidbody>()->isKinematic = true;
  const float kill = edge().killHeight;
  crate.transform().set_position({0, kill - 5, 0});
  advance(edge().seconds * 0.6);
  crate.transform().set_position({0, 5, 0});
  advance(1);
  crate.transform().set_position({0, kill - 5, 0});
  advance(edge().seconds * 0.6);
  EXPECT_FALSE(gm->over());
  advance(edge().seconds * 0.6);
  EXPECT_TRUE(gm->over());
}

TEST(WorldEdgeNames, ReadTheObjectsNameInWords) {
  const std::pair<const char*, const char*> cases[] = {{"CarA", "car"},
                                                       {"CarrierTruck", "carrier truck"},
                                                       {"Container2", "container"},
                                                       {"pallet_jack", "pallet jack"},
                                                       {"ForkLifter", "fork lifter"},
                                                       {"X", "vehicle"},
                                                       {"", "vehicle"},
                                                       {"Loader (1)", "loader"}};
  for (auto [name, words] : cases) EXPECT_EQ(WorldEdge::name_in_words(name), words) << name;
}

}  // namespace
}  // namespace cy::testing
