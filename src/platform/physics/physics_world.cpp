/*
 * Runs a rigid-body world on Bullet: it checks descriptions, keeps records of bodies, colliders,
 * joints, vehicles, characters and emitters under ids, and advances them by one solver step per
 * call. A step wakes what lay on moved objects, applies drag, places body triggers, solves, turns
 * Bullet's manifolds into contact events and moves the particles last. Solid colliders on a body
 * become children of its compound shape, while static colliders and triggers get a Bullet object
 * of their own. A body or collider moved between steps can be noted in moved_, which the next step
 * reads and clears. Contact events stay readable through for_each_contact until the next step
 * replaces them.
 */
#include "platform/physics/physics_world.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/physics/bullet_math.hpp"
#include "platform/physics/filtered_callbacks.hpp"
#include "platform/physics/world_core.hpp"

namespace cy::physics {
namespace {

// Contact points this close count as touching (Bullet keeps points up to 2 cm apart).
constexpr float kTouchDistance = 0.01f;
// "Unlimited" ray length: far beyond any yard, short enough to keep hit points precise.
constexpr float kRayReach = 10000.0f;

bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void check_pose(const Pose& pose, const char* where) {
  const glm::quat q = pose.rotation;
  if (!finite(pose.position) || !std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z) ||
      !std::isfinite(q.w))
    throw PhysicsError(std::string(where) + ": pose is not finite");
  // The finite checks must come first, as a NaN length would compare false here and pass. Small
  // rounding drift is accepted: a length of 1.0005 passes, 1.002 is refused.
  if (std::abs(glm::length(q) - 1.0f) > 1e-3f)
    throw PhysicsError(std::string(where) + ": rotation is not a unit quaternion");
}

void check_non_negative(float value, const char* where, const char* what) {
  // NaN compares false with everything, so the sign test alone would let it through.
  if (!std::isfinite(value) || value < 0.0f)
    throw PhysicsError(std::string(where) + ": " + what + " must be zero or more");
}

void check_mass(float mass, const char* where) {
  // Zero is refused because Bullet reads a mass of 0 as an immovable object; kinematic bodies get
  // their 0 in refresh_mass instead.
  if (!std::isfinite(mass) || mass <= 0.0f) throw PhysicsError(std::string(where) + ": mass must be positive");
}

// The entry under `id`, or PhysicsError naming what was looked for.
template <class Map, class Id>
auto& find_or_throw(Map& map, Id id, const char* what) {
  const auto it = map.find(id);
  if (it == map.end())
    throw PhysicsError(std::string(what) + ": no " + what + " " + std::to_string(static_cast<std::uint32_t>(id)));
  // The maps hold owning pointers, so the reference is to the object itself and outlasts other
  // entries coming and going, until its own entry is erased.
  return *it->second;
}

// Gives a Bullet object the way back to its record: kind, own id, id of the body it belongs to (0
// for none) and the record's address. A trigger with id 7 on body 3 carries 7 and 3; a body
// carries its own id twice. The record must keep its address for as long as the object is in use.
void tag(btCollisionObject& object, ObjectKind kind, std::uint32_t id, std::optional<BodyId> root, void* record) {
  object.setUserIndex(static_cast<int>(kind));
  object.setUserIndex2(static_cast<int>(id));
  object.setUserIndex3(root ? static_cast<int>(*root) : 0);
  object.setUserPointer(record);
}

}  // namespace

PhysicsWorld::PhysicsWorld(WorldSettings settings) : settings_(settings), core_(std::make_unique<WorldCore>()) {
  if (!std::isfinite(settings.step) || settings.step <= 0.0f)
    throw PhysicsError("physics world: step length must be positive");
  if (!finite(settings.gravity)) throw PhysicsError("physics world: gravity is not finite");
  // Bodies from add_body do not take this value: they opt out of world gravity and get theirs in
  // refresh_mass.
  core_->world.setGravity(to_bt(settings.gravity));
}

PhysicsWorld::~PhysicsWorld() {
  // Vehicles hold actions in the Bullet world and must go first.
  vehicles_.clear();
}

// All kinds of handle draw on this one counter, so a body and a collider do not share a number. A
// creation that throws after taking its number, such as an emitter with a refused description,
// leaves a gap.
std::uint32_t PhysicsWorld::take_id() { return core_->next_id++; }

// --- Stepping -------------------------------------------------------------------------------

void PhysicsWorld::step() {
  // A nested step would replace contacts_ while for_each_contact is still walking it.
  if (dispatching_) throw PhysicsError("physics step: called from inside a contact handler");
  const float dt = settings_.step;
  // Waking comes before prepare_bodies, so that the woken bodies are noted as awake and get their
  // drag in this same step.
  wake_touching_moved();
  prepare_bodies(dt);
  for (auto& [id, vehicle] : vehicles_) vehicle->before_step(dt);
  // No sub-stepping: exactly one solver step of the given length.
  core_->world.stepSimulation(dt, 0, dt);
  // rebuild_compound compares this count with a body's shaped_at_step to learn whether a solver
  // step has run since the body was last shaped.
  ++steps_;
  collect_contacts();
  // The list holds the hits of this step alone. Emitters run after the solver, so particles are
  // cast against the poses the bodies have just reached.
  particle_hits_.clear();
  for (auto& [id, emitter] : emitters_) emitter->step(dt, settings_.gravity, particle_hits_);
}

