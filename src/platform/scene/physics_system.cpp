#include "platform/scene/physics_system.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>

#include "platform/core/log.hpp"
#include "platform/scene/character_component.hpp"
#include "platform/scene/particle_system.hpp"
#include "platform/scene/physics_components.hpp"
#include "platform/scene/vehicle_controller.hpp"

namespace cy {
namespace {

// By world serial, never by address: a new world may be made where an old one was.
std::vector<std::pair<std::uint64_t, PhysicsSystem*>>& systems() {
  static std::vector<std::pair<std::uint64_t, PhysicsSystem*>> all;
  return all;
}

// An object that may still take part in contacts: alive, active and not about to be destroyed.
bool usable(const GameObject* object) {
  if (!object || !object->active_in_hierarchy()) return false;
  for (const GameObject* o = object; o; o = o->parent())
    if (o->destroy_pending()) return false;
  return true;
}

physics::Pose world_pose(const Transform& t) { return {t.position(), t.rotation()}; }

bool same_pose(const physics::Pose& a, const physics::Pose& b) {
  return a.position == b.position && a.rotation == b.rotation;
}

bool same_bits(vec3 a, vec3 b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Offsets of parts on a moving body are recomputed from transforms the body itself moves, so they
// wobble by rounding; only real changes rebuild the part.
bool near_pose(const physics::Pose& a, const physics::Pose& b) {
  constexpr float kPosition = 1e-4f;
  constexpr float kRotation = 1e-6f;
  return glm::length(a.position - b.position) < kPosition && std::abs(glm::dot(a.rotation, b.rotation)) > 1 - kRotation;
}

// What a component's shape comes down to: its kind and up to three sizes.
struct ShapeKey {
  std::size_t kind = 0;
  vec3 sizes{0};
  friend bool operator==(const ShapeKey&, const ShapeKey&) = default;
};

ShapeKey key_of(const physics::Shape& shape) {
  if (auto* box = std::get_if<physics::BoxShape>(&shape)) return {shape.index(), box->half_extents};
  if (auto* sphere = std::get_if<physics::SphereShape>(&shape)) return {shape.index(), vec3(sphere->radius, 0, 0)};
  if (auto* capsule = std::get_if<physics::CapsuleShape>(&shape))
    return {shape.index(), vec3(capsule->radius, capsule->height, 0)};
  return {shape.index(), vec3(0)};  // meshes and heightfields are not made by components
}

// Runs one physics call for a component; a refused value is logged once per distinct problem.
template <class Fn>
bool attempt(std::string& last_error, const Component& c, const char* what, Fn&& fn) {
  try {
    fn();
    last_error.clear();
    return true;
  } catch (const physics::PhysicsError& e) {
    if (last_error != e.what()) {
      last_error = e.what();
      log::error(c.game_object().path() + ": " + what + ": " + e.what());
    }
    return false;
  }
}

template <class Entry, class C>
auto find_entry(std::vector<Entry>& entries, const C& c) {
  return std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.component == &c; });
}

template <class Entry, class C>
void add_entry(std::vector<Entry>& entries, C& c) {
  if (find_entry(entries, c) == entries.end()) entries.push_back(Entry{&c});
}

// The fields of a rigid body that the physics world holds.
struct BodyFields {
  float mass = 1, drag = 0, angular_drag = 0;
  bool kinematic = false, gravity = true, freeze_rotation = false;
  explicit BodyFields(const Rigidbody& rb)
      : mass(rb.mass),
        drag(rb.drag),
        angular_drag(rb.angularDrag),
        kinematic(rb.isKinematic),
        gravity(rb.useGravity),
        freeze_rotation(rb.freezeRotation) {}
};

// Hands the physics world only what changed: a new mass or kinematic flag rebuilds the body.
void apply_changes(physics::PhysicsWorld& w, physics::BodyId id, const BodyFields& was, const BodyFields& now) {
  if (now.mass != was.mass) w.set_mass(id, now.mass);
  if (now.drag != was.drag) w.set_linear_drag(id, now.drag);
  if (now.angular_drag != was.angular_drag) w.set_angular_drag(id, now.angular_drag);
  if (now.kinematic != was.kinematic) w.set_kinematic(id, now.kinematic);
  if (now.gravity != was.gravity) w.set_use_gravity(id, now.gravity);
  if (now.freeze_rotation != was.freeze_rotation)
    w.set_constraints(id, {glm::bvec3(false), glm::bvec3(now.freeze_rotation)});
}

}  // namespace

