// Scene events: trigger, timer and activation events calling operations and starting routines
// by name, with an argument where the operation takes one; bad bindings fail the load.
#include "platform/scene/scene_events.hpp"
#include "chain_fixture.hpp"
#include "missions/loader.hpp"

namespace cy::testing {
namespace {

class SceneEvents : public ChainFixture {
 protected:
  // A loader (with every reference pointing at plain objects) and the scene events given.
  void build(const std::string& events) {
    start(5);
    // The fixed objects end with a comma and `events` is placed after them in the same array, so
    // it must hold at least one complete JSON object, with commas between several.
    add_scene(R"({"objects": [
      {"name": "X"}, {"name": "Sand", "active": true},
      {"name": "Fork", "components": [{"type": "Rigidbody"}, {"type": "VehicleController", "wheelOffsets": [[1, 0, 1]]}],
       "children": [{"name": "Forks", "active": false}]},
      {"name": "Loader", "components": [{"type": "Rigidbody"}, {"type": "VehicleController", "wheelOffsets": [[1, 0, 1]]},
        {"type": "Loader", "trailer": "X", "trailerDoor": "X", "loaderSand": "Sand", "unloadParticles": "X", "gate": "X",
         "furniture": "X", "unComingDig": "X", "level10HideObjects": "X", "level10ShowObjects": "X", "newPos": "X",
         "towerCraneControls": "X", "forkLifter": "Fork", "activatedObjects": "X", "excvator": "Fork",
         "excvatorControls": "X"}]}, )" +
              events + "]}");
    loader = world->find("Loader")->get_component<Loader>();
  }
  Loader* loader = nullptr;
};

// The timer elapses at 2 s and the routine it starts needs another 2.5 s, so the hand-over is
// expected by 4.5 s. These are game seconds: the halved time scale does not change the numbers.
TEST_F(SceneEvents, ATimerStartsARoutineByNameAfterItsSecondsOfGameTime) {
  build(R"({"name": "Timer", "components": [{"type": "TimerEvent", "seconds": 2,
             "onElapsed": [{"target": "Loader", "component": "Loader", "op": "SwitchToForklifter"}]}]})");
  const double t0 = now();
  world->time().scale = 0.5f;
  at(t0, 2 - kFrame);
  EXPECT_TRUE(events("handover").empty());
  at(t0, 2 + 2.5 + kFrame);
  ASSERT_EQ(events("handover").size(), 1u);
  EXPECT_EQ(events("handover")[0].fields["stage"], "SwitchToForklifter");
  EXPECT_FALSE(loader->game_object().active_self());
}

// Each activation takes 0.25 off the sand target, so it goes from 0 to -0.25 and then to -0.5. The
// object is loaded inactive, and loading alone must not fire the event.
TEST_F(SceneEvents, AnActivationEventPassesItsArgument) {
  build(R"({"name": "Dump", "active": false, "components": [{"type": "ActivationEvent",
             "onActivate": [{"target": "*", "component": "Loader", "op": "LoaderSandDown", "arg": 0.25}]}]})");
  // find() passes over inactive objects, so the hidden root has to be picked out of the root list.
  GameObject* found = nullptr;
  for (auto& root : world->roots())
    if (root->name == "Dump") found = root.get();
  ASSERT_TRUE(found);
  GameObject& dump = *found;
  EXPECT_FLOAT_EQ(loader->sand_target(), 0);
  dump.set_active(true);
  EXPECT_FLOAT_EQ(loader->sand_target(), -0.25f);
  // Switching off does nothing by itself, but it makes the next switching on count as a new
  // activation.
  dump.set_active(false);
  dump.set_active(true);
  EXPECT_FLOAT_EQ(loader->sand_target(), -0.5f);
}

// `tag` and `name` are the filter set on the event; the `enters_` fields describe the object that
// comes in.
struct TriggerCase {
  const char* tag;
  const char* name;
  const char* enters_tag;
  const char* enters_name;
  bool fires;
};

class TriggerEvents : public SceneEvents, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(TriggerEvents, FireForTheirTagOrName) {
  const TriggerCase c = GetParam();
  // The filter values are pasted into the JSON unescaped, so a row must not contain quotes or
  // backslashes.
  build(std::string(R"({"name": "Gate", "components": [{"type": "TriggerEvent", "tag": ")") + c.tag +
        R"(", "name": ")" + c.name +
        R"(", "onEnter": [{"target": "Loader", "component": "Loader", "op": "LoaderSandUp"}]}]})");
  GameObject& visitor = tagged(c.enters_name, c.enters_tag);
  enter(*world->find("Gate")->get_component<TriggerEvent>(), visitor);
  // LoaderSandUp raises the target above its initial 0, so a positive value means that the event
  // fired.
  EXPECT_EQ(loader->sand_target() > 0, c.fires);
}

