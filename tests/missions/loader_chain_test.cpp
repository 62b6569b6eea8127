// The loader and material chain: arrival rules by level, the level-3 tip (in real time under a
// slowed clock), the visible load, the scene-started hand-overs, poured material and the pusher.
#include "chain_fixture.hpp"
#include "missions/collision_detector.hpp"
#include "missions/loader.hpp"
#include "missions/sand_particles.hpp"

namespace cy::testing {
namespace {

// Tests call build() before they touch loader or marker, which are null until then. The world owns
// both objects, and start() makes a new world, so pointers kept from an earlier build() would
// dangle.
class LoaderChain : public ChainFixture {
 protected:
  // The level is stored and its scene loaded before the Loader exists, and each reference is
  // filled in before the closing frame, because the loader picks its level's parts in that frame.
  // Parts made with hidden() start inactive, so a test that finds one active knows that the loader
  // switched it on.
  void build(int level) {
    start(level);
    GameObject& l = vehicle("Loader");
    loader = &l.add_component<Loader>();
    loader->trailer = make("Body", &l);
    loader->trailer->transform().set_local_euler({0, 90, 0});
    loader->trailerDoor = make("Door", &l);
    loader->loaderSand = make("Sand", &*loader->trailer);
    // Inactive at first, so the level 3 test can tell that the loader itself shows its load.
    loader->loaderSand->set_active(false);
    loader->unloadParticles = hidden("Pour");
    loader->gate = hidden("GateParts");
    loader->furniture = hidden("Furniture");
    loader->unComingDig = make("Dig");
    loader->level10HideObjects = make("GateSite");
    loader->level10ShowObjects = hidden("GateCrane");
    loader->newPos = make("TipPlace", nullptr, {5, 0, 9});
    loader->towerCraneControls = hidden("TowerCraneControls");
    GameObject& fork = vehicle("ForkLifter");
    // vehicle() hands out control, so it is taken away here; otherwise the hand-over test would
    // pass without any hand-over.
    fork.get_component<VehicleController>()->canControl = false;
    // This must stay the first child: the fork lifter test looks it up as child(0).
    make("Forks", &fork).set_active(false);
    loader->forkLifter = fork;
    loader->activatedObjects = hidden("Factory");
    GameObject& digger = vehicle("Excavator");
    digger.get_component<VehicleController>()->canControl = false;
    loader->excvator = digger;
    loader->excvatorControls = hidden("ExcavatorControls");
    marker = &tagged("Pit", "Destination");
    world->frame(1.0f / 60);
  }
  // The angle is brought into the signed range, so a body tipped the negative way compares as -45
  // rather than 315.
  float body_tilt() const { return normalize_angle(loader->trailer->transform().local_euler().z); }

