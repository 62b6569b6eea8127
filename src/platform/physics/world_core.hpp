#pragma once
// The physics world's inner state: the Bullet world and the records behind every body and
// collider. Shared by the world, vehicles, character controllers and particle emitters; not
// part of the public interface.
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/contact_tracker.hpp"
#include "platform/physics/physics_types.hpp"
#include "platform/physics/shape_factory.hpp"

namespace cy::physics {

// Broadphase groups: static colliders never pair with each other; code-moved ones are kinematic.
enum CollisionGroup : int { kGroupDynamic = 1, kGroupStatic = 2, kGroupKinematic = 4, kGroupAll = 7 };

struct BodyRecord {
  OwnerId owner = 0;
  float mass = 1.0f;
  float linear_drag = 0.0f;
  float angular_drag = 0.0f;
  bool kinematic = false;
  bool use_gravity = true;
  bool never_sleeps = false;         // a vehicle's body: its driver may press the pedal at any time
  std::uint64_t shaped_at_step = 0;  // the world's step count when the body was made or re-shaped
  Constraints constraints;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> rigid;
  std::vector<ColliderId> colliders;       // every collider attached, in creation order
  std::vector<ColliderId> compound_order;  // the enabled solid ones, in the compound's child order
};

struct ColliderRecord {
  OwnerId owner = 0;
  bool trigger = false;
  bool enabled = true;
  std::optional<BodyId> body;
  Pose pose;  // world pose when static, offset from the body otherwise
  OwnedShape shape;
  // Static colliders and triggers on bodies have an object of their own (a fixed or kinematic
  // Bullet body); solid colliders on a body live in that body's compound shape instead.
  std::unique_ptr<btRigidBody> object;
  bool moved = false;  // a static collider moved by code: kinematic from then on
};

// What a Bullet collision object stands for, kept in its user indices: the kind, the body or
// collider id, and the id of the body it belongs to (0 for none). A body's object also points
// at its BodyRecord, a collider's own object at its ColliderRecord (map entries do not move).
enum class ObjectKind : int { none = 0, body = 1, collider = 2 };

struct WorldCore {
  WorldCore();
  ~WorldCore();
  // Bullet's contact pools, a quarter of its defaults (several megabytes, all touched when the
  // world is made): a yard has tens of touching pairs and a level a few hundred. Past the pool
  // Bullet takes memory from the heap, which changes nothing in the simulation.
  static btDefaultCollisionConstructionInfo pool_sizes();

  btDefaultCollisionConfiguration configuration{pool_sizes()};
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  std::unique_ptr<btOverlapFilterCallback> pair_filter;

  // Looked up by id many times a step and never walked in order (entries do not move either way).
  std::unordered_map<BodyId, BodyRecord> bodies;
  std::unordered_map<ColliderId, ColliderRecord> colliders;
  ContactTracker tracker;
  std::uint32_t next_id = 1;

  BodyRecord& body(BodyId id, const char* where);
  ColliderRecord& collider(ColliderId id, const char* where);

  // The collider a Bullet object (and, for compound bodies, child index) stands for.
  std::optional<ColliderId> collider_of(const btCollisionObject* object, int child_index) const;
  // The body a Bullet object belongs to (a body, or a trigger following one).
  std::optional<BodyId> body_of(const btCollisionObject* object) const;
  bool is_trigger(const btCollisionObject* object) const;
  ContactSide side(ColliderId id) const;

  // Adds or re-adds a collision object with the groups its kind calls for.
  void add_object(btRigidBody& object, bool dynamic, bool kinematic);
  // Sets a static collider's world pose; the first move makes it kinematic for good.
  void move_static(ColliderId id, const Pose& pose);
};

// Ray and sweep callbacks' common filter: skips triggers when asked and objects of one body.
struct QueryFilter {
  const WorldCore* core = nullptr;
  bool hit_triggers = true;
  std::optional<BodyId> ignore_body;
  const btCollisionObject* ignore_object = nullptr;

  bool accepts(const btCollisionObject* object) const;
};

}  // namespace cy::physics
