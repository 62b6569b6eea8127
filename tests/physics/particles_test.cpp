/*
 * Pours particles from an emitter five units up and checks what the world reports about them after
 * each step. The tests start from one shared emitter description and change only the values they
 * are about, then follow hits, age, the count limit and launch directions. Hits are read after
 * every step because the list covers a single step, while live particles are read from the emitter
 * itself.
 */
#include <set>

#include "yard_fixture.hpp"

namespace cy::physics::test {
namespace {

class Sand : public Yard {
 protected:
  EmitterDesc pour() {
    EmitterDesc desc;
    desc.owner = 70;
    desc.position = {0, 5, 0};
    desc.direction = {0, -1, 0};
    desc.rate = 100.0f;
    desc.speed = 2.0f;
    desc.spread = 10.0f;
    desc.lifetime = 3.0f;
    return desc;
  }
};

TEST_F(Sand, PouredParticlesHitTheBoxBelowAndReportIt) {
  const ColliderId receiver = add_static_box(71, {0, 1, 0}, {2, 0.5f, 2});
  const EmitterId emitter = world.add_emitter(pour());
  int hits = 0;
  for (int i = 0; i < 100; ++i) {
    world.step();
    for (const ParticleHit& h : world.particle_hits()) {
      EXPECT_EQ(h.emitter, emitter);
      EXPECT_EQ(h.emitter_owner, 70u);
      EXPECT_EQ(h.hit.collider, receiver);
      EXPECT_EQ(h.hit.owner, 71u);
      // The receiver's centre is at y = 1 and its half height is 0.5, so its top is at 1.5.
      EXPECT_NEAR(h.point.y, 1.5f, 0.01f);
      ++hits;
    }
    // Particles die where they land: none is ever below the receiver's top.
    for (const Particle& p : world.emitter(emitter).particles()) EXPECT_GT(p.position.y, 1.5f);
  }
  // 2 s at 100 per second, less those still in the air (a fall of 3.5 m takes under 0.7 s).
  EXPECT_GT(hits, 120);
  // Upper bound with nothing lost: 100 per second for 2 s is 200, and each particle may report one
  // hit at most.
  EXPECT_LE(hits, 200);
}

TEST_F(Sand, ParticlesWithoutATargetDieOfAgeAndTheCountIsCapped) {
  EmitterDesc desc = pour();
  desc.max_count = 30;
  desc.lifetime = 0.5f;
  const EmitterId emitter = world.add_emitter(desc);
  std::size_t most = 0;
  for (int i = 0; i < 100; ++i) {
    world.step();
    most = std::max(most, world.emitter(emitter).particles().size());
    EXPECT_TRUE(world.particle_hits().empty());
  }
  // At 100 per second and a life of 0.5 s about 50 would be alive, so it is the cap of 30 that
  // limits the count.
  EXPECT_EQ(most, 30u);
  world.emitter(emitter).set_emitting(false);
  // Longer than the 0.5 s lifetime, so even a particle born in the last emitting step has expired.
  run(0.6f);
  EXPECT_TRUE(world.emitter(emitter).particles().empty());
}

TEST_F(Sand, SpreadKeepsParticlesInsideTheCone) {
  EmitterDesc desc = pour();
  // Without gravity a velocity keeps its launch direction; a fall would bend it towards the axis
  // and hide a cone that is too wide.
  desc.gravity_factor = 0.0f;
  desc.spread = 20.0f;
  const EmitterId emitter = world.add_emitter(desc);
  run(0.5f);
  const auto particles = world.emitter(emitter).particles();
  ASSERT_GT(particles.size(), 30u);
  std::set<float> directions;
  for (const Particle& p : particles) {
    const float cos_angle = glm::dot(glm::normalize(p.velocity), glm::vec3(0, -1, 0));
    EXPECT_GE(cos_angle, std::cos(glm::radians(20.0f)) - 1e-5f);
    // Sideways velocity stands for the direction here: a single jet would leave one value in the
    // set.
    directions.insert(p.velocity.x);
  }
  EXPECT_GT(directions.size(), particles.size() / 2);  // spread, not a single jet
}

TEST_F(Sand, ARemovedReceiverStopsBeingHit) {
  const ColliderId receiver = add_static_box(71, {0, 1, 0}, {2, 0.5f, 2});
  world.add_emitter(pour());
  run(1.0f);
  world.remove_collider(receiver);
  // The checks start a few steps after the removal and make no demand on the steps in between.
  run(0.05f);
  for (int i = 0; i < 20; ++i) {
    world.step();
    EXPECT_TRUE(world.particle_hits().empty());
  }
}

}  // namespace
}  // namespace cy::physics::test