// Components are held by plain pointers: each leaves (on_disable) before it can be freed.
struct PhysicsSystem::BodyEntry {
  Rigidbody* component;
  std::optional<physics::BodyId> id;
  physics::Pose written;      // the transform's pose as the system last left it
  std::uint64_t read_at = 0;  // the transform clock when `written` was read
  bool asleep = false;        // at the last write-back
  std::optional<BodyFields> applied;
  std::string error;
};

struct PhysicsSystem::ColliderEntry {
  Collider* component;
  std::optional<physics::ColliderId> id;
  const Rigidbody* rigidbody = nullptr;  // the component of `body`
  std::optional<physics::BodyId> body;
  // The rigid body that owns the collider, as found when the live bodies and the parents were as
  // the two counts say; found again when either has changed.
  const Rigidbody* owner = nullptr;
  std::uint64_t owner_bodies = ~std::uint64_t{0};
  std::uint64_t owner_parents = ~std::uint64_t{0};
  // The scale and the pose from the transforms at clock time `read_at`, for `center` on `placed_on`.
  std::uint64_t read_at = 0;
  vec3 scale{1};
  vec3 center{0};
  const Rigidbody* placed_on = nullptr;
  physics::Pose placed;
  // As last handed to the physics world.
  ShapeKey shape;
  physics::Pose pose;
  bool trigger = false;
  float friction = 0, restitution = 0;
  std::string error;
};

struct PhysicsSystem::VehicleEntry {
  VehicleController* component;
  std::optional<physics::VehicleId> id;
  physics::BodyId body{};  // the body the vehicle rides on
  bool towed = false;
  std::optional<physics::JointId> hitch;
  physics::BodyId hitched{};  // the trailer's body the hitch holds
  std::string error;
};

struct PhysicsSystem::CharacterEntry {
  CharacterController* component;
  std::optional<physics::CharacterId> id;
  std::string error;
};

struct PhysicsSystem::EmitterEntry {
  ParticleSystem* component;
  std::optional<physics::EmitterId> id;
  std::string error;
};

// --- Joining the world ------------------------------------------------------------------------

PhysicsSystem::PhysicsSystem(World& world, physics::WorldSettings settings) : world_serial_(world.serial()) {
  if (of(world)) throw std::logic_error("a world takes one physics system");
  settings.step = world.time().step;
  physics_ = std::make_unique<physics::PhysicsWorld>(settings);
  systems().emplace_back(world_serial_, this);
  world.add_system(*this);
  const auto take = [this](auto components) {
    for (auto* c : components)
      if (c->active_and_enabled()) track(*c);
  };
  take(world.find_components<Rigidbody>());
  take(world.find_components<Collider>());
  take(world.find_components<VehicleController>());
  take(world.find_components<CharacterController>());
  take(world.find_components<ParticleSystem>());
}

PhysicsSystem::~PhysicsSystem() {
  if (World* world = World::alive(world_serial_)) world->remove_system(*this);
  std::erase_if(systems(), [this](const auto& entry) { return entry.second == this; });
}

physics::OwnerId PhysicsSystem::owner_of(const GameObject& object) {
  return (physics::OwnerId{object.id().slot} << 32) | object.id().gen;
}

GameObject* PhysicsSystem::object_of(physics::OwnerId owner) {
  const ObjectId id{static_cast<uint32_t>(owner >> 32), static_cast<uint32_t>(owner)};
  return id.gen ? dynamic_cast<GameObject*>(Object::lookup(id)) : nullptr;
}

PhysicsSystem* PhysicsSystem::of(const World& world) {
  for (const auto& [serial, system] : systems())
    if (serial == world.serial()) return system;
  return nullptr;
}

void PhysicsSystem::track(Rigidbody& c) {
  add_entry(bodies_, c);
  ++body_changes_;
  newcomers_ = true;
}
void PhysicsSystem::track(Collider& c) {
  add_entry(colliders_, c);
  newcomers_ = true;
}
void PhysicsSystem::track(VehicleController& c) {
  add_entry(vehicles_, c);
  newcomers_ = true;
}
void PhysicsSystem::track(CharacterController& c) {
  add_entry(characters_, c);
  newcomers_ = true;
}
void PhysicsSystem::track(ParticleSystem& c) {
  add_entry(emitters_, c);
  newcomers_ = true;
}