// With both filters given, one match is enough: an untagged Loader passes a gate for tag Player or
// name Loader. The two are not mixed up, as an untagged object named Player does not pass a gate
// for that tag.
INSTANTIATE_TEST_SUITE_P(Filters, TriggerEvents,
                         ::testing::Values(TriggerCase{"Player", "", "Player", "Car", true},
                                           TriggerCase{"Player", "", "Untagged", "Player", false},
                                           TriggerCase{"", "Loader", "Untagged", "Loader", true},
                                           TriggerCase{"Player", "Loader", "Untagged", "Loader", true},
                                           TriggerCase{"", "", "Untagged", "Anything", true},
                                           TriggerCase{"", "Loader", "Untagged", "Truck", false}));

TEST_F(SceneEvents, ATriggerMatchesTheBodyOfAChildColliderAndFiresOnceUnlessTold) {
  build(R"({"name": "Gate", "components": [{"type": "TriggerEvent", "tag": "Player",
             "onEnter": [{"target": "Loader", "component": "Loader", "op": "LoaderSandUp"}]}]})");
  TriggerEvent& gate = *world->find("Gate")->get_component<TriggerEvent>();
  GameObject& car = tagged("Car", "Player");
  GameObject& wheel = make("Wheel", &car);
  // The wheel is the collider that touches and the car is its body. Only the car carries the tag,
  // so the match has to look at the body.
  gate.on_trigger_enter(Contact{&wheel, &car});
  gate.on_trigger_enter(Contact{&wheel, &car});
  // Two contacts raise the target by a single step of 0.0068. With `once` cleared, the third
  // contact adds another step and gives 0.0136, even though the event has fired before.
  EXPECT_NEAR(loader->sand_target(), 0.0068f, 1e-6);
  gate.once = false;
  gate.on_trigger_enter(Contact{&wheel, &car});
  EXPECT_NEAR(loader->sand_target(), 0.0136f, 1e-6);
}

// A stage opened by an event: the player's vehicle changes and the briefing tells what to do next.
TEST_F(SceneEvents, AnEventHandsOverAVehicleAndShowsItsInstruction) {
  build(R"({"name": "Stage", "active": false, "components": [{"type": "ActivationEvent", "onActivate": [
             {"target": "Loader", "component": "VehicleController", "op": "set_can_control", "arg": false},
             {"target": "Fork", "component": "VehicleController", "op": "set_can_control", "arg": true},
             {"target": "*", "component": "MissionAI", "op": "ShowInstruction", "arg": "Drive the fork lifter"}]}]})");
  GameObject& loader_object = loader->game_object();
  GameObject& fork = *world->find("Fork");
  // The loader gets control first, so that losing it to the fork can be observed.
  loader_object.get_component<VehicleController>()->canControl = true;
  // The stage is hidden as well, so it is searched for among the roots.
  GameObject* stage = nullptr;
  for (auto& root : world->roots())
    if (root->name == "Stage") stage = root.get();
  ASSERT_TRUE(stage);
  // Setting up the level may already have logged such events, so the test compares with the counts
  // before the activation.
  const size_t shown = events("instruction").size(), slid_in = events("briefing").size();

  // One activation runs all three bindings within this call: control is taken from the loader,
  // given to the fork, and the instruction is shown. No frame has to pass before the checks.
  stage->set_active(true);
  EXPECT_FALSE(controlled(loader_object));
  EXPECT_TRUE(controlled(fork));
  EXPECT_EQ(story(), "Drive the fork lifter");
  ASSERT_EQ(events("instruction").size(), shown + 1);
  EXPECT_EQ(events("instruction").back().fields["text"], "Drive the fork lifter");
  ASSERT_EQ(events("briefing").size(), slid_in + 1);
  EXPECT_EQ(events("briefing").back().fields["text"], "Drive the fork lifter");
}

// LoaderSandDown needs a number and the binding gives none. The message must name the object, the
// event and the expected type, so that the faulty entry can be found in a large scene. A negative
// timer length is refused in the same way, at load and not when the timer runs.
TEST_F(SceneEvents, ABindingWithAWrongArgumentFailsTheLoad) {
  start(5);
  const std::string error = load_error(R"({"objects": [{"name": "Timer", "components": [{"type": "TimerEvent",
      "seconds": 1, "onElapsed": [{"target": "*", "component": "Loader", "op": "LoaderSandDown"}]}]}]})");
  EXPECT_THAT(error, ::testing::HasSubstr("Timer"));
  EXPECT_THAT(error, ::testing::HasSubstr("onElapsed"));
  EXPECT_THAT(error, ::testing::HasSubstr("takes a number"));
  EXPECT_THAT(load_error(R"({"objects": [{"name": "T", "components": [{"type": "TimerEvent", "seconds": -1}]}]})"),
              ::testing::HasSubstr("seconds must not be negative"));
}

}  // namespace
}  // namespace cy::testing