// Walks Bullet's moving objects only (static colliders never need it), as Bullet's own passes do:
// drag for the awake bodies, triggers placed on their bodies, and each body's wakefulness noted
// for collect_contacts. Each object's work stands alone, so the order changes nothing.
void PhysicsWorld::prepare_bodies(float dt) {
  // Every object starts as awake, and the loop overwrites the entries of the moving ones. Static
  // objects keep the 1, which does no harm because rests() answers for them before it looks here.
  awake_at_step_.assign(static_cast<std::size_t>(core_->world.getNumCollisionObjects()), 1);
  const btAlignedObjectArray<btRigidBody*>& moving = core_->world.getNonStaticRigidBodies();
  for (int i = 0; i < moving.size(); ++i) {
    btRigidBody* object = moving[i];
    const bool awake = object->isActive();
    awake_at_step_[static_cast<std::size_t>(object->getWorldArrayIndex())] = awake;
    const auto kind = static_cast<ObjectKind>(object->getUserIndex());
    // A free-standing collider that has become kinematic is in this list too, but its third index
    // is 0, so it stays where it was put.
    if (kind == ObjectKind::collider && object->getUserIndex3() != 0)
      place_body_trigger(*static_cast<const ColliderRecord*>(object->getUserPointer()));
    if (kind != ObjectKind::body || !awake) continue;
    auto& body = *static_cast<BodyRecord*>(object->getUserPointer());
    if (body.kinematic) continue;
    btRigidBody& rigid = *body.rigid;
    // Dividing keeps the factor between 0 and 1 however strong the drag, so the velocity cannot
    // change sign. With drag 0.5 and a step of 0.02 s the factor is 1 / 1.01, and 10 m/s becomes
    // about 9.9; with drag 100 it is 1 / 3.
    if (body.linear_drag != 0.0f)
      rigid.setLinearVelocity(rigid.getLinearVelocity() * (1.0f / (1.0f + body.linear_drag * dt)));
    if (body.angular_drag != 0.0f)
      rigid.setAngularVelocity(rigid.getAngularVelocity() * (1.0f / (1.0f + body.angular_drag * dt)));
  }
}

// Needs a collider that has both a body and an object of its own. Called from prepare_bodies it
// reads the body's pose before the solve, so the trigger is tested where the body stands at the
// start of the step.
void PhysicsWorld::place_body_trigger(const ColliderRecord& trigger) {
  const btTransform& body_transform = core_->bodies.at(*trigger.body).rigid->getWorldTransform();
  // The product reads from right to left: the shape's own offset, then the collider's place on the
  // body, then the body's place in the world.
  trigger.object->setWorldTransform(body_transform * to_bt(trigger.pose) * trigger.shape.offset);
}

// Bullet keeps a pair's contact points while both sides rest, so they tell what lies on what. A
// support that leaves the world, or jumps away, takes those points along before the bodies on it
// have been told; they would sleep on in the air.
void PhysicsWorld::wake_touching(const btCollisionObject& object) {
  if (!object.hasContactResponse()) return;  // a trigger holds nothing up
  btDispatcher& dispatcher = core_->dispatcher;
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
    // A manifold can exist while only the bounding boxes overlap; without points nothing is
    // touching.
    if (manifold->getNumContacts() == 0) continue;
    const btCollisionObject* other = manifold->getBody0() == &object   ? manifold->getBody1()
                                     : manifold->getBody1() == &object ? manifold->getBody0()
                                                                       : nullptr;
    // Only rigid bodies need waking; static colliders and triggers do not fall. Callers must come
    // here before they remove the object or clean its pairs, since both destroy the manifolds read
    // here.
    if (other && static_cast<ObjectKind>(other->getUserIndex()) == ObjectKind::body)
      const_cast<btCollisionObject*>(other)->activate(true);
  }
}

// Does the work of wake_touching for all objects moved since the last step in one walk over the
// manifolds, rather than one walk per move.
void PhysicsWorld::wake_touching_moved() {
  if (moved_.empty()) return;
  const auto was_moved = [this](const btCollisionObject* o) {
    return std::binary_search(moved_.begin(), moved_.end(), o);
  };
  btDispatcher& dispatcher = core_->dispatcher;
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
    if (manifold->getNumContacts() == 0) continue;
    const btCollisionObject* o0 = manifold->getBody0();
    const btCollisionObject* o1 = manifold->getBody1();
    // Either side of the pair may be the support that moved, so both orders are tried; if both
    // moved, each can wake the other.
    for (const auto& [moved, other] : {std::pair{o0, o1}, std::pair{o1, o0}}) {
      if (was_moved(moved) && moved->hasContactResponse() &&
          static_cast<ObjectKind>(other->getUserIndex()) == ObjectKind::body)
        const_cast<btCollisionObject*>(other)->activate(true);
    }
  }
  // Each noted move counts for one step only. Clearing also means that addresses are held no
  // longer than until the next step.
  moved_.clear();
}

// Keeps moved_ sorted by address and free of duplicates, which the binary search in
// wake_touching_moved relies on. A body moved ten times between two steps takes one entry.
void PhysicsWorld::note_moved(const btCollisionObject& object) {
  const auto at = std::lower_bound(moved_.begin(), moved_.end(), &object);
  if (at == moved_.end() || *at != &object) moved_.insert(at, &object);
}

// Must run before a noted object is destroyed, or the list would keep a dead address that a later
// object could reuse. Erasing keeps the rest in order.
void PhysicsWorld::forget_moved(const btCollisionObject& object) { std::erase(moved_, &object); }

// Whether Bullet left the object's contacts alone in the step just taken: it refreshes a pair only
// while one side is awake. A body counts as resting when it slept through the whole step (asleep
// before it and after it: a body woken meanwhile cannot fall asleep again in the same step); a
// static collider rests unless something woke it; kinematic objects never sleep. Objects keep
// their places in Bullet's array during a step, which indexes awake_at_step_.
bool PhysicsWorld::rests(const btCollisionObject& object) const {
  if (object.isActive()) return false;
  if (object.isStaticObject()) return true;
  // The index is that of the step just taken, so this answer is meant for use right after the
  // solver, before objects are added or removed.
  return awake_at_step_[static_cast<std::size_t>(object.getWorldArrayIndex())] == 0;
}