void PhysicsSystem::forget(Rigidbody& c) {
  const auto it = find_entry(bodies_, c);
  if (it == bodies_.end()) return;
  if (it->id) {
    physics_->remove_body(*it->id);
    detach_from_body(*it->id);
  }
  body_ids_.erase(&c);
  bodies_.erase(it);
  ++body_changes_;
  // A later body may be made at the same address: poses placed on this one are worked out again.
  for (ColliderEntry& e : colliders_)
    if (e.placed_on == &c) e.read_at = 0;
}

// The physics world has removed the body with its parts, vehicle and joints.
void PhysicsSystem::detach_from_body(physics::BodyId body) {
  for (ColliderEntry& e : colliders_)
    if (e.body == body) {
      e.id.reset();
      e.body.reset();
      e.rigidbody = nullptr;
    }
  for (VehicleEntry& e : vehicles_)
    if (e.id && e.body == body) e.id.reset();
}

void PhysicsSystem::forget(Collider& c) {
  const auto it = find_entry(colliders_, c);
  if (it == colliders_.end()) return;
  if (it->id) physics_->remove_collider(*it->id);
  colliders_.erase(it);
}

void PhysicsSystem::forget(VehicleController& c) {
  const auto it = find_entry(vehicles_, c);
  if (it == vehicles_.end()) return;
  if (it->hitch) physics_->remove_joint(*it->hitch);
  if (it->id) physics_->remove_vehicle(*it->id);
  vehicles_.erase(it);
}

void PhysicsSystem::forget(CharacterController& c) {
  const auto it = find_entry(characters_, c);
  if (it == characters_.end()) return;
  if (it->id) physics_->remove_character(*it->id);
  characters_.erase(it);
}

void PhysicsSystem::forget(ParticleSystem& c) {
  const auto it = find_entry(emitters_, c);
  if (it == emitters_.end()) return;
  if (it->id) physics_->remove_emitter(*it->id);
  emitters_.erase(it);
}

std::optional<physics::BodyId> PhysicsSystem::body_of(const Rigidbody& c) const {
  const auto it = body_ids_.find(&c);
  if (it == body_ids_.end()) return std::nullopt;
  return it->second;
}

std::optional<physics::VehicleId> PhysicsSystem::vehicle_of(const VehicleController& c) const {
  for (const VehicleEntry& e : vehicles_)
    if (e.component == &c) return e.id;
  return std::nullopt;
}

std::optional<physics::EmitterId> PhysicsSystem::emitter_of(const ParticleSystem& c) const {
  for (const EmitterEntry& e : emitters_)
    if (e.component == &c) return e.id;
  return std::nullopt;
}

std::optional<physics::CharacterId> PhysicsSystem::character_of(CharacterController& c) {
  const auto it = find_entry(characters_, c);
  if (it == characters_.end()) return std::nullopt;
  if (!it->id) {
    physics::CharacterDesc desc;
    desc.owner = owner_of(c.game_object());
    desc.position = c.capsule_position();
    desc.radius = c.radius;
    desc.height = c.height;
    desc.slope_limit = c.slopeLimit;
    desc.skin = c.skinWidth;
    attempt(it->error, c, "character controller", [&] { it->id = physics_->add_character(desc); });
  }
  return it->id;
}

// --- Keeping in step --------------------------------------------------------------------------

void PhysicsSystem::sync_newcomers() {
  if (newcomers_) sync();
}

void PhysicsSystem::sync() {
  newcomers_ = false;
  sync_bodies();
  sync_colliders();
  sync_vehicles();
  for (CharacterEntry& e : characters_) {
    const auto id = character_of(*e.component);
    if (!id) continue;
    // Placed by code (not by its own moves): the capsule jumps along.
    physics::CharacterController& character = physics_->character(*id);
    if (glm::length(character.position() - e.component->capsule_position()) > 1e-4f)
      character.teleport(e.component->capsule_position());
  }
  sync_emitters();
}

