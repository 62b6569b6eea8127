/*
 * Converts vectors, rotations and poses between the two libraries, component by component.
 */
#pragma once
// Conversions between the game's GLM types and Bullet's.
#include <btBulletDynamicsCommon.h>

#include "platform/physics/physics_types.hpp"

namespace cy::physics {

inline btVector3 to_bt(glm::vec3 v) { return {v.x, v.y, v.z}; }
// Bullet's constructor takes w last and GLM's takes it first, so the order changes here and back
// again in to_glm.
inline btQuaternion to_bt(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform to_bt(const Pose& pose) { return btTransform(to_bt(pose.rotation), to_bt(pose.position)); }

inline glm::vec3 to_glm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline glm::quat to_glm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
inline Pose to_pose(const btTransform& t) { return {to_glm(t.getOrigin()), to_glm(t.getRotation())}; }

}  // namespace cy::physics
