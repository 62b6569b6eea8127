// Effects on the deterministic clock: bursts that fly, fade and die, and the components that start
// them (dust behind wheels on loose ground, a splash where a body falls into the water, emitters).
#include "platform/scene/effects.hpp"
#include "platform/scene/effect_components.hpp"
#include "scenery_fixture.hpp"

namespace cy::testing {
namespace {

using Effects = SceneryTest;

// The empty case returns 0 instead of dividing by zero, so a result of 0 can mean a world with no
// particles as well as particles at height 0.
float mean_height(const World& world) {
  const auto live = effects::live_particles(world);
  float sum = 0;
  for (const auto& p : live) sum += p.position.y;
  return live.empty() ? 0 : sum / static_cast<float>(live.size());
}

// Each burst starts at y = 1, so a mean height above 1 after half a second means that its
// particles rose. By 5.5 seconds none may be left.
TEST_F(Effects, EachKindFliesItsWayAndDiesAtTheEndOfItsLife) {
  struct Case {
    effects::Kind kind;
    bool rises_at_half_a_second;
  };
  for (const Case& c : {Case{effects::Kind::exhaust, true}, Case{effects::Kind::dust, true},
                        Case{effects::Kind::splash, true}, Case{effects::Kind::confetti, true}}) {
    // A fresh world for each kind keeps one kind's particles out of the next one's mean and count.
    World w;
    effects::burst(w, c.kind, {0, 1, 0});
    ASSERT_GT(effects::live_particles(w).size(), 0u);
    w.advance(0.5);
    EXPECT_EQ(mean_height(w) > 1, c.rises_at_half_a_second) << static_cast<int>(c.kind);
    w.advance(5);
    EXPECT_TRUE(effects::live_particles(w).empty()) << static_cast<int>(c.kind);
  }
  World w;
  effects::burst(w, effects::Kind::splash, {0, 0, 0});
  w.advance(0.9);
  EXPECT_LT(mean_height(w), 0.5f) << "the spray falls back";
}

// Both runs make their own world and their positions are compared without a tolerance, so a burst
// must not depend on anything carried over from an earlier world.
TEST_F(Effects, ParticlesFadeOutAndBurstsRepeatRunToRun) {
  auto run = [] {
    World w;
    effects::burst(w, effects::Kind::sparkle, {1, 2, 3}, 1.0f);
    w.advance(0.3);
    return effects::live_particles(w);
  };
  const auto first = run();
  const auto second = run();
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].position, second[i].position);

  World w;
  effects::burst(w, effects::Kind::dust, {0, 0, 0});
  w.advance(0.1);
  // The same index is read at 0.1 s and again at 1.1 s. The later alpha must be under 60% of the
  // first: from 0.5 it would have to drop below 0.3.
  const float early = effects::live_particles(w)[0].colour.a;
  w.advance(1.0);
  // Indexing an empty vector is undefined, so the test stops here if the dust has already died.
  ASSERT_FALSE(effects::live_particles(w).empty());
  EXPECT_LT(effects::live_particles(w)[0].colour.a, early * 0.6f);
}

// The density call takes no world, so the setting reaches beyond this test and has to go back to 1
// before others count particles. The sparse world is counted after that reset and still holds a
// quarter, so density acts when the burst is made. A full count of 100 would allow 24 to 26.
TEST_F(Effects, DensityScalesTheCount) {
  effects::burst(world, effects::Kind::confetti, {0, 0, 0});
  const size_t full = effects::particle_count(world);
  effects::set_density(0.25f);
  World sparse;
  effects::burst(sparse, effects::Kind::confetti, {0, 0, 0});
  effects::set_density(1.0f);
  EXPECT_NEAR(static_cast<double>(effects::particle_count(sparse)), full * 0.25, 1.0);
}

