/*
 * Gives each test its own physics world and helpers to fill and step it. The static helpers add a
 * collider with no body, while add_box creates the body first, because the collider is attached
 * through the body's id. A test places its objects, calls run() to step the world, then reads the
 * results by the returned ids.
 */
#pragma once
// Small scenes for the physics tests: a world with flat ground and helpers to add boxes.
#include <gtest/gtest.h>

#include "platform/physics/physics_world.hpp"

namespace cy::physics::test {

inline Pose at(glm::vec3 position) { return Pose{position, {1.0f, 0.0f, 0.0f, 0.0f}}; }

class Yard : public ::testing::Test {
 protected:
  // A 200 m square slab whose top is at y = 0.
  ColliderId add_ground() {
    ColliderDesc ground;
    ground.owner = kGroundOwner;
    ground.shape = BoxShape{{100.0f, 0.5f, 100.0f}};
    ground.pose = at({0.0f, -0.5f, 0.0f});
    ground.friction = 0.8f;
    return world.add_collider(ground);
  }

  struct Box {
    BodyId body;
    ColliderId collider;
  };
  Box add_box(OwnerId owner, glm::vec3 position, glm::vec3 half = glm::vec3(0.5f), float mass = 1.0f,
              bool gravity = true) {
    BodyDesc desc;
    desc.owner = owner;
    desc.pose = at(position);
    desc.mass = mass;
    desc.use_gravity = gravity;
    const BodyId body = world.add_body(desc);
    ColliderDesc collider;
    collider.owner = owner;
    collider.shape = BoxShape{half};
    collider.body = body;
    return {body, world.add_collider(collider)};
  }

  ColliderId add_static_box(OwnerId owner, glm::vec3 position, glm::vec3 half, bool trigger = false) {
    ColliderDesc desc;
    desc.owner = owner;
    desc.shape = BoxShape{half};
    desc.pose = at(position);
    desc.trigger = trigger;
    return world.add_collider(desc);
  }

  void run(float seconds) {
    // Adding 0.5 before the cast rounds to the nearest whole step, so a quotient just under an
    // integer loses no step: with a 0.02 s step, 0.1 s gives 5.
    const int steps = static_cast<int>(seconds / world.step_length() + 0.5f);
    for (int i = 0; i < steps; ++i) world.step();
  }

  static constexpr OwnerId kGroundOwner = 1;
  PhysicsWorld world;
};

}  // namespace cy::physics::test
