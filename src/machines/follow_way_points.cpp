/*
 * Each frame moves the object up to speed * delta towards the current point, turns it part of the
 * way to face that point, then decides whether the next point is due. The index wraps to 0 after
 * the last point, so the path is a loop.
 */
#include "machines/follow_way_points.hpp"

#include <algorithm>

#include "platform/core/register.hpp"
#include "platform/core/world.hpp"

namespace cy {
namespace {
vec3 move_towards(vec3 from, vec3 to, float max_step) {
  const vec3 d = to - from;
  const float length = glm::length(d);
  // Returning `to` itself prevents an overshoot: 0.3 m away with a 0.5 m step lands on the point.
  if (length <= max_step || length == 0.0f) return to;
  return from + d / length * max_step;
}
}  // namespace

void FollowWayPoints::on_frame() {
  const auto& points = pathToFollow->points();
  if (points.empty()) return;
  // An index set outside the path restarts at the first point instead of reading past the end.
  if (currentWayPointID < 0 || currentWayPointID >= static_cast<int32_t>(points.size())) currentWayPointID = 0;
  const GameObject* point = points[static_cast<size_t>(currentWayPointID)].get();
  if (!point) return;
  Transform& t = transform();
  const float dt = world().time().delta;
  const vec3 target = point->transform().position();
  const float distance = glm::distance(target, t.position());
  t.set_position(move_towards(t.position(), target, speed * dt));
  // Standing on the point there is nothing to look at: keep the heading.
  const vec3 look = target - t.position();
  if (glm::dot(look, look) > 1e-12f)
    t.set_rotation(slerp(t.rotation(), look_rotation(look), std::clamp(rotationSpeed * dt, 0.0f, 1.0f)));
  // The distance dates from before the move, so a point reached in this frame's step may count
  // only in the next.
  if (distance <= kReachDistance) ++currentWayPointID;
  if (currentWayPointID >= static_cast<int32_t>(points.size())) currentWayPointID = 0;
}

CY_COMPONENT(FollowWayPoints, "Moves its object along a WayPoints path at a set speed.") {
  r.field("pathToFollow", &FollowWayPoints::pathToFollow);
  r.field("currentWayPointID", &FollowWayPoints::currentWayPointID);
  r.field("speed", &FollowWayPoints::speed);
  r.field("rotationSpeed", &FollowWayPoints::rotationSpeed);
}

}  // namespace cy
