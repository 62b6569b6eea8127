// Particle streams: they hit colliders and tell the stream's object which object they hit, once
// per object and step; they play only while active.
#include "platform/scene/particle_system.hpp"
#include "scene_fixture.hpp"

namespace cy::testing {
namespace {

// A stream pouring straight down (its forward turned to -Y) onto a box named "UpComing".
constexpr char kPour[] = R"({"objects": [
  {"name": "UpComing", "components": [{"type": "BoxCollider", "size": [2, 1, 2]}]},
  {"name": "Chute", "position": [0, 3, 0], "rotation": [90, 0, 0], "components": [
    {"type": "ParticleSystem", "rate": 100, "speed": 1, "spread": 5}, {"type": "ContactLog"}]}]})";

using Particles = PhysicsScene;

TEST_F(Particles, HitsCallOnParticleHitWithTheObjectHitOncePerStep) {
  load(kPour);
  ContactLog& chute = log_of("Chute");
  std::vector<int> hits_per_step;
  for (int i = 0; i < 60; ++i) {
    const auto before = chute.lines.size();
    steps(1);
    hits_per_step.push_back(static_cast<int>(chute.lines.size() - before));
  }
  ASSERT_FALSE(chute.lines.empty());
  for (const std::string& line : chute.lines) EXPECT_EQ(line, "particle UpComing");
  EXPECT_EQ(*std::max_element(hits_per_step.begin(), hits_per_step.end()), 1);
  // 100 particles a second falling 2.5 m: after the first arrivals nearly every step has a hit.
  EXPECT_GT(std::count(hits_per_step.begin() + 40, hits_per_step.end(), 1), 15);
}

TEST_F(Particles, PositionsAreLiveWhilePlayingAndGoneWhenInactive) {
  load(kPour);
  ParticleSystem& chute = component<ParticleSystem>("Chute");
  seconds(0.5f);
  const auto positions = chute.particle_positions();
  ASSERT_GT(positions.size(), 20u);
  for (const vec3& p : positions) {
    EXPECT_LT(p.y, 3.01f);
    EXPECT_GT(p.y, 0.4f);  // none below the box's top
    EXPECT_LT(std::abs(p.x), 0.5f);
  }
  GameObject& stream = object("Chute");
  ContactLog& log = log_of("Chute");
  stream.set_active(false);
  EXPECT_TRUE(chute.particle_positions().empty());
  const auto lines = log.lines.size();
  steps(5);
  stream.set_active(true);
  steps(5);  // a fresh stream has not reached the box yet
  EXPECT_EQ(log.lines.size(), lines);
  EXPECT_FALSE(chute.particle_positions().empty());
}

TEST_F(Particles, ACollidersRemovalStopsItsHits) {
  load(kPour);
  seconds(1);
  ASSERT_FALSE(log_of("Chute").lines.empty());
  component<BoxCollider>("UpComing").set_enabled(false);
  const auto lines = log_of("Chute").lines.size();
  seconds(1);
  EXPECT_EQ(log_of("Chute").lines.size(), lines);
}

}  // namespace
}  // namespace cy::testing