void PhysicsSystem::sync_bodies() {
  for (BodyEntry& e : bodies_) {
    Rigidbody& rb = *e.component;
    // Unchanged transforms are not read again.
    const bool stale = rb.transform().changed_since(e.read_at);
    const physics::Pose pose = stale ? world_pose(rb.transform()) : e.written;
    if (!e.id) {
      physics::BodyDesc desc;
      desc.owner = owner_of(rb.game_object());
      desc.pose = pose;
      desc.mass = rb.mass;
      desc.linear_drag = rb.drag;
      desc.angular_drag = rb.angularDrag;
      desc.kinematic = rb.isKinematic;
      desc.use_gravity = rb.useGravity;
      desc.constraints.freeze_rotation = glm::bvec3(rb.freezeRotation);
      if (!attempt(e.error, rb, "rigid body", [&] { e.id = physics_->add_body(desc); })) continue;
      body_ids_[&rb] = *e.id;
      if (rb.pending_velocity_) physics_->set_linear_velocity(*e.id, *rb.pending_velocity_);
      if (rb.pending_force_ != vec3(0)) physics_->add_force(*e.id, rb.pending_force_);
      rb.pending_velocity_.reset();
      rb.pending_force_ = vec3(0);
      e.applied = BodyFields(rb);
      e.written = pose;
      e.read_at = Transform::clock();
      continue;
    }
    const physics::BodyId id = *e.id;
    const BodyFields now(rb);
    const bool moved = stale && !same_pose(pose, e.written);
    const bool done = attempt(e.error, rb, "rigid body", [&] {
      apply_changes(*physics_, id, *e.applied, now);
      e.applied = now;
      // Moved by code: a kinematic body sweeps there (pushing what it meets), a dynamic one jumps.
      if (moved && now.kinematic) physics_->move_kinematic(id, pose);
      else if (moved) physics_->set_body_pose(id, pose);
    });
    if (!done) continue;
    e.written = pose;
    e.read_at = Transform::clock();
  }
}

// The nearest live rigid body at or above a collider owns it, triggers included. It changes only
// when a rigid body comes or goes (they are tracked here as they become live and stop) or an
// object changes its parent: otherwise the last answer holds, with no walk up the parents.
const Rigidbody* PhysicsSystem::owning_body(ColliderEntry& e) const {
  if (e.owner_bodies == body_changes_ && e.owner_parents == Transform::reparent_clock()) return e.owner;
  e.owner = nullptr;
  for (const GameObject* o = &e.component->game_object(); o && !e.owner; o = o->parent())
    if (auto* rb = o->get_component<Rigidbody>(); rb && rb->active_and_enabled()) e.owner = rb;
  e.owner_bodies = body_changes_;
  e.owner_parents = Transform::reparent_clock();
  return e.owner;
}

void PhysicsSystem::sync_colliders() {
  for (ColliderEntry& e : colliders_) {
    Collider& c = *e.component;
    const Rigidbody* rigidbody = owning_body(e);
    const auto body = rigidbody == e.rigidbody && e.id ? e.body : rigidbody ? body_of(*rigidbody) : std::nullopt;
    if (rigidbody && !body) continue;  // its body comes first

    const Transform& t = c.transform();
    // Transforms are read again only when one on the way to the root changed (static colliders
    // rarely do), the shape's centre only when it changed.
    const bool stale = t.changed_since(e.read_at);
    if (stale) e.scale = t.lossy_scale();
    const vec3 scale = e.scale;
    const physics::Shape shape = c.shape(scale);
    const ShapeKey key = key_of(shape);
    const vec3 center = c.shape_center();
    const bool placed_again = stale || rigidbody != e.placed_on || !same_bits(center, e.center);
    if (placed_again) {
      physics::Pose& pose = e.placed;  // the offset on the body, or the world pose of a static collider
      pose = {};
      if (rigidbody && &rigidbody->game_object() == &c.game_object()) {
        pose.position = scale * center;
      } else if (rigidbody) {
        const Transform& body_transform = rigidbody->transform();
        const quat inverse = glm::inverse(body_transform.rotation());
        pose.position = inverse * (t.transform_point(center) - body_transform.position());
        pose.rotation = glm::normalize(inverse * t.rotation());
      } else {
        pose = {t.transform_point(center), t.rotation()};
      }
      e.read_at = Transform::clock();
      e.center = center;
      e.placed_on = rigidbody;
    }
    const physics::Pose pose = e.placed;

    if (e.id && (e.body != body || key != e.shape || c.isTrigger != e.trigger || c.friction != e.friction ||
                 c.restitution != e.restitution)) {
      physics_->remove_collider(*e.id);
      e.id.reset();
    }
    if (!e.id) {
      physics::ColliderDesc desc;
      desc.owner = owner_of(c.game_object());
      desc.shape = shape;
      desc.trigger = c.isTrigger;
      desc.body = body;
      desc.pose = pose;
      desc.friction = c.friction;
      desc.restitution = c.restitution;
      if (!attempt(e.error, c, "collider", [&] { e.id = physics_->add_collider(desc); })) continue;
      e.rigidbody = rigidbody;
      e.body = body;
      e.shape = key;
      e.pose = pose;
      e.trigger = c.isTrigger;
      e.friction = c.friction;
      e.restitution = c.restitution;
      continue;
    }
    // The same pose as at the last step, which then settled whether it moved.
    if (!placed_again) continue;
    const bool moved = body ? !near_pose(pose, e.pose) : !same_pose(pose, e.pose);
    if (!moved) continue;
    attempt(e.error, c, "collider", [&] { physics_->set_collider_pose(*e.id, pose); });
    e.pose = pose;
  }
}