// A cart driven across the yard: dust over the gravel patch, none on the grass or standing still.
TEST_F(Effects, WheelsThrowDustOnlyOnLooseGroundAndOnlyWhileMoving) {
  load(R"({"objects": [
    {"name": "Ground", "components": [{"type": "Terrain", "size": 400, "variation": 0,
       "patches": [{"surface": "gravel", "min": [20, -10], "max": [60, 10]}]}]},
    {"name": "Cart", "components": [{"type": "WheelDust"}]}]})");
  GameObject& cart = object("Cart");
  // Puts the cart at from_x, runs one frame there, then moves it by speed / 60 a frame: 8 m/s is
  // about 0.13 m each time. It returns the count for the whole world, not just for this drive, so
  // the three runs that expect zero must come before the one that throws dust.
  auto drive = [&](float from_x, float speed, double seconds) {
    cart.transform().set_position({from_x, 0, 0});
    world.advance(1.0 / 60.0);
    for (double t = 0; t < seconds; t += 1.0 / 60.0) {
      cart.transform().set_position(cart.transform().position() + vec3(speed / 60.0f, 0, 0));
      world.advance(1.0 / 60.0);
    }
    return effects::particle_count(world);
  };
  EXPECT_EQ(drive(-60, 8, 1.0), 0u) << "grass";
  EXPECT_EQ(drive(30, 0, 1.0), 0u) << "standing on gravel";
  EXPECT_EQ(drive(30, 1, 1.0), 0u) << "creeping below minSpeed";
  // From x = 25 the cart ends near 33, inside the patch that spans 20 to 60.
  EXPECT_GT(drive(25, 8, 1.0), 20u) << "driving over gravel";
}

// A crate dropped into the harbour's trigger splashes once, at the water's surface.
TEST_F(Effects, ABodyFallingIntoTheWaterSplashesOnceAtItsSurface) {
  // The trigger's top is at -0.5 - 0.5 + 0.5 = -0.5 and the crate's underside starts at 5.5. A 6 m
  // fall takes about 1.1 s under ordinary gravity, so the crate is in the air at 0.8 s and in the
  // water by 2 s.
  load(R"({"objects": [
    {"name": "Water", "position": [0, -0.5, 0], "components": [
       {"type": "BoxCollider", "size": [40, 1, 40], "isTrigger": true, "center": [0, -0.5, 0]},
       {"type": "WaterSplash"}]},
    {"name": "Crate", "position": [3, 6, 2], "components": [
       {"type": "BoxCollider", "size": [1, 1, 1]}, {"type": "Rigidbody", "mass": 50}]}]})");
  world.advance(0.8);
  EXPECT_EQ(effects::particle_count(world), 0u) << "still in the air";
  world.advance(1.2);
  const auto live = effects::live_particles(world);
  ASSERT_FALSE(live.empty());
  const size_t splashed = effects::particle_count(world);
  // The centre of the spray must lie by the crate at x = 3, z = 2. A splash at the water object's
  // own origin would miss both tolerances.
  vec3 centre(0);
  for (const auto& p : effects::live_particles(world)) centre += p.position;
  centre /= static_cast<float>(live.size());
  EXPECT_NEAR(centre.x, 3, 1.5f);
  EXPECT_NEAR(centre.z, 2, 1.5f);
  world.advance(0.5);
  // Particles may die in the meantime, so the count may fall but not grow.
  EXPECT_LE(effects::particle_count(world), splashed) << "sinking on does not splash again";
}

TEST_F(Effects, AnEmitterBurstsAtItsRateAndOnPlay) {
  load(R"({"objects": [{"name": "Pipe", "components": [{"type": "EffectEmitter", "kind": "exhaust", "rate": 5}]},
                       {"name": "Bell", "components": [{"type": "EffectEmitter", "kind": "sparkle", "rate": 0}]}]})");
  world.advance(1.0);
  EXPECT_EQ(effects::particle_count(world), 5u * 3u) << "five bursts of three puffs";
  // With rate 0 the bell adds nothing by itself. Play bursts at once, with no step of the clock
  // between the call and the count: 15 + 24 = 39.
  component<EffectEmitter>("Bell").Play();
  EXPECT_EQ(effects::particle_count(world), 15u + 24u);
}

}  // namespace
}  // namespace cy::testing