// Only the pairs Bullet refreshed are read again; a resting pair's contact is what it was.
void PhysicsWorld::collect_contacts() {
  btDispatcher& dispatcher = core_->dispatcher;
  std::vector<TouchingPair> touching;
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject* o0 = manifold->getBody0();
    const btCollisionObject* o1 = manifold->getBody1();
    if (rests(*o0) && rests(*o1)) continue;
    const bool trigger = core_->is_trigger(o0) || core_->is_trigger(o1);
    // Between two single shapes every point is the same pair: only the deepest counts.
    const bool single_pair = !o0->getCollisionShape()->isCompound() && !o1->getCollisionShape()->isCompound();
    // Distances are negative where shapes overlap, so the smallest is the deepest. Of 0.015, 0.004
    // and -0.002 the first is too far apart to count and the third wins; -1 means that no point is
    // close enough.
    int deepest = -1;
    for (int j = 0; j < manifold->getNumContacts(); ++j) {
      const float distance = manifold->getContactPoint(j).getDistance();
      if (distance <= kTouchDistance && (deepest < 0 || distance < manifold->getContactPoint(deepest).getDistance()))
        deepest = j;
    }
    if (deepest < 0) continue;
    // With a compound on either side each point may belong to another child, so all points are
    // looked at and one pair can be pushed more than once.
    for (int j = single_pair ? deepest : 0; j < (single_pair ? deepest + 1 : manifold->getNumContacts()); ++j) {
      const btManifoldPoint& point = manifold->getContactPoint(j);
      if (point.getDistance() > kTouchDistance) continue;
      // For a compound the point's index names the child that was hit, and collider_of turns
      // object and child into a collider id. A side that yields no collider drops the point.
      const auto c0 = core_->collider_of(o0, point.m_index0);
      const auto c1 = core_->collider_of(o1, point.m_index1);
      if (!c0 || !c1 || *c0 == *c1) continue;
      // Bullet's normal points from object 1 to object 0; ours from b to a.
      const bool swapped = *c1 < *c0;
      // If object 0 is collider 9 and object 1 is collider 4, then a is 4 and b is 9. Bullet's
      // normal points towards 9, which is b, so it is reversed to point towards a.
      const glm::vec3 normal = to_glm(point.m_normalWorldOnB) * (swapped ? -1.0f : 1.0f);
      const glm::vec3 where = trigger ? glm::vec3(0.0f) : to_glm(point.getPositionWorldOnB());
      // The distance changes sign to become a depth, so -0.002 is passed on as 0.002 and larger
      // means deeper. The two objects go along for the resting test below.
      touching.push_back({swapped ? *c1 : *c0,
                          swapped ? *c0 : *c1,
                          trigger,
                          where,
                          trigger ? glm::vec3(0.0f) : normal,
                          -point.getDistance(),
                          {o0, o1}});
    }
  }
  contacts_.clear();
  // Pairs at rest were skipped above, so a pair missing from `touching` may be lying still rather
  // than parted. This test, the same one that skipped them, lets the tracker tell the two apart.
  const auto resting = [this](const TouchingPair& p) {
    return rests(*static_cast<const btCollisionObject*>(p.objects[0])) &&
           rests(*static_cast<const btCollisionObject*>(p.objects[1]));
  };
  for (const PairEvent& e : core_->tracker.update(std::move(touching), resting)) {
    contacts_.push_back({e.kind, core_->side(e.a), core_->side(e.b), e.point, e.normal});
  }
}

void PhysicsWorld::for_each_contact(const std::function<void(const Contact&)>& handler) {
  // Restores the earlier value even when a handler throws. Keeping the previous value rather than
  // writing false means that a for_each_contact called from a handler does not lift the ban on
  // step() for the outer one.
  struct Guard {
    bool& flag;
    bool previous;
    ~Guard() { flag = previous; }
  } guard{dispatching_, dispatching_};
  dispatching_ = true;
  // contacts_ changes only in step(), which handlers may not call: indices stay valid.
  for (std::size_t i = 0; i < contacts_.size(); ++i) {
    const Contact& contact = contacts_[i];
    // An earlier handler may have disabled or removed a collider named by a later contact. Such
    // contacts are passed over, exits included; an id that is gone counts as not enabled, so
    // nothing throws here.
    if (!is_collider_enabled(contact.a.collider) || !is_collider_enabled(contact.b.collider)) continue;
    handler(contact);
  }
}

// --- Bodies ---------------------------------------------------------------------------------