void PhysicsSystem::sync_vehicles() {
  for (VehicleEntry& e : vehicles_) {
    VehicleController& v = *e.component;
    const Rigidbody* rb = v.game_object().get_component<Rigidbody>();
    const auto body = rb && rb->active_and_enabled() ? body_of(*rb) : std::nullopt;
    if (!body) {
      if (!rb && e.error.empty()) {
        e.error = "needs a Rigidbody on the same object";
        log::error(v.game_object().path() + ": VehicleController: " + e.error);
      }
      continue;
    }
    // A kinematic body is moved by code (a trailer at its hand-over to a crane): it drives nothing
    // until it is dynamic again, when its vehicle comes back.
    if (rb->isKinematic) {
      if (e.id) {
        physics_->remove_vehicle(*e.id);
        e.id.reset();
      }
      continue;
    }
    const bool towed = std::any_of(vehicles_.begin(), vehicles_.end(), [&](const VehicleEntry& other) {
      return other.component != &v && other.component->trailer.get() == &v.game_object();
    });
    if (e.id && towed != e.towed) {
      physics_->remove_vehicle(*e.id);
      e.id.reset();
    }
    if (!e.id) {
      e.towed = towed;
      if (!attempt(e.error, v, "VehicleController", [&] { e.id = physics_->add_vehicle(*body, v.describe(towed)); }))
        continue;
      e.body = *body;
    }
    physics::Vehicle& vehicle = physics_->vehicle(*e.id);
    const bool driven = v.canControl && !drivers_held_;
    vehicle.set_can_control(driven);
    if (driven) vehicle.set_input(v.driver_input());

    // The hitch follows the `trailer` field and the trailer's current body.
    const GameObject* trailer = v.trailer.get();
    const Rigidbody* trailer_rb = usable(trailer) ? trailer->get_component<Rigidbody>() : nullptr;
    const auto trailer_body = trailer_rb && trailer_rb->active_and_enabled() ? body_of(*trailer_rb) : std::nullopt;
    if (e.hitch && (trailer_body != e.hitched || !physics_->has_body(e.hitched))) {
      physics_->remove_joint(*e.hitch);
      e.hitch.reset();
    }
    if (!e.hitch && trailer_body && *trailer_body != *body) {
      const Transform& t = v.transform();
      e.hitch = physics_->add_point_joint(*body, *trailer_body, t.position() + t.rotation() * v.hitch);
      e.hitched = *trailer_body;
    }
  }
}

void PhysicsSystem::sync_emitters() {
  for (EmitterEntry& e : emitters_) {
    ParticleSystem& p = *e.component;
    const Transform& t = p.transform();
    if (!e.id) {
      physics::EmitterDesc desc;
      desc.owner = owner_of(p.game_object());
      desc.position = t.position();
      desc.direction = t.forward();
      desc.rate = p.rate;
      desc.speed = p.speed;
      desc.spread = p.spread;
      desc.gravity_factor = p.gravity;
      desc.lifetime = p.lifetime;
      desc.max_count = static_cast<std::size_t>(std::max(0, p.maxCount));
      desc.hit_triggers = p.hitTriggers;
      // Each stream its own sequence, the same on every run.
      desc.seed = 1 + static_cast<std::uint64_t>(&e - emitters_.data());
      attempt(e.error, p, "ParticleSystem", [&] { e.id = physics_->add_emitter(desc); });
      continue;
    }
    physics::ParticleEmitter& emitter = physics_->emitter(*e.id);
    emitter.set_position(t.position());
    emitter.set_direction(t.forward());
    attempt(e.error, p, "ParticleSystem", [&] { emitter.set_rate(p.rate); });
  }
}

