// A box that has lain still on a block for a few seconds falls once the block is destroyed,
// deactivated, switched off or moved away by code, as a box still moving would.
#include <functional>
#include <string>

#include "scene_fixture.hpp"

namespace cy::testing {
namespace {

struct BlockCase {
  const char* name;
  const char* block;  // the block's components; the box lies on its top at y = 1
  std::function<void(World&, GameObject& block)> take_away;
};
void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.name; }

constexpr const char* kStaticBlock = R"([{"type": "BoxCollider", "size": [2, 1, 2]}])";
// A heavy crate standing on a ledge, the box on the crate.
constexpr const char* kCrate = R"([{"type": "Rigidbody", "mass": 50}, {"type": "BoxCollider", "size": [2, 1, 2]}])";

const BlockCase kCases[] = {
    {"static_block_destroyed", kStaticBlock, [](World& w, GameObject& b) { w.destroy(b); }},
    {"static_block_deactivated", kStaticBlock, [](World&, GameObject& b) { b.set_active(false); }},
    {"static_block_collider_disabled", kStaticBlock,
     [](World&, GameObject& b) { b.get_component<BoxCollider>()->set_enabled(false); }},
    {"static_block_moved_away", kStaticBlock,
     [](World&, GameObject& b) {
       b.transform().set_position({30, 0.5f, 0});
     }},
    {"crate_destroyed", kCrate, [](World& w, GameObject& b) { w.destroy(b); }},
    {"crate_deactivated", kCrate, [](World&, GameObject& b) { b.set_active(false); }},
    {"crate_moved_away", kCrate,
     [](World&, GameObject& b) {
       b.transform().set_position({30, 0.5f, 0});
     }},
};

class BlockTakenAway : public PhysicsScene, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(BlockTakenAway, TheBoxRestingOnItFalls) {
  const BlockCase& c = GetParam();
  load(std::string(R"({"objects": [
    {"name": "Ledge", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [4, 1, 4]}]},
    {"name": "Block", "position": [0, 0.5, 0], "components": )") +
       c.block + R"(},
    {"name": "Box", "position": [0, 1.5, 0], "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}]}]})");
  seconds(4);
  const auto body = physics.body_of(component<Rigidbody>("Box"));
  ASSERT_TRUE(body.has_value());
  ASSERT_TRUE(physics.physics().is_sleeping(*body)) << "the box should lie still by now";
  ASSERT_NEAR(position("Box").y, 1.5f, 0.02f);

  c.take_away(world, object("Block"));
  seconds(1);

  // Down onto the ledge, where it lies at 0.5.
  EXPECT_NEAR(position("Box").y, 0.5f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Ways, BlockTakenAway, ::testing::ValuesIn(kCases),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

}  // namespace
}  // namespace cy::testing