BodyId PhysicsWorld::add_body(const BodyDesc& desc) {
  const char* where = "add body";
  // All values are checked before an id is taken or a record made, so a refused description leaves
  // the world unchanged.
  check_pose(desc.pose, where);
  check_mass(desc.mass, where);
  check_non_negative(desc.linear_drag, where, "linear drag");
  check_non_negative(desc.angular_drag, where, "angular drag");

  const BodyId id{take_id()};
  // The record's address goes into the Bullet object in tag() below, so the record is filled in
  // place in the map and not moved there afterwards.
  BodyRecord& body = core_->bodies[id];
  body.owner = desc.owner;
  body.mass = desc.mass;
  body.linear_drag = desc.linear_drag;
  body.angular_drag = desc.angular_drag;
  body.kinematic = desc.kinematic;
  body.use_gravity = desc.use_gravity;
  body.constraints = desc.constraints;
  // Marks the body as freshly shaped: colliders added before the next step then skip the walk over
  // the world's pairs in rebuild_compound.
  body.shaped_at_step = steps_;
  body.compound = std::make_unique<btCompoundShape>(true, 0);
  // There is no motion state, so the rigid body's own world transform is the pose that body_pose
  // reads. The inertia left out here is set by refresh_mass.
  btRigidBody::btRigidBodyConstructionInfo info(desc.mass, nullptr, body.compound.get());
  info.m_startWorldTransform = to_bt(desc.pose);
  body.rigid = std::make_unique<btRigidBody>(info);
  // Drag is ours (see prepare_bodies); gravity is set per body.
  body.rigid->setDamping(0.0f, 0.0f);
  // Without this flag Bullet would overwrite the body's gravity with the world's when the body is
  // added, and use_gravity = false would be lost.
  body.rigid->setFlags(body.rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  tag(*body.rigid, ObjectKind::body, static_cast<std::uint32_t>(id), id, &body);
  // Mass and collision flags must be settled before the body is added, because Bullet files an
  // object as static or moving at that moment.
  refresh_mass(id);
  set_constraints(id, desc.constraints);
  core_->add_object(*body.rigid, !body.kinematic, body.kinematic);
  return id;
}

// Brings the Bullet body in line with its record: mass, inertia, static and kinematic flags, sleep
// state and gravity. Call it after a change to any of these or to the shape. It also wakes a
// dynamic body.
void PhysicsWorld::refresh_mass(BodyId id) {
  BodyRecord& body = core_->bodies.at(id);
  btRigidBody& rigid = *body.rigid;
  int flags =
      rigid.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (body.kinematic) {
    // A mass of 0 makes Bullet set the static flag by itself. The next line writes the flags taken
    // beforehand and so clears it again; the other order would leave the body static.
    rigid.setMassProps(0.0f, btVector3(0, 0, 0));
    rigid.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    rigid.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    btVector3 inertia(0, 0, 0);
    // The body's current shape is asked, which may be a lone child instead of the compound, so
    // rebuild_compound sets the shape before it calls here. An empty compound has no extent to
    // compute from.
    if (body.compound->getNumChildShapes() > 0) rigid.getCollisionShape()->calculateLocalInertia(body.mass, inertia);
    // A body without solid colliders still turns like a small ball.
    if (inertia.isZero()) inertia = btVector3(1, 1, 1) * (0.1f * body.mass);
    // The fallback of 0.1 times the mass equals a solid ball of radius 0.5, as 2/5 * 0.5 * 0.5 =
    // 0.1. A body of 10 kg gets 1 on each axis.
    rigid.setMassProps(body.mass, inertia);
    rigid.setCollisionFlags(flags);
    // The state is forced because Bullet's ordinary setter will not leave DISABLE_DEACTIVATION,
    // which a body that was kinematic until now still has.
    rigid.forceActivationState(body.never_sleeps ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    rigid.activate(true);
  }
  // Bullet stores gravity as a force, using the mass it has at this moment: -9.81 on 2 kg is kept
  // as -19.62. It therefore has to follow setMassProps.
  rigid.setGravity(body.use_gravity && !body.kinematic ? to_bt(settings_.gravity) : btVector3(0, 0, 0));
  rigid.updateInertiaTensor();
}

void PhysicsWorld::remove_body(BodyId id) {
  const auto it = core_->bodies.find(id);
  if (it == core_->bodies.end()) return;
  // Vehicles and joints refer to the rigid body and must let go of it before it is destroyed.
  std::erase_if(vehicles_, [id](const auto& entry) { return entry.second->body() == id; });
  remove_joints_of(id);
  BodyRecord& body = it->second;
  // Has to come before the removal, which destroys the contact points that show what rests on this
  // body.
  wake_touching(*body.rigid);
  forget_moved(*body.rigid);
  // The body goes as a whole: its compound is not rebuilt part by part on the way out.
  core_->world.removeRigidBody(body.rigid.get());
  // The loop erases records from the world's map, not from body.colliders, so the list stays valid
  // until the body's record goes. Only triggers have an object to remove, and a disabled one has
  // already left the world.
  for (ColliderId cid : body.colliders) {
    const ColliderRecord& collider = core_->colliders.at(cid);
    core_->tracker.forget(cid);
    if (collider.object && collider.enabled) core_->world.removeRigidBody(collider.object.get());
    core_->colliders.erase(cid);
  }
  core_->bodies.erase(it);
}

bool PhysicsWorld::has_body(BodyId id) const { return core_->bodies.contains(id); }

bool PhysicsWorld::is_sleeping(BodyId id) const { return !core_->body(id, "is sleeping").rigid->isActive(); }

Pose PhysicsWorld::body_pose(BodyId id) const {
  return to_pose(core_->body(id, "body pose").rigid->getWorldTransform());
}

std::optional<Pose> PhysicsWorld::awake_pose(BodyId id) const {
  const btRigidBody& rigid = *core_->body(id, "awake pose").rigid;
  // Empty means asleep, not missing: an unknown id throws above. A caller can keep the last pose
  // it read for as long as this is empty.
  if (!rigid.isActive()) return std::nullopt;
  return to_pose(rigid.getWorldTransform());
}

void PhysicsWorld::set_body_pose(BodyId id, const Pose& pose) {
  check_pose(pose, "set body pose");
  btRigidBody& rigid = *core_->body(id, "set body pose").rigid;
  note_moved(rigid);
  rigid.setWorldTransform(to_bt(pose));
  // Bullet derives a kinematic body's velocity from the gap between this transform and the world
  // transform. Setting both makes the change a jump without speed.
  rigid.setInterpolationWorldTransform(to_bt(pose));
  rigid.activate(true);
}

void PhysicsWorld::move_kinematic(BodyId id, const Pose& pose) {
  check_pose(pose, "move kinematic body");
  BodyRecord& body = core_->body(id, "move kinematic body");
  if (!body.kinematic) throw PhysicsError("move kinematic body: body is not kinematic");
  note_moved(*body.rigid);
  // The interpolation transform is left behind on purpose of the move: Bullet turns the gap into
  // velocity and passes it on to what the body pushes. A move of 0.1 m in a step of 0.02 s counts
  // as 5 m/s.
  body.rigid->setWorldTransform(to_bt(pose));
}

glm::vec3 PhysicsWorld::linear_velocity(BodyId id) const {
  return to_glm(core_->body(id, "linear velocity").rigid->getLinearVelocity());
}

void PhysicsWorld::set_linear_velocity(BodyId id, glm::vec3 velocity) {
  if (!finite(velocity)) throw PhysicsError("set linear velocity: velocity is not finite");
  btRigidBody& rigid = *core_->body(id, "set linear velocity").rigid;
  rigid.setLinearVelocity(to_bt(velocity));
  // Bullet does not move a sleeping body, so without waking it the new velocity would have no
  // effect.
  rigid.activate(true);
}

glm::vec3 PhysicsWorld::angular_velocity(BodyId id) const {
  return to_glm(core_->body(id, "angular velocity").rigid->getAngularVelocity());
}

void PhysicsWorld::set_angular_velocity(BodyId id, glm::vec3 velocity) {
  if (!finite(velocity)) throw PhysicsError("set angular velocity: velocity is not finite");
  btRigidBody& rigid = *core_->body(id, "set angular velocity").rigid;
  rigid.setAngularVelocity(to_bt(velocity));
  rigid.activate(true);
}

void PhysicsWorld::add_force(BodyId id, glm::vec3 force) {
  if (!finite(force)) throw PhysicsError("add force: force is not finite");
  btRigidBody& rigid = *core_->body(id, "add force").rigid;
  // The force adds to others given before the next step, and Bullet clears the sum after that
  // step. A lasting push has to be given anew each step: 100 N on 50 kg for 0.02 s adds 0.04 m/s.
  rigid.applyCentralForce(to_bt(force));
  rigid.activate(true);
}

void PhysicsWorld::add_force_at(BodyId id, glm::vec3 force, glm::vec3 world_point) {
  if (!finite(force) || !finite(world_point)) throw PhysicsError("add force at: force or point is not finite");
  btRigidBody& rigid = *core_->body(id, "add force at").rigid;
  // Bullet wants the lever arm from the centre of mass, in world axes. For a centre at (1, 1, 0)
  // and a point at (1, 2, 0) it is (0, 1, 0).
  rigid.applyForce(to_bt(force), to_bt(world_point) - rigid.getCenterOfMassPosition());
  rigid.activate(true);
}

float PhysicsWorld::linear_drag(BodyId id) const { return core_->body(id, "linear drag").linear_drag; }

void PhysicsWorld::set_linear_drag(BodyId id, float drag) {
  check_non_negative(drag, "set linear drag", "linear drag");
  BodyRecord& body = core_->body(id, "set linear drag");
  body.linear_drag = drag;
  body.rigid->activate(true);
}

float PhysicsWorld::angular_drag(BodyId id) const { return core_->body(id, "angular drag").angular_drag; }

void PhysicsWorld::set_angular_drag(BodyId id, float drag) {
  check_non_negative(drag, "set angular drag", "angular drag");
  core_->body(id, "set angular drag").angular_drag = drag;
}

float PhysicsWorld::mass(BodyId id) const { return core_->body(id, "mass").mass; }

void PhysicsWorld::set_mass(BodyId id, float mass) {
  check_mass(mass, "set mass");
  // The record keeps the mass even while the body is kinematic and Bullet is given 0, so it takes
  // effect once the body becomes dynamic.
  core_->body(id, "set mass").mass = mass;
  refresh_mass(id);
}

bool PhysicsWorld::is_kinematic(BodyId id) const { return core_->body(id, "is kinematic").kinematic; }

void PhysicsWorld::set_kinematic(BodyId id, bool kinematic) {
  BodyRecord& body = core_->body(id, "set kinematic");
  if (body.kinematic == kinematic) return;
  body.kinematic = kinematic;
  // The body leaves the world and is added again because Bullet decides at that moment how to file
  // and filter it; changing the flags in place would leave the old choice.
  core_->world.removeRigidBody(body.rigid.get());
  refresh_mass(id);
  // Either way the body starts at rest: a kinematic body's velocity is only its last move.
  body.rigid->setLinearVelocity(btVector3(0, 0, 0));
  body.rigid->setAngularVelocity(btVector3(0, 0, 0));
  // Makes the current pose the starting point, so the first kinematic step does not read an older
  // pose as a move with speed.
  if (kinematic) body.rigid->setInterpolationWorldTransform(body.rigid->getWorldTransform());
  core_->add_object(*body.rigid, !kinematic, kinematic);
}

void PhysicsWorld::set_use_gravity(BodyId id, bool use_gravity) {
  core_->body(id, "set use gravity").use_gravity = use_gravity;
  // Besides setting the gravity this wakes a dynamic body, so one that slept in the air begins to
  // fall.
  refresh_mass(id);
}

void PhysicsWorld::set_constraints(BodyId id, const Constraints& constraints) {
  BodyRecord& body = core_->body(id, "set constraints");
  body.constraints = constraints;
  // Bullet scales motion by a factor per axis, where 0 locks and 1 leaves free: freezing y alone
  // gives (1, 0, 1).
  const auto factor = [](glm::bvec3 frozen) {
    return btVector3(frozen.x ? 0.0f : 1.0f, frozen.y ? 0.0f : 1.0f, frozen.z ? 0.0f : 1.0f);
  };
  body.rigid->setLinearFactor(factor(constraints.freeze_position));
  body.rigid->setAngularFactor(factor(constraints.freeze_rotation));
}

OwnerId PhysicsWorld::body_owner(BodyId id) const { return core_->body(id, "body owner").owner; }

// --- Colliders ------------------------------------------------------------------------------

ColliderId PhysicsWorld::add_collider(const ColliderDesc& desc) {
  const char* where = "add collider";
  check_pose(desc.pose, where);
  check_non_negative(desc.friction, where, "friction");
  check_non_negative(desc.restitution, where, "restitution");
  if (desc.body) {
    // Called only for its exception: an unknown body is refused before a shape is built or an id
    // taken.
    core_->body(*desc.body, where);
    if (is_static_only(desc.shape)) throw PhysicsError("add collider: meshes and heightfields can only be static");
  }
  ColliderRecord record;
  record.owner = desc.owner;
  record.trigger = desc.trigger;
  record.body = desc.body;
  record.pose = desc.pose;
  record.shape = make_shape(desc.shape, where);

  const ColliderId id{take_id()};
  // Static colliders and all triggers get an object of their own. A solid collider on a body gets
  // none and becomes a child of the body's compound, so code elsewhere must test `object` before
  // using it.
  const bool own_object = !desc.body || desc.trigger;
  if (own_object) {
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, record.shape.shape.get());
    info.m_startWorldTransform = to_bt(desc.pose) * record.shape.offset;
    info.m_friction = desc.friction;
    info.m_restitution = desc.restitution;
    record.object = std::make_unique<btRigidBody>(info);
    int flags = record.object->getCollisionFlags();
    if (desc.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // A trigger on a body follows it, so it moves: kinematic from the start.
    if (desc.body) flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
    record.object->setCollisionFlags(flags);
    record.moved = desc.body.has_value();
  }
  // A body made of this collider alone uses its shape as the body's own: the shape names it.
  record.shape.shape->setUserIndex(static_cast<int>(id));
  // Tagged only after the move into the map: the address of the local record would be dead once
  // this function returns.
  ColliderRecord& stored = core_->colliders.emplace(id, std::move(record)).first->second;
  if (stored.object) tag(*stored.object, ObjectKind::collider, static_cast<std::uint32_t>(id), desc.body, &stored);
  if (desc.body) {
    BodyRecord& body = core_->bodies.at(*desc.body);
    body.colliders.push_back(id);
    if (!desc.trigger) {
      // Friction and restitution belong to the whole Bullet body, so the solid collider added last
      // decides them: after 0.5 and then 0.9 the body has 0.9.
      body.rigid->setFriction(desc.friction);
      body.rigid->setRestitution(desc.restitution);
      rebuild_compound(*desc.body);
      return id;
    }
  }
  if (desc.body) {
    // Only triggers get this far with a body, as solid colliders returned above. The construction
    // pose was relative to the body, so the world pose is set before the object is added.
    place_body_trigger(stored);
    stored.object->setInterpolationWorldTransform(stored.object->getWorldTransform());
  }
  core_->add_object(*stored.object, false, stored.moved);
  return id;
}

// Builds the body's shape anew from its enabled solid colliders, then refreshes pairs, bounds and
// mass. Adding, removing, enabling or disabling a solid collider ends here.
void PhysicsWorld::rebuild_compound(BodyId id) {
  BodyRecord& body = core_->bodies.at(id);
  btCompoundShape& compound = *body.compound;
  while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
  // Runs parallel to the compound's children, so that a child index leads back to a collider. With
  // colliders 5, 6 and 8, of which 6 is a trigger, the order is 5, 8 and child 1 is collider 8.
  body.compound_order.clear();
  for (ColliderId cid : body.colliders) {
    ColliderRecord& collider = core_->colliders.at(cid);
    if (collider.trigger || !collider.enabled) continue;
    compound.addChildShape(to_bt(collider.pose) * collider.shape.offset, collider.shape.shape.get());
    body.compound_order.push_back(cid);
  }
  // One collider at the body's origin needs no compound, and is much cheaper to collide without.
  const bool single_centred =
      compound.getNumChildShapes() == 1 && compound.getChildTransform(0) == btTransform::getIdentity();
  // The body's cached pairs go (their child indices, or their kind of shape, no longer hold), and
  // with them what rests on it; the body keeps its place in the world, which a remove and re-add
  // would cost for every collider of a body being built.
  // Until a step has passed since the body was made or last rebuilt, it has neither: its colliders
  // are added one by one without a walk over every pair of the world each time.
  body.rigid->setCollisionShape(single_centred ? compound.getChildShape(0) : &compound);
  if (body.shaped_at_step != steps_) {
    // The sleepers must be woken before the next line destroys the contact points that lead to
    // them.
    wake_touching(*body.rigid);
    core_->world.getPairCache()->cleanProxyFromPairs(body.rigid->getBroadphaseHandle(), &core_->dispatcher);
    body.shaped_at_step = steps_;
  }
  // The bounds are renewed at once, so a ray cast made before the next step already finds the new
  // shape.
  core_->world.updateSingleAabb(body.rigid.get());
  // Comes last because the inertia is computed from the shape set above.
  refresh_mass(id);
}

// The part shared by disabling and removing: takes the collider out of the world but keeps its
// record. The tracker forgets it even if it was disabled before.
void PhysicsWorld::detach_collider(ColliderId id) {
  ColliderRecord& collider = core_->colliders.at(id);
  core_->tracker.forget(id);
  if (!collider.enabled) return;
  // Cleared before rebuild_compound, which leaves out colliders that are not enabled.
  collider.enabled = false;
  if (collider.object) {
    wake_touching(*collider.object);
    forget_moved(*collider.object);
    core_->world.removeRigidBody(collider.object.get());
  } else {
    rebuild_compound(*collider.body);
  }
}

void PhysicsWorld::remove_collider(ColliderId id) {
  if (!core_->colliders.contains(id)) return;
  // Must run while the record still exists, because the body's compound points at the shape the
  // record owns. Only then may the id leave the body's list and the record be erased.
  detach_collider(id);
  if (const auto body = core_->colliders.at(id).body) std::erase(core_->bodies.at(*body).colliders, id);
  core_->colliders.erase(id);
}

bool PhysicsWorld::has_collider(ColliderId id) const { return core_->colliders.contains(id); }

void PhysicsWorld::set_collider_enabled(ColliderId id, bool enabled) {
  ColliderRecord& collider = core_->collider(id, "set collider enabled");
  if (collider.enabled == enabled) return;
  if (!enabled) {
    detach_collider(id);
    return;
  }
  // Set before rebuild_compound runs, or the rebuild would skip this collider.
  collider.enabled = true;
  if (collider.object) {
    // A disabled trigger is not in Bullet's lists and did not follow its body meanwhile, so it is
    // placed afresh. The line after keeps Bullet from reading the distance made up as speed.
    if (collider.body) place_body_trigger(collider);
    collider.object->setInterpolationWorldTransform(collider.object->getWorldTransform());
    core_->add_object(*collider.object, false, collider.moved);
  } else {
    rebuild_compound(*collider.body);
  }
}

bool PhysicsWorld::is_collider_enabled(ColliderId id) const {
  const auto it = core_->colliders.find(id);
  // An unknown id gives false rather than an exception, which for_each_contact relies on after a
  // handler has removed a collider.
  return it != core_->colliders.end() && it->second.enabled;
}

void PhysicsWorld::set_collider_pose(ColliderId id, const Pose& pose) {
  check_pose(pose, "set collider pose");
  ColliderRecord& collider = core_->collider(id, "set collider pose");
  if (!collider.body) {
    // The first move re-adds the collider as a kinematic one, which drops its pairs at once.
    if (collider.enabled && !collider.moved) wake_touching(*collider.object);
    // From the second move on, the collider keeps its pairs, so the next step can use them to wake
    // what lay on it.
    if (collider.enabled && collider.moved) note_moved(*collider.object);
    core_->move_static(id, pose);
    return;
  }
  collider.pose = pose;
  if (collider.trigger || !collider.enabled) return;  // triggers follow at the next step
  BodyRecord& body = core_->bodies.at(*collider.body);
  // A lone collider may move onto or off the body's origin, which changes the shape used.
  if (body.compound_order.size() == 1) {
    rebuild_compound(*collider.body);
    return;
  }
  // Solid and enabled is certain by now, so the id is in the list and its position is the child's
  // index.
  const auto index =
      std::find(body.compound_order.begin(), body.compound_order.end(), id) - body.compound_order.begin();
  note_moved(*body.rigid);
  // The number and order of children stay the same, so cached child indices still hold and the
  // pairs need no cleaning as in rebuild_compound.
  body.compound->updateChildTransform(static_cast<int>(index), to_bt(pose) * collider.shape.offset);
  body.rigid->activate(true);
}

Pose PhysicsWorld::collider_world_pose(ColliderId id) const {
  const ColliderRecord& collider = core_->collider(id, "collider world pose");
  if (!collider.body) return collider.pose;
  // Worked out from the body's pose, so it is current for a trigger too, whose own object is only
  // placed at the next step. The shape's internal offset is left out, as callers deal in collider
  // poses.
  return to_pose(core_->bodies.at(*collider.body).rigid->getWorldTransform() * to_bt(collider.pose));
}

ContactSide PhysicsWorld::collider_info(ColliderId id) const {
  core_->collider(id, "collider info");
  return core_->side(id);
}

// --- Joints ---------------------------------------------------------------------------------

JointId PhysicsWorld::add_point_joint(BodyId a, BodyId b, glm::vec3 world_pivot) {
  const char* where = "add point joint";
  if (!finite(world_pivot)) throw PhysicsError("add point joint: pivot is not finite");
  btRigidBody& ra = *core_->body(a, where).rigid;
  btRigidBody& rb = *core_->body(b, where).rigid;
  const btVector3 pivot = to_bt(world_pivot);
  // The world pivot is expressed in each body's own frame. With unrotated bodies at heights 1 and
  // 3 and a pivot at height 2, the local points are 1 above the first centre and 1 below the
  // second.
  auto joint = std::make_unique<btPoint2PointConstraint>(ra, rb, ra.getCenterOfMassTransform().inverse() * pivot,
                                                         rb.getCenterOfMassTransform().inverse() * pivot);
  // True turns off collision between the two linked bodies, which may well overlap at the pivot.
  // The world keeps a bare pointer; joints_ owns the joint.
  core_->world.addConstraint(joint.get(), true);
  const JointId id{take_id()};
  joints_.emplace(id, JointRecord{a, b, std::move(joint)});
  return id;
}

JointId PhysicsWorld::add_hinge_joint(BodyId a, BodyId b, glm::vec3 world_pivot, glm::vec3 world_axis) {
  const char* where = "add hinge joint";
  if (!finite(world_pivot) || !finite(world_axis) || glm::length(world_axis) < 1e-6f)
    throw PhysicsError("add hinge joint: pivot or axis is not usable");
  btRigidBody& ra = *core_->body(a, where).rigid;
  btRigidBody& rb = *core_->body(b, where).rigid;
  const btVector3 pivot = to_bt(world_pivot);
  const btVector3 axis = to_bt(glm::normalize(world_axis));
  const btTransform ta = ra.getCenterOfMassTransform().inverse();
  const btTransform tb = rb.getCenterOfMassTransform().inverse();
  // The pivot is a point and takes the full transform, while the axis is a direction and is only
  // rotated.
  auto joint =
      std::make_unique<btHingeConstraint>(ra, rb, ta * pivot, tb * pivot, ta.getBasis() * axis, tb.getBasis() * axis);
  core_->world.addConstraint(joint.get(), true);
  const JointId id{take_id()};
  joints_.emplace(id, JointRecord{a, b, std::move(joint)});
  return id;
}

void PhysicsWorld::remove_joint(JointId id) {
  const auto it = joints_.find(id);
  if (it == joints_.end()) return;
  // The world must let go of the constraint before erasing the record frees it.
  core_->world.removeConstraint(it->second.constraint.get());
  joints_.erase(it);
}

void PhysicsWorld::remove_joints_of(BodyId body) {
  for (auto it = joints_.begin(); it != joints_.end();) {
    if (it->second.a == body || it->second.b == body) {
      core_->world.removeConstraint(it->second.constraint.get());
      it = joints_.erase(it);
    } else {
      ++it;
    }
  }
}

// --- Queries --------------------------------------------------------------------------------

std::optional<RayHit> PhysicsWorld::ray_cast(glm::vec3 origin, glm::vec3 direction, const RayOptions& options) const {
  if (!finite(origin) || !finite(direction)) throw PhysicsError("ray cast: origin or direction is not finite");
  const float length = glm::length(direction);
  // A direction without length is a miss, not an error; only values that are not finite throw.
  if (length < 1e-9f) return std::nullopt;
  const float reach = options.max_distance ? *options.max_distance : kRayReach;
  if (!std::isfinite(reach) || reach < 0.0f) throw PhysicsError("ray cast: max distance must be zero or more");
  const btVector3 from = to_bt(origin);
  // The direction is brought to unit length, so its size does not change the reach, and the hit
  // fraction times the reach is a distance in metres: 0.2 of a reach of 50 is 10.
  const btVector3 to = to_bt(origin + direction / length * reach);
  FilteredRayCallback callback(from, to, QueryFilter{core_.get(), options.hit_triggers, std::nullopt, nullptr});
  core_->world.rayTest(from, to, callback);
  if (!callback.hasHit()) return std::nullopt;
  const auto collider = core_->collider_of(callback.m_collisionObject, callback.child_index);
  if (!collider) return std::nullopt;
  return RayHit{core_->side(*collider), to_glm(callback.m_hitPointWorld),
                to_glm(callback.m_hitNormalWorld.normalized()), callback.m_closestHitFraction * reach};
}

RegionPrint PhysicsWorld::region_print(glm::vec3 low, glm::vec3 high) const {
  struct Collect : btBroadphaseAabbCallback {
    RegionPrint print;
    bool process(const btBroadphaseProxy* proxy) override {
      const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      const btCollisionShape* shape = object->getCollisionShape();
      RegionPrint::Entry& e = print.entries.emplace_back();
      e.object = object;
      e.kind = object->getUserIndex();
      e.id = object->getUserIndex2();
      e.body = object->getUserIndex3();
      e.flags = object->getCollisionFlags();
      e.group = proxy->m_collisionFilterGroup;
      e.mask = proxy->m_collisionFilterMask;
      e.shape = shape;
      // A new shape may be built at the address of a freed one; the collider id stored on it tells
      // them apart.
      e.shape_id = shape->getUserIndex();
      // Moving or swapping children leaves the compound's address as it was, but raises this
      // revision.
      if (shape->isCompound()) e.shape_revision = static_cast<const btCompoundShape*>(shape)->getUpdateRevision();
      const btTransform& t = object->getWorldTransform();
      // Fills all 18 places: 9 for the basis, then 3 each for the origin and the two corners of
      // the bounds.
      auto out = e.pose_and_bounds.begin();
      for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) *out++ = t.getBasis()[row][column];
      for (const btVector3& v : {t.getOrigin(), proxy->m_aabbMin, proxy->m_aabbMax})
        for (int axis = 0; axis < 3; ++axis) *out++ = v[axis];
      return true;
    }
  } collect;
  core_->broadphase.aabbTest(to_bt(low), to_bt(high), collect);
  std::sort(collect.print.entries.begin(), collect.print.entries.end(),
            [](const RegionPrint::Entry& a, const RegionPrint::Entry& b) { return std::less<>{}(a.object, b.object); });
  // The print is a member of a local object, so without the move it would be copied on return.
  return std::move(collect.print);
}

// --- Vehicles, characters, particles ---------------------------------------------------------

VehicleId PhysicsWorld::add_vehicle(BodyId body, const VehicleDesc& desc) {
  // Forces do not move a kinematic body, so a vehicle on one could not drive.
  if (core_->body(body, "add vehicle").kinematic) throw PhysicsError("add vehicle: body is kinematic");
  const VehicleId id{take_id()};
  vehicles_.emplace(id, make_vehicle(*core_, body, desc));
  return id;
}

void PhysicsWorld::remove_vehicle(VehicleId id) { vehicles_.erase(id); }

Vehicle& PhysicsWorld::vehicle(VehicleId id) { return find_or_throw(vehicles_, id, "vehicle"); }

const Vehicle& PhysicsWorld::vehicle(VehicleId id) const { return find_or_throw(vehicles_, id, "vehicle"); }

CharacterId PhysicsWorld::add_character(const CharacterDesc& desc) {
  // To the rest of the world a character is an ordinary collider without a body, found by ray
  // casts and contacts under the same owner.
  ColliderDesc capsule;
  capsule.owner = desc.owner;
  capsule.shape = CapsuleShape{desc.radius, desc.height};
  capsule.pose.position = desc.position;
  const ColliderId collider = add_collider(capsule);
  const CharacterId id{take_id()};
  characters_.emplace(id, std::make_unique<CharacterController>(*core_, desc, collider));
  return id;
}

void PhysicsWorld::remove_character(CharacterId id) {
  const auto it = characters_.find(id);
  if (it == characters_.end()) return;
  // The collider's id is read from the controller, so the controller is erased last.
  remove_collider(it->second->collider());
  characters_.erase(it);
}

CharacterController& PhysicsWorld::character(CharacterId id) { return find_or_throw(characters_, id, "character"); }

EmitterId PhysicsWorld::add_emitter(const EmitterDesc& desc) {
  const EmitterId id{take_id()};
  // The emitter checks its description while being built, so a refused one throws before an entry
  // is made.
  emitters_.emplace(id, std::make_unique<ParticleEmitter>(*core_, id, desc));
  return id;
}

void PhysicsWorld::remove_emitter(EmitterId id) { emitters_.erase(id); }

ParticleEmitter& PhysicsWorld::emitter(EmitterId id) { return find_or_throw(emitters_, id, "emitter"); }

const ParticleEmitter& PhysicsWorld::emitter(EmitterId id) const { return find_or_throw(emitters_, id, "emitter"); }

}  // namespace cy::physics
