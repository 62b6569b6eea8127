#pragma once
// The game's physical world on Bullet: rigid bodies, static and trigger colliders, joints, ray
// casts, contacts, vehicles, walking characters and particles. Stepped by the caller with a
// fixed step; same calls in the same order give bit-identical results (no clock, no threads).
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/physics/character_controller.hpp"
#include "platform/physics/particle_emitter.hpp"
#include "platform/physics/physics_types.hpp"
#include "platform/physics/vehicle.hpp"

class btCollisionObject;
class btTypedConstraint;

namespace cy::physics {

struct WorldCore;
struct ColliderRecord;

struct WorldSettings {
  glm::vec3 gravity{0.0f, -9.81f, 0.0f};
  float step = 0.02f;
};

class PhysicsWorld {
 public:
  explicit PhysicsWorld(WorldSettings settings = {});
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  float step_length() const { return settings_.step; }
  glm::vec3 gravity() const { return settings_.gravity; }

  // One fixed step: drag, vehicles, the solver, then contacts and particles are collected.
  // Throws PhysicsError when called from inside for_each_contact.
  void step();

  // --- Rigid bodies -------------------------------------------------------------------------
  BodyId add_body(const BodyDesc& desc);
  // Removes the body with its colliders, joints and vehicle; unknown ids are ignored.
  void remove_body(BodyId id);
  bool has_body(BodyId id) const;
  // Resting bodies fall asleep and stay where they are until something wakes them.
  bool is_sleeping(BodyId id) const;

  Pose body_pose(BodyId id) const;
  // The pose of an awake body, nothing for a sleeping one: one look-up where a step's write-back
  // would need two.
  std::optional<Pose> awake_pose(BodyId id) const;
  // Places the body at once, without giving it velocity (a kinematic body is moved with
  // move_kinematic instead, so that it pushes what it meets).
  void set_body_pose(BodyId id, const Pose& pose);
  // A kinematic body's target for the next step; its velocity follows from the motion.
  void move_kinematic(BodyId id, const Pose& pose);

  glm::vec3 linear_velocity(BodyId id) const;
  void set_linear_velocity(BodyId id, glm::vec3 velocity);
  glm::vec3 angular_velocity(BodyId id) const;  // radians per second
  void set_angular_velocity(BodyId id, glm::vec3 velocity);
  // Force in newtons for the next step, at the centre of mass or at a world point.
  void add_force(BodyId id, glm::vec3 force);
  void add_force_at(BodyId id, glm::vec3 force, glm::vec3 world_point);

  float linear_drag(BodyId id) const;
  void set_linear_drag(BodyId id, float drag);
  float angular_drag(BodyId id) const;
  void set_angular_drag(BodyId id, float drag);
  float mass(BodyId id) const;
  void set_mass(BodyId id, float mass);
  bool is_kinematic(BodyId id) const;
  void set_kinematic(BodyId id, bool kinematic);
  void set_use_gravity(BodyId id, bool use_gravity);
  void set_constraints(BodyId id, const Constraints& constraints);
  OwnerId body_owner(BodyId id) const;

  // --- Colliders ----------------------------------------------------------------------------
  ColliderId add_collider(const ColliderDesc& desc);
  // Removes at once: no further contacts, no exit event. Unknown ids are ignored.
  void remove_collider(ColliderId id);
  bool has_collider(ColliderId id) const;
  // A disabled collider takes no part in anything and its pairs end without an exit event.
  void set_collider_enabled(ColliderId id, bool enabled);
  bool is_collider_enabled(ColliderId id) const;
  // World pose of a static collider (moving it makes it kinematic, so that it meets other
  // static colliders and pushes bodies), or the offset of a collider on a body.
  void set_collider_pose(ColliderId id, const Pose& pose);
  // The collider's current world pose.
  Pose collider_world_pose(ColliderId id) const;
  ContactSide collider_info(ColliderId id) const;

