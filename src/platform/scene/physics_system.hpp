#pragma once
// Keeps the physics world in step with the scene. Every physics step it creates and updates the
// bodies of active rigid bodies and the shapes of active colliders (solid colliders below a rigid
// body become parts of it; the others are static and follow their transforms), drives vehicles,
// walking characters and particle streams, steps, writes the moving bodies' poses back to their
// transforms and delivers the contacts. Components that are disabled or deactivated leave the
// physics world at once; an object marked for destruction takes part in no further contact and
// leaves at the end of the frame (a destroyed component too; disable it first to end its contacts
// at once). A scene replacement clears the old scene's components that way; kept objects stay.
// Contacts tell each side about the other, their normal pointing towards the side told.
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/core/world.hpp"
#include "platform/physics/physics_world.hpp"

namespace cy {

class Collider;
class Rigidbody;
class VehicleController;
class CharacterController;
class ParticleSystem;

class PhysicsSystem : public System {
 public:
  // Joins `world` (one physics system per world) and takes in the components already there. It
  // may outlive the world, and then leaves alone any later world at the same address.
  explicit PhysicsSystem(World& world, physics::WorldSettings settings = {});
  ~PhysicsSystem() override;
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  // The physics system of `world`, or nullptr when it has none.
  static PhysicsSystem* of(const World& world);

  physics::PhysicsWorld& physics() { return *physics_; }

  // A scene object as the physics world's owner value, and back (nullptr once it is gone).
  static physics::OwnerId owner_of(const GameObject& object);
  static GameObject* object_of(physics::OwnerId owner);

  // Brings the physics world up to date with the scene without stepping (ray casts use it).
  void sync();
  // The same, only when components joined since the last one (a walker's first move meets the
  // ground loaded with it).
  void sync_newcomers();

  void step(World& world) override;

  // Called by the components as they become live and stop being live.
  void track(Collider& c);
  void track(Rigidbody& c);
  void track(VehicleController& c);
  void track(CharacterController& c);
  void track(ParticleSystem& c);
  void forget(Collider& c);
  void forget(Rigidbody& c);
  void forget(VehicleController& c);
  void forget(CharacterController& c);
  void forget(ParticleSystem& c);

  // While held, vehicles ignore their drivers and brake as without control: the game holds them
  // while a card the player must read first covers the view.
  void hold_drivers(bool held) { drivers_held_ = held; }
  bool drivers_held() const { return drivers_held_; }

  // The body, vehicle, character and emitter of a component, once they exist.
  std::optional<physics::BodyId> body_of(const Rigidbody& c) const;
  std::optional<physics::VehicleId> vehicle_of(const VehicleController& c) const;
  // Creates the character at once when needed, so that it can move before the first step.
  std::optional<physics::CharacterId> character_of(CharacterController& c);
  std::optional<physics::EmitterId> emitter_of(const ParticleSystem& c) const;

  struct BodyEntry;
  struct ColliderEntry;
  struct VehicleEntry;
  struct CharacterEntry;
  struct EmitterEntry;

 private:
  void sync_bodies();
  void sync_colliders();
  const Rigidbody* owning_body(ColliderEntry& e) const;
  void sync_vehicles();
  void sync_emitters();
  void write_back();
  void deliver_contacts();
  void deliver_particle_hits();
  void detach_from_body(physics::BodyId body);

  // The world by its serial: the system may outlive it, and a later world may take its address.
  std::uint64_t world_serial_;
  std::unique_ptr<physics::PhysicsWorld> physics_;
  // In the order the components became live: physics ids, and so contact order, follow it.
  std::vector<BodyEntry> bodies_;
  std::vector<ColliderEntry> colliders_;
  std::vector<VehicleEntry> vehicles_;
  std::vector<CharacterEntry> characters_;
  std::vector<EmitterEntry> emitters_;
  std::unordered_map<const Rigidbody*, physics::BodyId> body_ids_;  // looked up by parts every step
  bool newcomers_ = false;
  bool drivers_held_ = false;
  std::uint64_t body_changes_ = 0;  // counts rigid bodies tracked and forgotten
};

}  // namespace cy
