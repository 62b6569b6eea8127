#pragma once
// Plain data of the physics world: ids, poses, shapes and the descriptions bodies and colliders
// are created from. Y is up, +Z is forward, metres, seconds, kilograms; angles in degrees.
#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <variant>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace cy::physics {

// The scene object a collider or body stands for; the physics never interprets it.
using OwnerId = std::uint64_t;

// Handles handed out by the world. Values grow with every creation and are never reused, so
// sorting by them is sorting by creation order.
enum class BodyId : std::uint32_t {};
enum class ColliderId : std::uint32_t {};
enum class JointId : std::uint32_t {};
enum class VehicleId : std::uint32_t {};
enum class CharacterId : std::uint32_t {};
enum class EmitterId : std::uint32_t {};

// Wrong use of the physics API (unknown id, invalid shape, bad value); the message names the
// operation and the problem.
class PhysicsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Pose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct BoxShape {
  glm::vec3 half_extents{0.5f};
};
struct SphereShape {
  float radius = 0.5f;
};
// Upright along local Y; `height` is the whole length including both caps.
struct CapsuleShape {
  float radius = 0.5f;
  float height = 2.0f;
};
// Static ground only: triangles given by three vertex indices each.
struct MeshShape {
  std::vector<glm::vec3> vertices;
  std::vector<std::uint32_t> indices;
};
// Static ground only: `heights` row by row (rows along Z, columns along X), centred on the
// collider's pose; cells are `cell_size` apart.
struct HeightfieldShape {
  int columns = 2;
  int rows = 2;
  float cell_size = 1.0f;
  std::vector<float> heights;
};
using Shape = std::variant<BoxShape, SphereShape, CapsuleShape, MeshShape, HeightfieldShape>;

// Rotation and translation locks, per world axis.
struct Constraints {
  glm::bvec3 freeze_position{false};
  glm::bvec3 freeze_rotation{false};
};

struct BodyDesc {
  OwnerId owner = 0;
  Pose pose;
  float mass = 1.0f;
  // Each step the linear velocity is multiplied by 1 / (1 + linear_drag * step); likewise the
  // angular velocity with angular_drag.
  float linear_drag = 0.0f;
  float angular_drag = 0.05f;
  bool kinematic = false;
  bool use_gravity = true;
  Constraints constraints;
};

struct ColliderDesc {
  OwnerId owner = 0;
  Shape shape = BoxShape{};
  // Overlap only: no collision response, reported as trigger contacts.
  bool trigger = false;
  // The body the collider belongs to; without one the collider is static and `pose` is its
  // world pose, otherwise `pose` is its offset from the body.
  std::optional<BodyId> body;
  Pose pose;
  float friction = 0.5f;
  float restitution = 0.0f;
};

// One collider's part in a contact or a hit.
struct ContactSide {
  ColliderId collider{};
  OwnerId owner = 0;
  // The rigid body the collider belongs to, if any.
  std::optional<BodyId> body;
  OwnerId body_owner = 0;
};

enum class ContactKind { trigger_enter, trigger_stay, trigger_exit, collision_enter };

// A contact found in the step just taken; `a` has the lower collider id. For collisions, `point`
// and `normal` (pointing from b to a) come from the deepest contact point; zero for triggers.
struct Contact {
  ContactKind kind = ContactKind::trigger_enter;
  ContactSide a;
  ContactSide b;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
};

struct RayOptions {
  bool hit_triggers = true;
  // Unlimited when empty.
  std::optional<float> max_distance;
};

struct RayHit {
  ContactSide hit;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
};

// What a query inside an axis-aligned box could meet: each collision object whose bounds reach
// into the box, with everything a ray cast reads of it (identity, filter, shape, pose, bounds).
// Two equal prints of the same box mean that a ray cast inside it finds the same again.
struct RegionPrint {
  struct Entry {
    const void* object = nullptr;
    int kind = 0, id = 0, body = 0, flags = 0, group = 0, mask = 0;
    const void* shape = nullptr;
    int shape_id = 0, shape_revision = 0;
    std::array<float, 18> pose_and_bounds{};  // basis rows, origin, bounds' low and high corners
    bool operator==(const Entry&) const = default;
  };
  std::vector<Entry> entries;  // ordered by object, not by the broadphase's tree
  bool operator==(const RegionPrint&) const = default;
};

}  // namespace cy::physics
