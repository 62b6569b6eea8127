// Handles: a remembered object reads as empty once it is destroyed, and stays empty.
#include <gtest/gtest.h>

#include "platform/core/register.hpp"
#include "platform/core/world.hpp"

namespace cy {
namespace {

// Carries no data; it gives the tests a component to point at, since handles to components must
// empty just as handles to objects do.
struct TestHandleTarget : Component {};
CY_COMPONENT(TestHandleTarget, "a test fixture") {}

TEST(Handles, ReadEmptyAfterTheEndOfTheFrameOfDestruction) {
  World world;
  GameObject& truck = world.create("Truck");
  auto& part = truck.add_component<TestHandleTarget>();
  const Ref<GameObject> to_truck(truck);
  const Ref<TestHandleTarget> to_part(part);

  world.destroy(truck);
  EXPECT_EQ(to_truck.get(), &truck);  // destruction waits for the end of the frame
  EXPECT_TRUE(truck.destroy_pending());
  // The end of this frame frees the truck together with its component, so both handles empty
  // although only the object was named in destroy().
  world.frame(1.0f / 60);
  EXPECT_FALSE(to_truck);
  EXPECT_EQ(to_truck.get(), nullptr);
  EXPECT_FALSE(to_part);
  EXPECT_TRUE(world.roots().empty());
}

TEST(Handles, SlotReuseDoesNotReviveOldHandles) {
  World world;
  GameObject& old_truck = world.create("Truck");
  const Ref<GameObject> remembered(old_truck);
  const ObjectId old_id = old_truck.id();
  world.destroy(old_truck);
  world.frame(1.0f / 60);

  GameObject& new_truck = world.create("Truck");
  ASSERT_EQ(new_truck.id().slot, old_id.slot)
      << "the new object should take the freed slot for this test to mean anything";
  // The slot is the same, so the ids must differ in their other part. That difference keeps the
  // old handle from finding the new truck.
  EXPECT_NE(new_truck.id(), old_id);
  EXPECT_FALSE(remembered);
  EXPECT_EQ(Ref<GameObject>(new_truck).get(), &new_truck);
}

TEST(Handles, EmptyAndNullHandlesNameNothing) {
  EXPECT_FALSE(Ref<GameObject>());
  EXPECT_FALSE(Ref<GameObject>(nullptr));
  EXPECT_EQ(Object::lookup(ObjectId{}), nullptr);
  // A slot number with no object behind it gives null, just like the default id.
  EXPECT_EQ(Object::lookup(ObjectId{0xffffff, 1}), nullptr);
}

TEST(Handles, DestroyingAParentEmptiesHandlesToItsChildren) {
  World world;
  GameObject& yard = world.create("Yard");
  GameObject& crane = world.create("Crane", &yard);
  auto& part = crane.add_component<TestHandleTarget>();
  const Ref<GameObject> to_crane(crane);
  const Ref<TestHandleTarget> to_part(part);
  // The yard alone is destroyed; the crane and the component on it go with their parent.
  world.destroy(yard);
  world.frame(1.0f / 60);
  EXPECT_FALSE(to_crane);
  EXPECT_FALSE(to_part);
}

TEST(Handles, CopiedComponentIsANewObject) {
  World world;
  auto& part = world.create("Truck").add_component<TestHandleTarget>();
  // The copy lives on the stack, outside the truck, yet gets an id of its own. Had it taken over
  // the part's id, a handle made from it would lead to the original.
  TestHandleTarget copy(part);
  EXPECT_NE(copy.id(), part.id());
  EXPECT_EQ(Ref<TestHandleTarget>(copy).get(), &copy);
}

}  // namespace
}  // namespace cy
