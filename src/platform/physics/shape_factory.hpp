#pragma once
// Builds Bullet collision shapes from the game's shape descriptions, refusing invalid ones.
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/physics_types.hpp"

namespace cy::physics {

// A shape together with the data Bullet reads from it in place (mesh arrays, height samples).
struct OwnedShape {
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btStridingMeshInterface> mesh;
  std::vector<btScalar> vertices;
  std::vector<int> indices;
  std::vector<float> heights;
  // Where the shape's own origin sits in the collider's frame (heightfields are centred on
  // their height range).
  btTransform offset = btTransform::getIdentity();
};

// True for shapes that can only stand still (meshes, heightfields).
bool is_static_only(const Shape& shape);

// Throws PhysicsError naming `where` and the problem when the description is invalid.
OwnedShape make_shape(const Shape& shape, const char* where);

}  // namespace cy::physics