  // --- Joints (trailers) --------------------------------------------------------------------
  // Ball joint at a world point; the two bodies stop colliding with each other.
  JointId add_point_joint(BodyId a, BodyId b, glm::vec3 world_pivot);
  // Hinge about a world axis through a world point.
  JointId add_hinge_joint(BodyId a, BodyId b, glm::vec3 world_pivot, glm::vec3 world_axis);
  void remove_joint(JointId id);

  // --- Queries ------------------------------------------------------------------------------
  // First hit along the ray (direction need not be unit length; zero length never hits).
  std::optional<RayHit> ray_cast(glm::vec3 origin, glm::vec3 direction, const RayOptions& options = {}) const;
  // What lies in the box from `low` to `high`, to tell later whether ray casts inside it would
  // answer as now.
  RegionPrint region_print(glm::vec3 low, glm::vec3 high) const;

  // --- Contacts of the last step ------------------------------------------------------------
  // Every contact of the last step in order, as found at the end of the step.
  const std::vector<Contact>& contacts() const { return contacts_; }
  // Calls `handler` for each contact of the last step in order, skipping contacts whose
  // colliders were removed or disabled meanwhile (also by the handler itself); the handler may
  // add, remove, enable or disable colliders and bodies.
  void for_each_contact(const std::function<void(const Contact&)>& handler);

  // --- Vehicles -----------------------------------------------------------------------------
  // Puts a vehicle on a dynamic body.
  VehicleId add_vehicle(BodyId body, const VehicleDesc& desc);
  void remove_vehicle(VehicleId id);
  Vehicle& vehicle(VehicleId id);
  const Vehicle& vehicle(VehicleId id) const;

  // --- Walking characters -------------------------------------------------------------------
  CharacterId add_character(const CharacterDesc& desc);
  void remove_character(CharacterId id);
  CharacterController& character(CharacterId id);

  // --- Particles ----------------------------------------------------------------------------
  EmitterId add_emitter(const EmitterDesc& desc);
  void remove_emitter(EmitterId id);
  ParticleEmitter& emitter(EmitterId id);
  const ParticleEmitter& emitter(EmitterId id) const;
  // Particles that hit a collider in the last step, by emitter, then in particle order.
  const std::vector<ParticleHit>& particle_hits() const { return particle_hits_; }

 private:
  void prepare_bodies(float step);
  bool rests(const btCollisionObject& object) const;
  void collect_contacts();
  void remove_joints_of(BodyId body);
  void rebuild_compound(BodyId id);
  void refresh_mass(BodyId id);
  void place_body_trigger(const ColliderRecord& trigger);
  void detach_collider(ColliderId id);
  // Wakes the bodies touching `object` (they may rest on it) while its contacts are still known.
  void wake_touching(const btCollisionObject& object);
  // The same for everything moved by code since the last step, before the step loses those contacts.
  void wake_touching_moved();
  void note_moved(const btCollisionObject& object);
  void forget_moved(const btCollisionObject& object);
  std::uint32_t take_id();

  WorldSettings settings_;
  std::unique_ptr<WorldCore> core_;
  struct JointRecord {
    BodyId a{};
    BodyId b{};
    std::unique_ptr<btTypedConstraint> constraint;
  };
  std::map<JointId, JointRecord> joints_;
  std::map<VehicleId, std::unique_ptr<Vehicle>> vehicles_;
  std::map<CharacterId, std::unique_ptr<CharacterController>> characters_;
  std::map<EmitterId, std::unique_ptr<ParticleEmitter>> emitters_;
  std::vector<Contact> contacts_;
  std::vector<ParticleHit> particle_hits_;
  std::vector<const btCollisionObject*> moved_;  // kept sorted: looked up for every contact pair
  bool dispatching_ = false;
  std::uint64_t steps_ = 0;  // steps taken
  // By Bullet's object index: whether the object was awake as the step began.
  std::vector<std::uint8_t> awake_at_step_;
};

}  // namespace cy::physics
