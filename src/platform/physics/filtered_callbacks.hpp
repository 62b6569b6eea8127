#pragma once
// Closest-hit ray and sweep callbacks that honour a QueryFilter and remember the compound child
// they hit (ray casts of game code and the particles' sweeps share them).
#include <btBulletDynamicsCommon.h>

#include "platform/physics/world_core.hpp"

namespace cy::physics {

template <class Base, class Result>
struct FilteredCallback : Base {
  FilteredCallback(const btVector3& from, const btVector3& to, QueryFilter filter_in)
      : Base(from, to), filter(filter_in) {
    this->m_collisionFilterGroup = kGroupAll;
    this->m_collisionFilterMask = kGroupAll;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(Result& result, bool normal_in_world) override {
    child_index = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    return Base::addSingleResult(result, normal_in_world);
  }
  QueryFilter filter;
  int child_index = -1;
};

using FilteredRayCallback =
    FilteredCallback<btCollisionWorld::ClosestRayResultCallback, btCollisionWorld::LocalRayResult>;
using FilteredSweepCallback =
    FilteredCallback<btCollisionWorld::ClosestConvexResultCallback, btCollisionWorld::LocalConvexResult>;

}  // namespace cy::physics
