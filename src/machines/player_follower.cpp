/*
 * Each step measures the full 3D distance to the target, then either turns and walks one step
 * towards it or stands. Walking ends through isNear, which nothing here clears, so a target that
 * moves away again is not followed.
 */
#include "machines/player_follower.hpp"

#include <algorithm>

#include "platform/core/register.hpp"
#include "platform/core/world.hpp"

namespace cy {

void PlayerFollower::on_start() {
  controller = game_object().get_component<CharacterController>();
  animation = game_object().get_component<ClipPlayer>();
  play(Idle, true);
}

void PlayerFollower::play(const std::string& clip, bool loop) {
  if (!animation) return;
  for (AnimClip& c : animation->clips)
    if (c.name == clip) c.loop = loop;
  animation->Play(clip);
}

void PlayerFollower::on_step() {
  Transform& t = transform();
  const float dt = world().time().delta;
  const vec3 to_target = targetPlayer->transform().position() - t.position();
  const float d = glm::length(to_target);
  // The walk case is tested first, so at the default range a target 4 units away is still
  // approached and isNear is set only at 3 or less.
  if (d <= static_cast<float>(followRange) && d > kStopDistance && !isNear) {
    const vec3 flat(to_target.x, 0, to_target.z);
    // A target straight above or below leaves no heading to turn to.
    if (glm::dot(flat, flat) > 1e-12f)
      t.set_rotation(slerp(t.rotation(), look_rotation(flat), std::clamp(kTurnRate * dt, 0.0f, 1.0f)));
    // Heading and fall speed are renewed only on the ground; in the air the last direction stays
    // and gravity adds up.
    if (controller->isGrounded()) moveDirection = t.transform_direction(vec3(0, 0, 10)) * maxForwardSpeed;
    moveDirection.y -= gravity * dt;
    controller->move(moveDirection * dt);
    play(Walk, false);
  } else if (d <= kNearDistance) {
    isNear = true;
    play(Idle, false);
  }
}

CY_COMPONENT(PlayerFollower, "A walker that follows its target once it is near and stops for good when it arrives.") {
  r.field("maxForwardSpeed", &PlayerFollower::maxForwardSpeed);
  r.field("gravity", &PlayerFollower::gravity);
  r.field("Idle", &PlayerFollower::Idle);
  r.field("Walk", &PlayerFollower::Walk);
  r.field("targetPlayer", &PlayerFollower::targetPlayer);
  r.field("followRange", &PlayerFollower::followRange);
  // The walker moves only through its own character controller.
  r.validate([](const PlayerFollower& f) -> std::string {
    return f.game_object().get_component<CharacterController>() ? "" : "needs a CharacterController on its object";
  });
}

}  // namespace cy
