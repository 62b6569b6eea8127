// Two runs of the same scene give bit-identical poses.
#include "driving_fixture.hpp"

namespace cy::testing {
namespace {

std::string stacked_yard() {
  std::string crates;
  for (int i = 0; i < 12; ++i)
    crates += R"(, {"name": "Crate)" + std::to_string(i) + R"(", "position": [)" + std::to_string(i % 3 - 1) + ".02, " +
              std::to_string(0.5 + (i / 3) * 1.01) +
              R"(, 8], "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}]})";
  std::string scene = truck_scene(true);
  return scene.insert(scene.rfind(']'), crates);
}

// Drives into the stack, turning, and returns every object's pose at the end.
std::vector<float> run_once() {
  World world;
  PhysicsSystem physics{world};
  auto loaded = load_scene_json(world, nlohmann::json::parse(stacked_yard()), "yard", CY_ASSET_DIR);
  if (auto* error = std::get_if<LoadError>(&loaded)) throw std::runtime_error(error->message());
  world.place_roots(std::move(std::get<LoadedRoots>(loaded)));
  axes::clear();
  axes::set("Vertical", 1);
  world.advance(2);
  axes::set("Horizontal", 0.4f);
  world.advance(2);
  std::vector<float> poses;
  for (auto& root : world.roots()) {
    const vec3 p = root->transform().position();
    const quat q = root->transform().rotation();
    poses.insert(poses.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
  }
  axes::clear();
  return poses;
}

TEST(Determinism, TwoRunsGiveIdenticalPoses) {
  const auto first = run_once();
  const auto second = run_once();
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << "value " << i;
  // The truck really moved and hit the stack: not a trivially still scene.
  EXPECT_GT(first[7 + 2], 5.0f);
}

}  // namespace
}  // namespace cy::testing