// --- Stepping ---------------------------------------------------------------------------------

void PhysicsSystem::step(World&) {
  sync();
  physics_->step();
  write_back();
  deliver_contacts();
  deliver_particle_hits();
}

void PhysicsSystem::write_back() {
  for (BodyEntry& e : bodies_) {
    if (!e.id || e.component->isKinematic) continue;
    // A body stands still while it sleeps; the step it fell asleep in still moved it.
    const auto awake = physics_->awake_pose(*e.id);
    const bool still = !awake && e.asleep;
    e.asleep = !awake;
    if (still) continue;
    const physics::Pose pose = awake ? *awake : physics_->body_pose(*e.id);
    Transform& t = e.component->transform();
    t.set_position(pose.position);
    t.set_rotation(pose.rotation);
    // Read back: parents' transforms round the pose, and only code should count as a move.
    e.written = world_pose(t);
  }
  for (VehicleEntry& e : vehicles_)
    if (e.id) e.component->show_wheels(physics_->vehicle(*e.id));
}

namespace {

// Calls `call` on every live component of `target` while the contact still holds.
template <class Holds, class Call>
void call_components(GameObject& target, const Holds& holds, const Call& call) {
  // Handlers may add components (the list grows) but nothing is freed before the frame ends.
  for (std::size_t i = 0; i < target.components().size(); ++i) {
    if (!holds()) return;
    Component& c = *target.components()[i];
    if (c.active_and_enabled()) call(c);
  }
}

void call_contact(Component& c, physics::ContactKind kind, const Contact& contact) {
  switch (kind) {
    case physics::ContactKind::trigger_enter:
      c.on_trigger_enter(contact);
      break;
    case physics::ContactKind::trigger_stay:
      c.on_trigger_stay(contact);
      break;
    case physics::ContactKind::trigger_exit:
      c.on_trigger_exit(contact);
      break;
    case physics::ContactKind::collision_enter:
      c.on_collision_enter(contact);
      break;
  }
}

GameObject* body_object(const physics::ContactSide& side, GameObject* collider_object) {
  GameObject* body = side.body ? PhysicsSystem::object_of(side.body_owner) : nullptr;
  return body ? body : collider_object;
}

}  // namespace

// Each side hears of the other: first the collider's object, then its body's object if that is
// another one. The normal points from the other side towards the one told.
void PhysicsSystem::deliver_contacts() {
  physics_->for_each_contact([this](const physics::Contact& ct) {
    GameObject* objects[2] = {object_of(ct.a.owner), object_of(ct.b.owner)};
    GameObject* bodies[2] = {body_object(ct.a, objects[0]), body_object(ct.b, objects[1])};
    const auto holds = [&] {
      return physics_->is_collider_enabled(ct.a.collider) && physics_->is_collider_enabled(ct.b.collider) &&
             usable(objects[0]) && usable(objects[1]);
    };
    const auto tell = [&](GameObject* target, const Contact& contact) {
      if (holds() && usable(target))
        call_components(*target, holds, [&](Component& c) { call_contact(c, ct.kind, contact); });
    };
    for (int side = 0; side < 2; ++side) {
      const int other = 1 - side;
      const Contact contact{objects[other], bodies[other], ct.point, side == 0 ? ct.normal : -ct.normal};
      tell(objects[side], contact);
      if (bodies[side] != objects[side]) tell(bodies[side], contact);
    }
  });
}

// Once per step for each object a stream hit, in the order of the first hits.
void PhysicsSystem::deliver_particle_hits() {
  const auto& hits = physics_->particle_hits();
  std::vector<std::pair<physics::EmitterId, physics::OwnerId>> told;
  for (std::size_t i = 0; i < hits.size(); ++i) {
    const physics::ParticleHit& hit = hits[i];
    const std::pair key{hit.emitter, hit.hit.owner};
    if (std::find(told.begin(), told.end(), key) != told.end()) continue;
    told.push_back(key);
    GameObject* stream = object_of(hit.emitter_owner);
    GameObject* other = object_of(hit.hit.owner);
    const auto holds = [&] {
      return physics_->is_collider_enabled(hit.hit.collider) && usable(stream) && usable(other);
    };
    if (!holds()) continue;
    call_components(*stream, holds, [&](Component& c) { c.on_particle_hit(*other); });
  }
}

}  // namespace cy
