// A collider destroyed during a frame stops producing contacts at once, not at the end of the frame.
#include <gtest/gtest.h>

#include "platform/core/register.hpp"
#include "platform/core/world.hpp"
#include "platform/scene/physics_components.hpp"
#include "platform/scene/physics_system.hpp"

namespace cy {
namespace {

class TestStayCounter : public Component {
 public:
  int stays = 0;
  void on_trigger_stay(const Contact&) override { ++stays; }
};
CY_COMPONENT(TestStayCounter, "a test fixture") {}

TEST(DestroyedCollider, StopsTouchingInTheSameFrame) {
  World world;
  PhysicsSystem physics(world);
  GameObject& zone = world.create("Zone");
  zone.add_component<BoxCollider>().isTrigger = true;
  auto& counter = zone.add_component<TestStayCounter>();
  GameObject& box = world.create("Box");
  box.transform().set_position({0, 0, 0});
  auto& body = box.add_component<Rigidbody>();
  body.useGravity = false;
  auto& collider = box.add_component<BoxCollider>();
  world.advance(0.2);
  ASSERT_GT(counter.stays, 0) << "the box should sit inside the zone";
  // Destroy the box's collider, then run physics steps within one frame (a long frame).
  world.destroy(collider);
  const int before = counter.stays;
  world.frame(0.1f);
  EXPECT_EQ(counter.stays, before);
}

}  // namespace
}  // namespace cy
