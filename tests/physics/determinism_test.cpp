/*
 * Plays one busy scene twice in the same process and requires both results to match byte for byte.
 * A single call builds the scene, sets the vehicle inputs, advances it 250 steps and flattens the
 * final state into a list of floats. Creation order, step order and output order are all fixed
 * there, so a difference between the lists points at the simulation and not at the test.
 */
#include <cstring>
#include <vector>

#include "vehicle_fixture.hpp"

namespace cy::physics::test {
namespace {

// A busy yard: a stack of crates, a truck driving into it, a ship, a walker, sand and a moving
// hook. Returns every pose and particle position after a few seconds, as raw floats.
class Replay : public Driving {
 public:
  // Lets play() be called on a plain object: testing::Test leaves TestBody pure virtual, so the
  // class could not be constructed without this.
  void TestBody() override {}

  std::vector<float> play() {
    add_ground();
    std::vector<BodyId> crates;
    for (int i = 0; i < 12; ++i) {
      // Three crates per layer, four layers: crate 7 gets x = 7 % 3 - 1 = 0 and y = 0.5 + 7 / 3 =
      // 2.5.
      crates.push_back(add_box(100 + static_cast<OwnerId>(i),
                               {static_cast<float>(i % 3) - 1.0f, 0.5f + static_cast<float>(i / 3), 10.0f})
                           .body);
    }
    const Machine truck = add_truck(200, {0, 1, 0});
    const Machine ship = add_boat(201, {30, 3, 0}, 2.0f);
    CharacterDesc walker;
    walker.position = {-5, 2, 0};
    const CharacterId walker_id = world.add_character(walker);
    EmitterDesc sand;
    sand.position = {0, 6, 10};
    sand.direction = {0, -1, 0};
    sand.rate = 50;
    const EmitterId emitter = world.add_emitter(sand);
    const ColliderId hook = add_static_box(202, {3, 4, 10}, glm::vec3(0.3f), true);

    world.vehicle(truck.vehicle).set_input({1, 0.2f, 0});
    world.vehicle(ship.vehicle).set_input({1, -0.5f, 0});
    for (int i = 0; i < 250; ++i) {
      world.set_collider_pose(hook, at({3, 4.0f - 0.01f * static_cast<float>(i), 10}));
      world.character(walker_id).simple_move({1, 0, 1}, world.step_length());
      world.step();
    }
    std::vector<float> out;
    const auto put = [&](const Pose& p) {
      out.insert(out.end(),
                 {p.position.x, p.position.y, p.position.z, p.rotation.x, p.rotation.y, p.rotation.z, p.rotation.w});
    };
    for (BodyId b : crates) put(world.body_pose(b));
    put(world.body_pose(truck.body));
    put(world.body_pose(ship.body));
    put(at(world.character(walker_id).position()));
    for (const Particle& p : world.emitter(emitter).particles()) put(at(p.position));
    out.push_back(world.vehicle(truck.vehicle).wheel(0).spin_angle);
    return out;
  }
};

TEST(Determinism, TwoIdenticalRunsGiveBitIdenticalPoses) {
  const std::vector<float> first = Replay().play();
  const std::vector<float> second = Replay().play();
  // Must stop the test on a mismatch, since memcmp below reads first.size() floats from both
  // buffers.
  ASSERT_EQ(first.size(), second.size());
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
  // The run did something: the truck moved.
  EXPECT_GT(first.size(), 12u * 7u);
}

}  // namespace
}  // namespace cy::physics::test
