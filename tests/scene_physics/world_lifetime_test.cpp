// A physics system may outlive its world (a test fixture that makes a new world first). A new
// world, even one made at the very address of the old, starts without a physics system and never
// sees the old one's bodies.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <new>

#include "platform/core/world.hpp"
#include "platform/scene/physics_components.hpp"
#include "platform/scene/physics_system.hpp"

namespace cy {
namespace {

GameObject& falling_box(World& world) {
  GameObject& box = world.create("Box");
  box.transform().set_position({0, 10, 0});
  box.add_component<Rigidbody>();
  box.add_component<BoxCollider>();
  return box;
}

TEST(PhysicsWorldLifetime, ANewWorldAtTheOldOnesAddressHasNoPhysicsSystemOfItsOwn) {
  alignas(World) std::byte storage[sizeof(World)];
  World* old_world = new (storage) World;
  auto old_system = std::make_unique<PhysicsSystem>(*old_world);
  falling_box(*old_world);
  old_world->advance(0.1);
  old_world->~World();

  World* world = new (storage) World;
  EXPECT_EQ(PhysicsSystem::of(*world), nullptr);
  GameObject& box = falling_box(*world);
  world->advance(0.5);
  EXPECT_EQ(box.transform().position().y, 10.0f) << "no physics system: nothing falls";

  // The old system goes after the new world is made; it must leave the new world alone.
  old_system.reset();
  {
    PhysicsSystem system(*world);
    EXPECT_EQ(PhysicsSystem::of(*world), &system);
    world->advance(0.5);
    EXPECT_LT(box.transform().position().y, 9.0f);
  }
  EXPECT_EQ(PhysicsSystem::of(*world), nullptr);
  world->~World();
}

}  // namespace
}  // namespace cy