  Loader* loader = nullptr;
  GameObject* marker = nullptr;
};

class ImmediateLevels : public LoaderChain, public ::testing::WithParamInterface<int> {};

TEST_P(ImmediateLevels, CompleteOnArrivalWithoutFlashOrTipping) {
  build(GetParam());
  // build() hides the furniture and find() passes over inactive objects, so a null result means
  // that it is still hidden.
  EXPECT_EQ(world->find("Furniture") != nullptr, GetParam() == 8);
  // The Ref turns false once the object is destroyed, whereas the raw marker pointer would be left
  // dangling.
  Ref<GameObject> pit = marker;
  enter(*loader, *marker);
  EXPECT_TRUE(gm->completed());
  EXPECT_FLOAT_EQ(drag(loader->game_object()), 200);
  // A tip like level 3's would be half done after 3 s, so the level body below rules one out.
  advance(3);
  EXPECT_FALSE(pit);
  EXPECT_TRUE(times("flash").empty());
  EXPECT_FLOAT_EQ(body_tilt(), 0);
}
INSTANTIATE_TEST_SUITE_P(Loader, ImmediateLevels, ::testing::Values(2, 8));

TEST_F(LoaderChain, OtherLevelsOnlyStopAndRemoveTheMarker) {
  build(10);
  EXPECT_TRUE(world->find("GateParts"));
  Ref<GameObject> pit = marker;
  enter(*loader, *marker);
  // This object has no "Destination" tag, so touching it must not count as an arrival.
  enter(*loader, make("Kerb"));
  // Ten seconds outlast the 9 s tipping chain. A finished tip would have levelled the body again,
  // but it would also have completed the level.
  advance(10);
  EXPECT_FALSE(pit);
  EXPECT_FLOAT_EQ(drag(loader->game_object()), 200);
  EXPECT_FALSE(gm->completed());
  EXPECT_FLOAT_EQ(body_tilt(), 0);
}

// The chain adds up as a 1.5 s wait, 3 s of tipping (4.5), a 1.5 s pause (6) and 3 s back down
// (9). Checks one frame either side of a moment pin the step to it.
TEST_F(LoaderChain, LevelThreeTipsItsSandAndCompletesNineSecondsAfterArrival) {
  build(3);
  EXPECT_TRUE(loader->loaderSand->active_self());
  enter(*loader, *marker);
  const double arrival = now();
  EXPECT_EQ(times("flash").size(), 1u);
  at(arrival, 1.5 - kFrame);
  EXPECT_NE(loader->game_object().transform().position(), vec3(5, 0, 9));
  at(arrival, 1.5 + kFrame);
  EXPECT_EQ(loader->game_object().transform().position(), vec3(5, 0, 9));
  EXPECT_TRUE(loader->unloadParticles->active_self());
  at(arrival, 4.5 + kFrame);
  EXPECT_NEAR(body_tilt(), -45, 1e-2);
  EXPECT_NEAR(normalize_angle(loader->trailerDoor->transform().local_euler().z), 50, 1e-2);
  at(arrival, 6 + kFrame);
  EXPECT_FALSE(loader->unloadParticles->active_self());
  // Each tween takes its first step in the frame it starts: the chain may end a few frames early.
  at(arrival, 9 - 4 * kFrame);
  EXPECT_FALSE(gm->completed());
  at(arrival, 9 + kFrame);
  EXPECT_TRUE(gm->completed());
  EXPECT_NEAR(body_tilt(), 0, 1e-2);
  EXPECT_FALSE(loader->loaderSand->active_self());
  // The dig object sinks for 5 s from the full tip.
  EXPECT_GT(loader->unComingDig->transform().local_position().y, -3);
  // The sinking starts at the full tip, 4.5 s after arrival, and takes 5 s, so it outlasts the
  // level's completion by half a second.
  at(arrival, 9.5 + kFrame);
  EXPECT_FLOAT_EQ(loader->unComingDig->transform().local_position().y, -3);
}

// At half speed only the tip shortens on the game clock, from 3 s to 1.5 s, so the chain ends at
// 7.5 s instead of 9. If everything ran in real time it would end at 4.5 s.
TEST_F(LoaderChain, TheTipRunsInRealTimeWhileTheWaitsFollowASlowedClock) {
  build(3);
  world->time().scale = 0.5f;
  enter(*loader, *marker);
  const double arrival = now();
  // 1.5 s of game time, then 3 s of real time (1.5 s of game time at half speed).
  at(arrival, 3.0 + kFrame);
  EXPECT_NEAR(body_tilt(), -45, 1e-2);
  // Then 1.5 s and 3 s of game time back down.
  at(arrival, 7.5 - 4 * kFrame);
  EXPECT_FALSE(gm->completed());
  at(arrival, 7.5 + kFrame);
  EXPECT_TRUE(gm->completed());
}

TEST_F(LoaderChain, TheVisibleLoadMovesInStepsAndBack) {
  build(3);
  for (int i = 0; i < 10; ++i) loader->LoaderSandUp();
  // The target changes at once, while the load itself takes up to 2 s to follow. Ten steps make
  // 0.068, or 0.0068 a step.
  EXPECT_NEAR(loader->sand_target(), 0.068f, 1e-5);
  advance(2 + kFrame);
  EXPECT_NEAR(loader->loaderSand->transform().local_position().y, 0.068f, 1e-5);
  loader->LoaderSandDown(0.068f);
  EXPECT_NEAR(loader->sand_target(), 0, 1e-5);
  // Lowering works from the target, not from where the load is now: 0.068 - 0.068 = 0, then 0 -
  // 0.5 = -0.5. The target is not held at zero.
  loader->LoaderSandDown(0.5f);
  advance(2 + kFrame);
  EXPECT_NEAR(loader->loaderSand->transform().local_position().y, -0.5f, 1e-5);
}

TEST_F(LoaderChain, WaitTocompleteCompletesTheLevelAfterNinetySeconds) {
  build(5);
  // The operation is called by its name as text, so the spelling must match the registered one
  // exactly.
  ASSERT_TRUE(call_operation(*loader, "WaitTocomplete"));
  const double started = now();
  at(started, 90 - kFrame);
  EXPECT_FALSE(gm->completed());
  at(started, 90 + kFrame);
  EXPECT_TRUE(gm->completed());
}

TEST_F(LoaderChain, SwitchToForklifterHandsTheSaltToTheForkLifter) {
  build(5);
  capture_errors();
  std::vector<std::string> lines;
  log::set_sink([&lines](log::Level, std::string_view m) { lines.emplace_back(m); });
  ASSERT_TRUE(call_operation(*loader, "SwitchToForklifter"));
  // Comparing the whole list also checks that the call logs nothing else before the wait begins.
  EXPECT_EQ(lines, std::vector<std::string>{"Switch now"});
  const double started = now();
  at(started, 2.5 - kFrame);
  EXPECT_TRUE(loader->game_object().active_self());
  at(started, 2.5 + kFrame);
  GameObject& fork = *loader->forkLifter;
  EXPECT_TRUE(controlled(fork));
  EXPECT_TRUE(fork.transform().child(0)->active_self());
  EXPECT_TRUE(loader->activatedObjects->active_self());
  EXPECT_EQ(world->find_component<FollowCamera>()->anchor.get(), &fork);
  EXPECT_EQ(story(), "Unload the loader and place the salt on highlighted area in Factory");
  EXPECT_FALSE(loader->game_object().active_self());
}

TEST_F(LoaderChain, SwitchToExcvatorGivesTheExcavatorControl) {
  build(5);
  ASSERT_TRUE(call_operation(*loader, "SwitchToExcvator"));
  // now() is read before the clock moves, so the 2.5 s count from the call.
  at(now(), 2.5 + kFrame);
  EXPECT_TRUE(controlled(*loader->excvator));
  EXPECT_FALSE(controlled(loader->game_object()));
  EXPECT_TRUE(loader->excvatorControls->active_self());
  EXPECT_EQ(story(), "Load gravel into Mixture");
  EXPECT_FALSE(loader->game_object().active_self());
}

TEST_F(LoaderChain, SwitchToMobileTowerCraneOpensTheGateCrane) {
  build(10);
  ASSERT_TRUE(call_operation(*loader, "SwitchToMobileTowerCrane"));
  // This hand-over is done after 1.5 s, a second sooner than the two to the fork lifter and the
  // excavator.
  at(now(), 1.5 + kFrame);
  EXPECT_FALSE(loader->level10HideObjects->active_self());
  EXPECT_TRUE(loader->level10ShowObjects->active_self());
  EXPECT_TRUE(loader->towerCraneControls->active_self());
  EXPECT_EQ(story(), "Pick gate part one by one and place on their position");
  EXPECT_FALSE(loader->game_object().active_self());
}

struct PourCase {
  int level;
  float height;    // 0: nothing happens
  double seconds;  // until the task is reported
};

class PouredMaterial : public ChainFixture, public ::testing::WithParamInterface<PourCase> {};

TEST_P(PouredMaterial, RaisesTheReceiverAndReportsOnceItArrives) {
  const PourCase c = GetParam();
  start(c.level);
  SandParticles& sand = make("Stream").add_component<SandParticles>();
  GameObject& receiver = make("UpComing");
  receiver.add_component<BoxCollider>();
  GameObject& other = make("Mixer");
  other.add_component<BoxCollider>();
  // The mixer is hit first to show that a different object neither loses its collider nor uses up
  // the one report.
  sand.on_particle_hit(other);
  sand.on_particle_hit(receiver);
  advance(kFrame);
  if (c.height == 0) {
    // Longer than the slowest pour, 15 s, so a late report would still be caught.
    advance(20);
    EXPECT_TRUE(receiver.get_component<BoxCollider>());
    EXPECT_FLOAT_EQ(receiver.transform().local_position().y, 0);
    EXPECT_EQ(tasks(), 0);
    return;
  }
  // The frame just advanced is taken off again to get back to the moment of the hit.
  const double hit = now() - kFrame;
  EXPECT_FALSE(receiver.get_component<BoxCollider>());
  EXPECT_TRUE(other.get_component<BoxCollider>());
  at(hit, c.seconds - 2 * kFrame);
  EXPECT_EQ(tasks(), 0);
  at(hit, c.seconds + kFrame);
  EXPECT_EQ(tasks(), 1);
  EXPECT_FLOAT_EQ(receiver.transform().local_position().y, c.height);
}

INSTANTIATE_TEST_SUITE_P(Levels, PouredMaterial,
                         ::testing::Values(PourCase{1, 0, 0}, PourCase{7, 7.84f, 10}, PourCase{9, 10, 15}),
                         [](const auto& test) { return "Level" + std::to_string(test.param.level); });

// One stay contact is enough: the detector remembers the receiver and checks its height as time
// passes. At 7.5 it rests; at 8 exactly it is already pushed.
TEST_F(LoaderChain, TheDetectorPushesAReceiverAboveEightUpwardsUntilItLeaves) {
  start(7);
  CollisionDetector& detector = make("Chute").add_component<CollisionDetector>();
  GameObject& receiver = make("UpComing");
  receiver.transform().set_local_position({0, 7.5f, 0});
  const Contact inside{&receiver, &receiver};
  detector.on_trigger_stay(inside);
  advance(1);
  EXPECT_FLOAT_EQ(receiver.transform().local_position().y, 7.5f);
  receiver.transform().set_local_position({0, 8, 0});
  advance(1);
  // The push is 10 units a second, so 8 becomes 18 after 1 s. The tolerance of 0.2 covers one
  // frame's travel, 10 / 60 = 0.17.
  EXPECT_NEAR(receiver.transform().local_position().y, 18, 0.2);
  detector.on_trigger_exit(inside);
  const float left = receiver.transform().local_position().y;
  advance(1);
  EXPECT_FLOAT_EQ(receiver.transform().local_position().y, left);
}

}  // namespace
}  // namespace cy::testing
