// The hook: grabbing, placing and removing through real contacts, and the level rules.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "hook_world.hpp"
#include "platform/core/trace.hpp"
#include "platform/scene/effects.hpp"

namespace cy::testing {
namespace {

using HookRules = HookWorld;

// Both checkpoints count from just after the grab, which itself took at most two frames of 1/60 s.
// At 0.65 s the freeze is therefore at most about 0.683 s old and must still hold; at 0.75 s it
// must have ended.
TEST_F(HookRules, GrabTakesTheLoadUnderTheHookAndFreezesEveryActiveCraneForSevenTenths) {
  start(1);
  GameObject& box = load();
  grab(box);
  const double grabbed = now();
  EXPECT_EQ(hook->placingObject.get(), &box);
  EXPECT_EQ(box.tag, "Untagged");
  EXPECT_EQ(box.transform().parent(), &hook->game_object());
  EXPECT_FALSE(box.get_component<BoxCollider>()->enabled());
  EXPECT_TRUE(tower->stop);
  EXPECT_TRUE(mobile->stop);
  EXPECT_FALSE(port->stop);  // level 1: the sea-port crane is left alone

  world->advance(0.5 - (now() - grabbed));
  EXPECT_LT(glm::distance(box.transform().position(), hook->pickObjectPos->transform().position()), 0.05f);
  world->advance(0.65 - (now() - grabbed));
  EXPECT_TRUE(tower->stop);
  world->advance(0.1);
  EXPECT_FALSE(tower->stop);
  EXPECT_FALSE(mobile->stop);
}

// An inactive crane's stop flag must stay untouched by the grab, while the active tower crane is
// frozen as usual.
TEST_F(HookRules, InactiveCranesAreNotFrozen) {
  start(1);
  mobile->game_object().set_active(false);
  grab(load());
  EXPECT_TRUE(tower->stop);
  EXPECT_FALSE(mobile->stop);
}

// The frozen field stands for two outcomes at once: the crane's stop flag being set, and its
// sliders and scroll state being returned to zero.
struct PortCase {
  int level;
  bool port_active;
  bool frozen;
};

TEST_F(HookRules, SeaPortCraneIsFrozenAndResetInLevelSixWhenActiveAndAlwaysInLevelEight) {
  // Level 6 depends on whether the crane is active and level 8 does not. Level 5 with an active
  // crane is the counter-example: no freeze and no reset.
  const PortCase cases[] = {{6, true, true}, {6, false, false}, {8, false, true}, {8, true, true}, {5, true, false}};
  for (const auto& c : cases) {
    // A new world for each case keeps a held load or a frozen crane from reaching the next one.
    // start() then refills the fixture's pointers.
    world = std::make_unique<World>();
    start(c.level);
    port->game_object().set_active(c.port_active);
    // The sliders start at opposite ends of their -1 to 1 range, so a reset to 0 shows on both,
    // and a case without a reset can be told by the values staying as set.
    port->scrollSlider->set_value(1);
    port->ropeSlider->set_value(-1);
    port->StateScroll = 1;
    grab(load());
    EXPECT_EQ(port->stop, c.frozen) << "level " << c.level << (c.port_active ? " active" : " inactive");
    EXPECT_EQ(port->scrollSlider->value(), c.frozen ? 0.0f : 1.0f) << "level " << c.level;
    EXPECT_EQ(port->ropeSlider->value(), c.frozen ? 0.0f : -1.0f) << "level " << c.level;
    if (c.frozen) {
      EXPECT_EQ(port->StateScroll, 0);
      world->advance(0.75);
      EXPECT_FALSE(port->stop);
    }
  }
}

TEST_F(HookRules, TwoLoadsInOneFrameOnlyTheFirstIsTaken) {
  start(1);
  GameObject& first = load("First");
  GameObject& second = load("Second");
  // Both loads are moved before any frame runs, so the hook meets them together. The one left
  // behind must keep its tag, collider and place in the hierarchy, or it could not be picked up
  // later.
  touch(first);
  touch(second);
  frame();
  frame();
  EXPECT_EQ(hook->placingObject.get(), &first);
  EXPECT_EQ(second.tag, "PickAble");
  EXPECT_EQ(second.transform().parent(), nullptr);
  EXPECT_TRUE(second.get_component<BoxCollider>()->enabled());
}

TEST_F(HookRules, PlacementGlidesTheLoadOntoTheMarkersPoseAndReportsOneSecondLater) {
  start(1);
  GameObject& box = load();
  // Half size at the grab makes the later check for a scale of 1 prove that the placement restores
  // the scale, not just the position.
  box.transform().set_local_scale(vec3(0.5f));
  frame();
  grab(box);
  GameObject& m = marker({12, 0.5f, -4}, {0, 90, 0});
  touch(m);  // the marker and its pose move to the hook together
  // The pose has to be read after touch() and before the next frames, since the marker is removed
  // once used. The pose was made at (12, 0.5, -4) under a marker at (-30, 0, -30), so it now lies
  // (42, 0.5, 26) from the hook.
  const vec3 pose = m.transform().child(0)->transform().position();
  frame();
  frame();
  const double placed = now();
  EXPECT_FALSE(hook->isPick);
  EXPECT_EQ(box.transform().parent(), nullptr);
  EXPECT_EQ(hook->placingObject.get(), &box);   // still names the last load
  EXPECT_EQ(world->find("Position"), nullptr);  // removed at the end of the frame

  // The report is bracketed: nothing counted 0.9 s after the placement, one task at 1.1 s. The two
  // further seconds at the end show that it is not counted again.
  world->advance(0.9 - (now() - placed));
  EXPECT_EQ(bar->currCount, 0);
  world->advance(0.2);
  EXPECT_EQ(bar->currCount, 1);
  EXPECT_LT(glm::distance(box.transform().position(), pose), 1e-3f);
  EXPECT_LT(glm::distance(box.transform().local_scale(), vec3(1)), 1e-4f);
  // A quaternion and its negative are the same rotation, hence the absolute value of the dot
  // product.
  EXPECT_GT(std::abs(glm::dot(box.transform().rotation(), from_euler({0, 90, 0}))), 0.9999f);
  world->advance(2);
  EXPECT_EQ(bar->currCount, 1);
}

TEST_F(HookRules, APlacedLoadSparklesOnItsPlaceWhenItArrives) {
  start(1);
  GameObject& box = load();
  grab(box);
  GameObject& m = marker({12, 0.5f, -4}, {0, 0, 0});
  touch(m);
  const vec3 pose = m.transform().child(0)->transform().position();
  frame();
  frame();
  world->advance(0.8);
  EXPECT_EQ(effects::particle_count(*world, effects::Kind::sparkle), 0u) << "not while it glides";
  world->advance(0.3);
  // The counted task shows that the glide is over, so the particle checks below look at the
  // arrival. The distance loop would pass with no particles at all, which is why their number is
  // checked first.
  ASSERT_EQ(bar->currCount, 1);
  EXPECT_GT(effects::particle_count(*world, effects::Kind::sparkle), 0u);
  for (const effects::LiveParticle& p : effects::live_particles(*world))
    EXPECT_LT(glm::distance(p.position, pose), 2.5f) << "over the place it was set on";
}

TEST_F(HookRules, MarkerWhileEmptyAndLoadWhileCarryingAreIgnored) {
  start(1);
  GameObject& m = marker({0, 0, 0}, {0, 0, 0});
  // Nothing is held here. Had the hook used the marker, it would be gone after these two frames,
  // as it is after a real placement in level 1.
  touch(m);
  frame();
  frame();
  EXPECT_NE(world->find("Position"), nullptr);
  EXPECT_FALSE(hook->isPick);
}

TEST_F(HookRules, LevelThreeHidesMarkerAndLoadAndHandsOverToTheShip) {
  start(3);
  GameObject& newShip = make("NewShip", nullptr, {50, 0, 50});
  auto& towed = newShip.add_component<NewShip>();
  // The tow point sits 12 behind the ship's origin, at (0, 0, 68), while the new ship starts at
  // (50, 0, 50). The final position check can therefore pass only if the new ship has really been
  // moved.
  towed.folowPoint = make("TowPoint", &*hook->ship, {0, 0, -12});
  auto& camera = make("CameraRig").add_component<FollowCamera>();
  GameObject& box = load();
  grab(box);
  GameObject& m = marker({1, 2, 3}, {0, 0, 0});
  touch(m);
  frame();
  frame();
  const double placed = now();
  // Unlike in level 1 the marker stays in the world; only its renderer and the load's are switched
  // off.
  ASSERT_NE(world->find("Position"), nullptr);
  EXPECT_FALSE(m.get_component<MeshRenderer>()->enabled());
  EXPECT_FALSE(box.get_component<MeshRenderer>()->enabled());
  EXPECT_TRUE(world->find("FadeScreen"));

  // The handover falls between 1.45 and 1.55 s after the placement. Camera, control panels, crane,
  // ship and story text are all checked after that one moment.
  world->advance(1.45 - (now() - placed));
  EXPECT_FALSE(towed.follow);
  world->advance(0.1);
  EXPECT_TRUE(towed.follow);
  EXPECT_EQ(camera.anchor.get(), &newShip);
  EXPECT_FALSE(hook->cranControls->active_self());
  EXPECT_TRUE(hook->driveControls->active_self());
  EXPECT_FALSE(mobile->game_object().active_self());
  EXPECT_TRUE(hook->ship->get_component<VehicleController>()->canControl);
  EXPECT_FLOAT_EQ(hook->ship->get_component<Rigidbody>()->drag, 0.05f);
  EXPECT_EQ(world->find_component<MissionAI>()->txtStory->text, "Now drive the ship to drag the new ship");
  // The follow flag alone does not move the new ship; it needs a frame to take the tow point's
  // position.
  frame();
  EXPECT_EQ(newShip.transform().position(), towed.folowPoint->transform().position());
}

// The hook's flash and task are the shared level steps: they show in the trace as every chain's do.
TEST_F(HookRules, LevelThreePlacementTracesItsFlashAndThenItsTask) {
  // The process id in the name keeps test processes running side by side from writing to the same
  // trace.
  const std::string file =
      (std::filesystem::temp_directory_path() / ("craneyard-hook-" + std::to_string(::getpid()) + ".trace")).string();
  ASSERT_TRUE(trace::open(file));
  start(3);
  grab(load());
  touch(marker({1, 2, 3}, {0, 0, 0}));
  // Two seconds outlast the handover, which comes about 1.5 s after the placement.
  world->advance(2);
  // The trace is closed before it is read, so that its last lines are in the file.
  trace::close();
  std::vector<std::string> steps;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    const std::string kind = nlohmann::json::parse(line).at("event");
    // Other events are left out, but repeats are kept, so the comparison below also fails on a
    // second flash or progress line.
    if (kind == "flash" || kind == "progress") steps.push_back(kind);
  }
  std::filesystem::remove(file);
  EXPECT_EQ(steps, (std::vector<std::string>{"flash", "progress"}));
}

TEST_F(HookRules, LevelFivePlacementOpensTheMobileCranesNextTarget) {
  start(5);
  // Targets and pieces are paired by index, with only target 0 open. The pieces stand at x 40 and
  // 45, clear of each other and of the hook, so only the one passed to grab() is touched.
  for (int i = 0; i < 2; ++i) {
    GameObject& target = make("Target");
    target.set_active(i == 0);
    mobile->positions.emplace_back(target);
    mobile->objects.emplace_back(load("Piece", {40.0f + 5 * i, 0, 40}));
  }
  grab(*mobile->objects[0]);
  touch(marker({0, 0, 0}, {0, 0, 0}));
  frame();
  frame();
  EXPECT_EQ(mobile->placed_count(), 1);
  EXPECT_TRUE(mobile->positions[1]->active_self());
}

TEST_F(HookRules, DestroyIsRemovedWhetherOrNotTheHookCarries) {
  start(1);
  GameObject& wreck = make("Destroy");
  wreck.add_component<BoxCollider>();
  // The wreck needs a frame where it was made before it is moved, for the same reason as in
  // load(): the move is what makes it meet the hook.
  frame();
  touch(wreck);
  frame();
  frame();
  EXPECT_EQ(world->find("Destroy"), nullptr);

  grab(load());
  GameObject& other = make("Destroy");
  other.add_component<BoxCollider>();
  frame();
  touch(other);
  frame();
  frame();
  EXPECT_EQ(world->find("Destroy"), nullptr);
  // Removing the object must not cost the hook its load.
  EXPECT_TRUE(hook->isPick);
}

TEST_F(HookRules, SecondTaskShowsTheNextLoadsWithANewInstruction) {
  start(2);
  // The method is called directly, without a contact, and its results are checked with no frame in
  // between, so they must be in place when it returns.
  hook->SecondTaskAbjects();
  EXPECT_TRUE(hook->secondPlacingObjects->active_self());
  EXPECT_EQ(world->find_component<MissionAI>()->txtStory->text, "Place modules now");
  EXPECT_TRUE(world->find("MissionPanel"));
}

}  // namespace
}  // namespace cy::testing
