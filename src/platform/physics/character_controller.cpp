/*
 * Moves an upright capsule by sweeping its shape from the current position and sliding the
 * leftover motion along what it hits. The position held here leads: sweeps start from it, and the
 * collider in the world follows once a move or teleport ends. Walking adds gravity to a stored
 * fall speed and hands the resulting displacement to the same sweep.
 */
#include "platform/physics/character_controller.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/physics/bullet_math.hpp"
#include "platform/physics/world_core.hpp"

namespace cy::physics {
namespace {

// Slides per move: enough for a corner (wall, then wall, then floor).
constexpr int kMaxSlides = 4;
constexpr float kTinyMove = 1e-5f;
// Surfaces whose normal points this much down are ceilings.
constexpr float kCeilingNormal = -0.7f;

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  SweepCallback(const btVector3& from, const btVector3& to, QueryFilter filter_in)
      : ClosestConvexResultCallback(from, to), filter(filter_in) {
    m_collisionFilterGroup = kGroupAll;
    m_collisionFilterMask = kGroupAll;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  QueryFilter filter;
};

// The comparisons are negated so that NaN, which fails them all, is refused too.
void check_desc(const CharacterDesc& d) {
  const auto refuse = [](const char* problem) { throw PhysicsError(std::string("add character: ") + problem); };
  if (!(d.radius > 0.0f) || !(d.height >= 2.0f * d.radius)) refuse("radius must be positive, height at least 2 radii");
  if (!(d.skin > 0.0f) || !(d.skin < d.radius)) refuse("skin must be positive and below the radius");
  if (!(d.slope_limit >= 0.0f && d.slope_limit < 90.0f)) refuse("slope limit must be in [0, 90) degrees");
}

}  // namespace

CharacterController::CharacterController(WorldCore& core, const CharacterDesc& desc, ColliderId collider)
    : core_(core), desc_(desc), collider_(collider), position_(desc.position) {
  check_desc(desc_);
  // Moved by code from the start: a kinematic collider others meet.
  place(position_);
}

MoveResult CharacterController::move(glm::vec3 displacement) {
  if (!std::isfinite(displacement.x) || !std::isfinite(displacement.y) || !std::isfinite(displacement.z))
    throw PhysicsError("character move: displacement is not finite");
  const ColliderRecord& record = core_.collider(collider_, "character move");
  const auto* shape = static_cast<const btConvexShape*>(record.shape.shape.get());
  const QueryFilter filter{&core_, false, std::nullopt, record.object.get()};
  // A surface is walkable when its normal's y reaches this cosine: a 45 degree limit gives about
  // 0.707.
  const float walkable = std::cos(glm::radians(desc_.slope_limit));

  MoveResult result;
  glm::vec3 remaining = displacement;
  for (int slide = 0; slide < kMaxSlides; ++slide) {
    const float length = glm::length(remaining);
    // Also keeps the division by length below from meeting zero. A zero displacement ends here
    // before any sweep, so it reports no contact and clears grounded.
    if (length < kTinyMove) break;
    const btTransform from(btQuaternion::getIdentity(), to_bt(position_));
    const btTransform to(btQuaternion::getIdentity(), to_bt(position_ + remaining));
    SweepCallback sweep(from.getOrigin(), to.getOrigin(), filter);
    core_.world.convexSweepTest(shape, from, to, sweep);
    if (!sweep.hasHit()) {
      position_ += remaining;
      break;
    }
    // Stop a skin short of the surface (stepping back if already closer), then slide what is
    // left along it.
    const glm::vec3 direction = remaining / length;
    // Negative when the surface is nearer than the skin. With length 1 and skin 0.02, a hit at
    // fraction 0.5 travels 0.48, while one at 0.01 steps back 0.01.
    const float travel = sweep.m_closestHitFraction * length - desc_.skin;
    position_ += direction * travel;
    const glm::vec3 normal = glm::normalize(to_glm(sweep.m_hitNormalWorld));
    if (normal.y >= walkable) {
      result.grounded = true;
    } else if (normal.y <= kCeilingNormal) {
      result.hit_above = true;
    } else {
      result.hit_side = true;
    }
    // The clamp keeps a step back from making the leftover longer than the move itself.
    remaining = direction * (length - std::max(travel, 0.0f));
    // Drops the part along the normal, so the next sweep runs parallel to the surface.
    remaining -= normal * glm::dot(remaining, normal);
  }
  grounded_ = result.grounded;
  place(position_);
  return result;
}

MoveResult CharacterController::simple_move(glm::vec3 velocity, float step) {
  if (!(step > 0.0f)) throw PhysicsError("character simple move: step must be positive");
  // Negative while falling: from rest, gravity -10 and a step of 0.1 give -1, a drop of 0.1 in
  // this move.
  fall_speed_ += core_.world.getGravity().y() * step;
  const MoveResult result = move(glm::vec3(velocity.x, fall_speed_, velocity.z) * step);
  // A ceiling cancels only upward speed; a fall already under way goes on.
  if (result.grounded || (result.hit_above && fall_speed_ > 0.0f)) fall_speed_ = 0.0f;
  return result;
}

void CharacterController::teleport(glm::vec3 position) {
  position_ = position;
  fall_speed_ = 0.0f;
  grounded_ = false;
  place(position_);
}

// Always upright: only the position changes.
void CharacterController::place(glm::vec3 position) {
  Pose pose;
  pose.position = position;
  core_.move_static(collider_, pose);
}

}  // namespace cy::physics
