// The order of the components' lifecycle calls on the deterministic clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/register.hpp"
#include "platform/core/world.hpp"

namespace cy {
namespace {

using Journal = std::vector<std::string>;
// Global because the recorders that write to it know nothing of the fixture. Calls from all
// objects land in one list, so the order between objects can be compared too.
Journal g_journal;  // "Object.hook" for every call a recorder gets

struct TestRecorder : Component {
  // The object's name is read at the time of the call, so objects in one test need different names
  // to be told apart.
  void note(const char* hook) { g_journal.push_back(game_object().name + "." + hook); }
  void on_create() override { note("create"); }
  void on_enable() override { note("enable"); }
  void on_start() override { note("start"); }
  void on_step() override { note("step"); }
  void on_frame() override { note("frame"); }
  void on_late_frame() override { note("late"); }
  void on_disable() override { note("disable"); }
  void on_destroy() override { note("destroy"); }
};
CY_COMPONENT(TestRecorder, "a test fixture") {}

// Inherits the recorder's hooks, so its calls look the same in the journal; the start order is
// what sets it apart.
struct TestStartsEarly : TestRecorder {};
CY_COMPONENT(TestStartsEarly, "a test fixture") { r.start_order(-10); }
struct TestStartsLate : TestRecorder {};
CY_COMPONENT(TestStartsLate, "a test fixture") { r.start_order(10); }

// Does something to other objects from its own on_frame, in the frame numbered `at_frame`.
struct TestFrameAction : Component {
  // Frames count from 1, so the default fires in the first call to frame().
  uint64_t at_frame = 1;
  std::function<void()> action;
  void on_frame() override {
    // The action runs in the middle of the frame pass, after the steps and before the late calls,
    // which is the moment these tests want to disturb. An empty std::function would throw if
    // called, hence the second check.
    if (world().time().frame == at_frame && action) action();
  }
};
CY_COMPONENT(TestFrameAction, "a test fixture") {}

// Switches its own object off as soon as it is enabled.
struct TestSwitchesOff : Component {
  // Changes the active state while the activation that called this hook is still under way.
  void on_enable() override { game_object().set_active(false); }
};
CY_COMPONENT(TestSwitchesOff, "a test fixture") {}

constexpr float kOneStep = 0.02f;  // a frame exactly one physics step long

class Lifecycle : public ::testing::Test {
 protected:
  // The previous test's world adds disable and destroy calls when it is torn down, after that
  // test's last take(). Without the clearing they would appear in this one.
  Lifecycle() { g_journal.clear(); }
  // The calls made since the last look.
  Journal take() { return std::exchange(g_journal, {}); }
  World world;
};

TEST_F(Lifecycle, HooksRunInTheirOrderFromCreationToDestruction) {
  GameObject& crane = world.create("Crane");
  crane.add_component<TestRecorder>();
  // Creation and enabling happen inside add_component() on an active object; the start waits for
  // the next frame.
  EXPECT_EQ(take(), (Journal{"Crane.create", "Crane.enable"}));

  world.frame(kOneStep);
  EXPECT_EQ(take(), (Journal{"Crane.start", "Crane.step", "Crane.frame", "Crane.late"}));
  world.frame(kOneStep);
  EXPECT_EQ(take(), (Journal{"Crane.step", "Crane.frame", "Crane.late"}));

  // The disable call comes from inside set_active(), not from the next frame.
  crane.set_active(false);
  EXPECT_EQ(take(), (Journal{"Crane.disable"}));
  world.frame(kOneStep);
  EXPECT_EQ(take(), Journal{});
  crane.set_active(true);  // no second creation or start
  EXPECT_EQ(take(), (Journal{"Crane.enable"}));

  world.destroy(crane);  // still runs this frame, gone at its end
  world.frame(kOneStep);
  EXPECT_EQ(take(), (Journal{"Crane.step", "Crane.frame", "Crane.late", "Crane.disable", "Crane.destroy"}));
  world.frame(kOneStep);
  EXPECT_EQ(take(), Journal{});
}

TEST_F(Lifecycle, StartComesBeforeTheFirstFrameEvenWithoutAStep) {
  world.create("Crane").add_component<TestRecorder>();
  take();
  // 1/60 of a second is about 0.0167, short of the 0.02 step. Two such frames make 0.0333, enough
  // for one step with 0.0133 left over.
  world.frame(1.0f / 60);  // shorter than a step: no on_step this frame
  EXPECT_EQ(take(), (Journal{"Crane.start", "Crane.frame", "Crane.late"}));
  world.frame(1.0f / 60);  // the accumulator now holds a step
  EXPECT_EQ(take(), (Journal{"Crane.step", "Crane.frame", "Crane.late"}));
}

TEST_F(Lifecycle, InactiveObjectsGetNoCalls) {
  GameObject& crane = world.create("Crane");
  crane.set_active(false);
  crane.add_component<TestRecorder>();
  // Time passing does not create the component: creation itself is put off until its object first
  // becomes active.
  world.advance(0.5);
  EXPECT_EQ(take(), Journal{});

  crane.set_active(true);
  EXPECT_EQ(take(), (Journal{"Crane.create", "Crane.enable"}));
  world.frame(kOneStep);
  EXPECT_EQ(take(), (Journal{"Crane.start", "Crane.step", "Crane.frame", "Crane.late"}));
}

TEST_F(Lifecycle, DisabledComponentGetsNoCallsOnAnActiveObject) {
  GameObject& crane = world.create("Crane");
  crane.set_active(false);
  auto& recorder = crane.add_component<TestRecorder>();
  // Must come while the crane is inactive, or the journal would hold an enable and a disable call
  // as well. Creation depends on the object being active and not on this flag, so the create call
  // still comes.
  recorder.set_enabled(false);
  crane.set_active(true);
  EXPECT_EQ(take(), (Journal{"Crane.create"}));
  world.advance(0.5);
  EXPECT_EQ(take(), Journal{});
  EXPECT_FALSE(recorder.active_and_enabled());
}

TEST_F(Lifecycle, ChildUnderAnInactiveParentWaitsForTheParent) {
  GameObject& yard = world.create("Yard");
  yard.set_active(false);
  GameObject& truck = world.create("Truck", &yard);
  truck.add_component<TestRecorder>();
  EXPECT_TRUE(truck.active_self());
  EXPECT_FALSE(truck.active_in_hierarchy());

  // Switching the truck's own flag off and on has no effect on its recorder while the yard above
  // it is inactive.
  truck.set_active(false);
  truck.set_active(true);  // still under an inactive parent
  world.frame(kOneStep);
  EXPECT_EQ(take(), Journal{});
  // Looking up by name passes over objects that are not active in the hierarchy.
  EXPECT_EQ(world.find("Truck"), nullptr);

  yard.set_active(true);
  EXPECT_TRUE(truck.active_in_hierarchy());
  EXPECT_EQ(take(), (Journal{"Truck.create", "Truck.enable"}));
  EXPECT_EQ(world.find("Truck"), &truck);

  // A child switched off on its own stays off when the parent comes back.
  truck.set_active(false);
  yard.set_active(false);
  yard.set_active(true);
  // One disable call from the truck's own switch and none from the yard's two changes, because the
  // truck was already off when they came.
  EXPECT_EQ(take(), (Journal{"Truck.disable"}));
  EXPECT_FALSE(truck.active_in_hierarchy());
}

TEST_F(Lifecycle, ComponentEnabledDuringAFrameStartsInTheNextFrame) {
  GameObject& truck = world.create("Truck");
  truck.set_active(false);
  auto& recorder = truck.add_component<TestRecorder>();
  recorder.set_enabled(false);
  truck.set_active(true);
  auto& action = world.create("Driver").add_component<TestFrameAction>();
  // Two frames pass first to show that the disabled recorder stays quiet; the third call to
  // frame() enables it.
  action.at_frame = 3;
  action.action = [&] { recorder.set_enabled(true); };
  take();

  world.frame(kOneStep);
  world.frame(kOneStep);
  EXPECT_EQ(take(), Journal{});
  world.frame(kOneStep);
  EXPECT_EQ(take(), (Journal{"Truck.enable"}));  // no frame or late call in the frame it was enabled
  // The start had to wait, as the start calls of the previous frame were over when the recorder
  // was enabled.
  world.frame(kOneStep);
  EXPECT_EQ(take(), (Journal{"Truck.start", "Truck.step", "Truck.frame", "Truck.late"}));
}

TEST_F(Lifecycle, DeactivatingAnotherObjectInsideAHookStopsItsCallsAtOnce) {
  // Created before the lamp so that its on_frame runs first; the other way round, the lamp would
  // still get its frame call.
  auto& action = world.create("Switch").add_component<TestFrameAction>();
  GameObject& lamp = world.create("Lamp");
  lamp.add_component<TestRecorder>();
  // Gets the lamp's start call out of the way, so the second frame shows the interruption alone.
  world.frame(kOneStep);
  action.at_frame = 2;
  action.action = [&] { lamp.set_active(false); };
  take();

  world.frame(kOneStep);  // the lamp had its step; the switch runs before the lamp's on_frame
  EXPECT_EQ(take(), (Journal{"Lamp.step", "Lamp.disable"}));
  world.frame(kOneStep);
  EXPECT_EQ(take(), Journal{});
  lamp.set_active(true);
  world.frame(kOneStep);
  // Enabled again, but not started again: the start belongs to the component's whole life, not to
  // each enabling.
  EXPECT_EQ(take(), (Journal{"Lamp.enable", "Lamp.step", "Lamp.frame", "Lamp.late"}));
}

TEST_F(Lifecycle, DeactivatingOwnParentInsideAHookIsSafe) {
  GameObject& yard = world.create("Yard");
  GameObject& lamp = world.create("Lamp", &yard);
  lamp.add_component<TestRecorder>();
  GameObject& worker = world.create("Worker", &yard);
  auto& action = worker.add_component<TestFrameAction>();
  action.at_frame = 1;
  // Switches off the object's own parent, and so itself, while the frame pass is still going
  // through the yard's children.
  action.action = [&] { yard.set_active(false); };
  GameObject& after = world.create("After", &yard);
  after.add_component<TestRecorder>();
  take();

  world.frame(kOneStep);
  // The lamp stands before the worker and had its frame call; the object after it loses its own.
  // Both are disabled on the spot, in child order, and neither gets a late call.
  EXPECT_EQ(take(), (Journal{"Lamp.start", "After.start", "Lamp.step", "After.step", "Lamp.frame", "Lamp.disable",
                             "After.disable"}));
  EXPECT_FALSE(worker.active_in_hierarchy());
  world.advance(0.1);
  EXPECT_EQ(take(), Journal{});
}

TEST_F(Lifecycle, ObjectSwitchingItselfOffInOnEnableEndsUpInactive) {
  GameObject& gate = world.create("Gate");
  gate.set_active(false);
  // Added before the recorder so that its on_enable runs first. The activation must then notice
  // that the gate is off again and leave the remaining components alone.
  gate.add_component<TestSwitchesOff>();
  gate.add_component<TestRecorder>();
  gate.set_active(true);
  EXPECT_FALSE(gate.active_self());
  EXPECT_FALSE(gate.active_in_hierarchy());
  world.advance(0.1);
  EXPECT_EQ(take(), Journal{});  // its recorder never became live
}

TEST_F(Lifecycle, DestroyedComponentLeavesItsObjectRunning) {
  GameObject& crane = world.create("Crane");
  auto& doomed = crane.add_component<TestRecorder>();
  auto& action = crane.add_component<TestFrameAction>();
  action.at_frame = 2;
  // Destroys one component while its object and the component running this action live on.
  action.action = [&] { world.destroy(doomed); };
  Ref<TestRecorder> ref(doomed);
  world.frame(kOneStep);
  take();

  world.frame(kOneStep);
  // Destroyed during the frame pass: disabled at once (no late call), freed at the end of the frame.
  EXPECT_EQ(take(), (Journal{"Crane.step", "Crane.frame", "Crane.disable", "Crane.destroy"}));
  EXPECT_FALSE(ref);
  // The component left is the action itself.
  EXPECT_EQ(crane.components().size(), 1u);
  EXPECT_TRUE(crane.active_in_hierarchy());
}

// The objects are created in the opposite of the expected order, so creation order cannot give the
// right result by chance. Plain has no order of its own and falls between -10 and 10.
TEST_F(Lifecycle, StartOrderPutsLowerOrdersFirst) {
  world.create("Late").add_component<TestStartsLate>();
  world.create("Plain").add_component<TestRecorder>();
  world.create("Early").add_component<TestStartsEarly>();
  take();
  world.frame(1.0f / 60);
  Journal starts;
  // The journal also holds frame and late calls, which start order is not tested on here.
  for (const std::string& call : take())
    if (call.ends_with(".start")) starts.push_back(call);
  EXPECT_EQ(starts, (Journal{"Early.start", "Plain.start", "Late.start"}));
}

TEST_F(Lifecycle, ComponentAddedByAComponentStartsBeforeItsFirstFrame) {
  GameObject& crane = world.create("Crane");
  auto& action = world.create("Builder").add_component<TestFrameAction>();
  action.at_frame = 1;
  action.action = [&] { crane.add_component<TestRecorder>(); };
  world.frame(kOneStep);
  // Added during the frame pass, the recorder is created and enabled at once, but gets no frame or
  // late call until it has been started in the next frame.
  EXPECT_EQ(take(), (Journal{"Crane.create", "Crane.enable"}));
  world.frame(kOneStep);
  EXPECT_EQ(take(), (Journal{"Crane.start", "Crane.step", "Crane.frame", "Crane.late"}));
}

TEST_F(Lifecycle, WorldTeardownDestroysLiveComponents) {
  {
    // A world of its own, so that its destruction falls inside the test, where the journal can
    // still be read.
    World inner;
    inner.create("Crane").add_component<TestRecorder>();
    inner.frame(kOneStep);
    take();
  }
  EXPECT_EQ(take(), (Journal{"Crane.disable", "Crane.destroy"}));
}

// The kept list of live components follows every way a component starts or stops counting,
// including a derived type listed under its base, with no frame run in between.
TEST_F(Lifecycle, LiveComponentListFollowsEveryChange) {
  GameObject& yard = world.create("Yard");
  GameObject& crane = world.create("Crane", &yard);
  auto& plain = crane.add_component<TestRecorder>();
  auto& early = world.create("Truck").add_component<TestStartsEarly>();
  using List = std::vector<TestRecorder*>;
  EXPECT_EQ(world.live_components<TestRecorder>(), (List{&plain, &early}));
  // Asking for the derived type leaves out the plain recorder, while asking for the base lists
  // both.
  EXPECT_EQ(world.live_components<TestStartsEarly>(), (std::vector<TestStartsEarly*>{&early}));
  plain.set_enabled(false);
  EXPECT_EQ(world.live_components<TestRecorder>(), (List{&early}));
  plain.set_enabled(true);
  // The recorder's own flag stays on; it drops out because its object is no longer active in the
  // hierarchy.
  yard.set_active(false);
  EXPECT_EQ(world.live_components<TestRecorder>(), (List{&early})) << "under an inactive parent";
  yard.set_active(true);
  EXPECT_EQ(world.live_components<TestRecorder>(), (List{&plain, &early}));
  auto& added = crane.add_component<TestStartsLate>();
  // Added last but listed in the middle: the list goes by object, the crane before the truck, and
  // then by component within the object, not by the time of adding.
  EXPECT_EQ(world.live_components<TestRecorder>(), (List{&plain, &added, &early}));
  world.destroy(plain);
  EXPECT_EQ(world.live_components<TestRecorder>(), (List{&added, &early})) << "destroyed, before the frame ends";
  world.destroy(early.game_object());
  // This frame frees both the plain recorder and the truck, so the references plain and early must
  // not be used after it.
  world.frame(kOneStep);
  EXPECT_EQ(world.live_components<TestRecorder>(), (List{&added}));
}

}  // namespace
}  // namespace cy
