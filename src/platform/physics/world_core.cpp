#include "platform/physics/world_core.hpp"

#include <string>

#include "platform/physics/bullet_math.hpp"

namespace cy::physics {
namespace {

// Keeps a body's own parts (its compound and the triggers that follow it) from pairing with
// each other; otherwise the usual group and mask test.
class PairFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0) return false;
    if ((p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0) return false;
    const int root0 = static_cast<const btCollisionObject*>(p0->m_clientObject)->getUserIndex3();
    const int root1 = static_cast<const btCollisionObject*>(p1->m_clientObject)->getUserIndex3();
    return root0 == 0 || root0 != root1;
  }
};

}  // namespace

btDefaultCollisionConstructionInfo WorldCore::pool_sizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 1024;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
  return info;
}

WorldCore::WorldCore() : pair_filter(std::make_unique<PairFilter>()) {
  world.getPairCache()->setOverlapFilterCallback(pair_filter.get());
  // Static colliders never move unless code moves them, and those become kinematic (active).
  world.setForceUpdateAllAabbs(false);
}

WorldCore::~WorldCore() {
  // Bullet objects owned by the records must leave the world before it goes.
  for (int i = world.getNumConstraints() - 1; i >= 0; --i) world.removeConstraint(world.getConstraint(i));
  for (int i = world.getNumCollisionObjects() - 1; i >= 0; --i)
    world.removeCollisionObject(world.getCollisionObjectArray()[i]);
}

BodyRecord& WorldCore::body(BodyId id, const char* where) {
  const auto it = bodies.find(id);
  if (it == bodies.end())
    throw PhysicsError(std::string(where) + ": no body " + std::to_string(static_cast<std::uint32_t>(id)));
  return it->second;
}

ColliderRecord& WorldCore::collider(ColliderId id, const char* where) {
  const auto it = colliders.find(id);
  if (it == colliders.end())
    throw PhysicsError(std::string(where) + ": no collider " + std::to_string(static_cast<std::uint32_t>(id)));
  return it->second;
}

std::optional<ColliderId> WorldCore::collider_of(const btCollisionObject* object, int child_index) const {
  switch (static_cast<ObjectKind>(object->getUserIndex())) {
    case ObjectKind::collider:
      return ColliderId{static_cast<std::uint32_t>(object->getUserIndex2())};
    case ObjectKind::body: {
      // Looked up for every contact point of every step: straight from the object, no search. A
      // body with one centred collider uses that collider's shape itself (see rebuild_compound),
      // which carries the collider's id.
      const btCollisionShape* shape = object->getCollisionShape();
      if (!shape->isCompound()) return ColliderId{static_cast<std::uint32_t>(shape->getUserIndex())};
      const auto& order = static_cast<const BodyRecord*>(object->getUserPointer())->compound_order;
      if (child_index < 0 || static_cast<std::size_t>(child_index) >= order.size()) return std::nullopt;
      return order[static_cast<std::size_t>(child_index)];
    }
    case ObjectKind::none:
      break;
  }
  return std::nullopt;
}

std::optional<BodyId> WorldCore::body_of(const btCollisionObject* object) const {
  const int root = object->getUserIndex3();
  if (root == 0) return std::nullopt;
  return BodyId{static_cast<std::uint32_t>(root)};
}

bool WorldCore::is_trigger(const btCollisionObject* object) const { return !object->hasContactResponse(); }

ContactSide WorldCore::side(ColliderId id) const {
  const ColliderRecord& record = colliders.at(id);
  ContactSide out{id, record.owner, record.body, 0};
  if (record.body) out.body_owner = bodies.at(*record.body).owner;
  return out;
}

void WorldCore::add_object(btRigidBody& object, bool dynamic, bool kinematic) {
  if (dynamic) {
    world.addRigidBody(&object, kGroupDynamic, kGroupAll);
  } else if (kinematic) {
    world.addRigidBody(&object, kGroupKinematic, kGroupAll);
    object.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    world.addRigidBody(&object, kGroupStatic, kGroupDynamic | kGroupKinematic);
  }
}

void WorldCore::move_static(ColliderId id, const Pose& pose) {
  ColliderRecord& record = collider(id, "move static collider");
  record.pose = pose;
  btRigidBody& object = *record.object;
  if (!record.moved) {
    record.moved = true;
    object.setCollisionFlags((object.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                             btCollisionObject::CF_KINEMATIC_OBJECT);
    object.forceActivationState(DISABLE_DEACTIVATION);
    if (record.enabled) {
      world.removeRigidBody(&object);
      add_object(object, false, true);
    }
  }
  // Bullet derives the kinematic velocity from the last pose to this one at the next step.
  object.setWorldTransform(to_bt(pose) * record.shape.offset);
}

bool QueryFilter::accepts(const btCollisionObject* object) const {
  if (object == ignore_object) return false;
  if (!hit_triggers && core->is_trigger(object)) return false;
  if (ignore_body && core->body_of(object) == ignore_body) return false;
  return true;
}

}  // namespace cy::physics
