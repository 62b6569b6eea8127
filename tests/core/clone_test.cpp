// Cloning an object: components, children and the references between them.
#include <gtest/gtest.h>

#include "platform/core/register.hpp"
#include "platform/core/world.hpp"

namespace cy {
namespace {

// A part that remembers another object and another part, as game components do.
struct TestLinkedPart : Component {
  int load = 0;
  Ref<GameObject> target;
  Ref<TestLinkedPart> peer;
  std::vector<Ref<GameObject>> stops;
  // Shared by all instances and not reset between tests, so a test compares it with the value it
  // read beforehand.
  static inline int creations = 0;
  void on_create() override { ++creations; }
};
CY_COMPONENT(TestLinkedPart, "a test fixture") {
  r.field("load", &TestLinkedPart::load);
  r.field("target", &TestLinkedPart::target).optional();
  r.field("peer", &TestLinkedPart::peer).optional();
  r.field("stops", &TestLinkedPart::stops).optional();
}

class Cloning : public ::testing::Test {
 protected:
  // A crane whose parts point at each other, and its hook at the yard outside it.
  Cloning() {
    crane.transform().set_position({1, 0, 0});
    hook.transform().set_local_position({0, 5, 2});
    // The parts were added in the member initialisers while the hook was still active, so the
    // source's part has had its on_create. A copy of the hook starts out inactive and gets none.
    hook.set_active(false);
    crane_part.load = 3;
    crane_part.target = hook;
    crane_part.peer = hook_part;
    // One entry lies inside the crane's hierarchy and one outside, so a single list covers both
    // the redirected and the kept case.
    crane_part.stops = {Ref<GameObject>(crane), Ref<GameObject>(yard)};
    hook_part.load = 7;
    hook_part.target = yard;
    hook_part.peer = crane_part;
  }
  // The order of these members matters: each initialiser uses those above it, and the world, being
  // first, is destroyed last.
  World world;
  GameObject& yard = world.create("Yard");
  GameObject& crane = world.create("Crane");
  GameObject& hook = world.create("Hook", &crane);
  TestLinkedPart& crane_part = crane.add_component<TestLinkedPart>();
  TestLinkedPart& hook_part = hook.add_component<TestLinkedPart>();
};

TEST_F(Cloning, CopiesComponentsAndChildrenAtTheGivenPose) {
  const int creations_before = TestLinkedPart::creations;
  // The given pose replaces the crane's own position of (1, 0, 0), while the hook keeps its local
  // offset of (0, 5, 2) and so moves along with the copy.
  GameObject& copy = world.clone(crane, {20, 0, 5}, from_euler({0, 90, 0}));
  EXPECT_NE(&copy, &crane);
  EXPECT_EQ(copy.name, "Crane");
  EXPECT_EQ(copy.parent(), nullptr);
  EXPECT_NEAR(glm::distance(copy.transform().position(), vec3(20, 0, 5)), 0, 1e-5f);
  ASSERT_EQ(copy.transform().child_count(), 1u);
  GameObject& copied_hook = *copy.transform().child(0);
  EXPECT_EQ(copied_hook.name, "Hook");
  EXPECT_FALSE(copied_hook.active_self());  // keeps the source's active flags
  EXPECT_EQ(copied_hook.transform().local_position(), vec3(0, 5, 2));

  auto* part = copy.get_component<TestLinkedPart>();
  auto* copied_hook_part = copied_hook.get_component<TestLinkedPart>();
  ASSERT_TRUE(part && copied_hook_part);
  EXPECT_NE(part, &crane_part);
  EXPECT_EQ(part->load, 3);
  EXPECT_EQ(copied_hook_part->load, 7);
  EXPECT_EQ(TestLinkedPart::creations, creations_before + 1);  // the copied crane's part; the hook is inactive
}

TEST_F(Cloning, ReferencesInsideTheCopyPointToTheCopy) {
  GameObject& copy = world.clone(crane);
  GameObject* copied_hook = copy.transform().child(0);
  auto* part = copy.get_component<TestLinkedPart>();
  auto* copied_hook_part = copied_hook->get_component<TestLinkedPart>();

  // The crane's part points down to the hook and the hook's part points back up, so the references
  // form a loop. Setting both ends right needs both copies to exist.
  EXPECT_EQ(part->target.get(), copied_hook);
  EXPECT_EQ(part->peer.get(), copied_hook_part);
  EXPECT_EQ(copied_hook_part->peer.get(), part);
  ASSERT_EQ(part->stops.size(), 2u);
  EXPECT_EQ(part->stops[0].get(), &copy);  // inside a list too
  EXPECT_EQ(part->stops[1].get(), &yard);
}

TEST_F(Cloning, ReferencesOutsideTheCopyStayAndTheSourceIsUntouched) {
  GameObject& copy = world.clone(crane);
  EXPECT_EQ(copy.transform().child(0)->get_component<TestLinkedPart>()->target.get(), &yard);
  // Redirecting must write to the copy alone; a change made through the source's fields would show
  // up here.
  EXPECT_EQ(crane_part.target.get(), &hook);
  EXPECT_EQ(crane_part.peer.get(), &hook_part);
  EXPECT_EQ(hook_part.peer.get(), &crane_part);
}

TEST_F(Cloning, CloningAChildKeepsReferencesToItsOldParent) {
  // The fixture switched the hook off. With it on, and the yard active, the copy has to be active
  // in the hierarchy as well.
  hook.set_active(true);
  GameObject& copy = world.clone(hook, &yard);
  EXPECT_EQ(copy.parent(), &yard);
  auto* part = copy.get_component<TestLinkedPart>();
  EXPECT_EQ(part->peer.get(), &crane_part);  // the crane is outside the copied hierarchy
  EXPECT_TRUE(copy.active_in_hierarchy());
  // The copy keeps the hook's place in the world, not its local offset: (0, 5, 2) under a crane at
  // (1, 0, 0) is (1, 5, 2), and the copy must stand there under the yard too.
  EXPECT_NEAR(glm::distance(copy.transform().position(), hook.transform().position()), 0, 1e-5f);
}

}  // namespace
}  // namespace cy
