/*
 * Moves objects over the ground by game time, in two ways. A Wandering object cycles through
 * picking a goal, steering to it at a limited turn rate and waiting, while its position is pushed
 * out of obstacles and then held inside its area. A Following object works out a wanted point each
 * frame, on a circle or at a set distance from its centre, and steps towards it no faster than its
 * speed. Both do their ground arithmetic in a vec2 whose y holds the world's z.
 */
#include "platform/scene/roaming.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/register.hpp"
#include "platform/core/world.hpp"
#include "platform/scene/terrain.hpp"

namespace cy {
namespace {

vec2 ground(vec3 p) { return {p.x, p.z}; }
// Sine goes to x and cosine to z, so 0 degrees gives (0, 1), facing +z, and 90 gives (1, 0),
// facing +x.
vec2 heading_direction(float degrees) {
  const float r = glm::radians(degrees);
  return {std::sin(r), std::cos(r)};
}
// The inverse of heading_direction, hence atan2 takes x first.
float heading_of(vec2 direction) { return glm::degrees(std::atan2(direction.x, direction.y)); }

// Turns `from` towards `to` (degrees) by at most `most`.
float turn_towards(float from, float to, float most) {
  const float change = normalize_angle(to - from);
  return normalize_angle(from + std::clamp(change, -most, most));
}

// Obstacles start pushing this many clearances from their centre.
constexpr float kSteerReach = 2.5f;
constexpr float kArrived = 0.3f;  // metres from a goal

}  // namespace

// The order matters: pick_goal measures from home_, and its keep_clear call may fall back on
// heading_.
void Wandering::on_start() {
  home_ = ground(transform().position());
  heading_ = to_euler(transform().rotation()).y;
  goal_ = pick_goal();
}

// Hashes the seed with a running count, so the same seed gives the same series; the unsigned
// arithmetic wraps by design of the type. The top 24 bits are kept because a float holds them
// exactly: the largest result is 16777215 / 16777216, still below 1.
float Wandering::draw() {
  std::uint32_t x = static_cast<std::uint32_t>(seed) * 0x85ebca6bu + draws_++ * 0x9e3779b9u;
  x ^= x >> 16;
  x *= 0x7feb352du;
  x ^= x >> 15;
  x *= 0x846ca68bu;
  x ^= x >> 16;
  return static_cast<float>(x >> 8) / static_cast<float>(1u << 24);
}

vec2 Wandering::pick_goal() {
  vec2 goal = home_;
  for (int attempt = 0; attempt < 8; ++attempt) {
    // Draws of 0.75 and 0.25 in an area of 20 by 20 give an offset of (5, -5) from home.
    goal = home_ + (vec2(draw(), draw()) - 0.5f) * area;
    // keep_clear hands back its argument untouched when no obstacle is too near, so exact equality
    // is a sound test here. After eight misses the last point is used, pushed out below.
    if (keep_clear(goal) == goal) break;  // not inside anything's clearance
  }
  const vec2 at = ground(transform().position());
  // Twice the straight-line walking time plus three seconds: 14 m at 1.4 m/s allows 23 s. This
  // leaves room for detours before the goal is given up.
  goal_time_ = glm::distance(goal, at) / std::max(speed, 0.1f) * 2 + 3;
  return inside_area(keep_clear(goal));
}

// The way to walk from `at`: towards the goal, pushed aside by every obstacle near enough.
vec2 Wandering::steer(vec2 at) const {
  const vec2 to_goal = goal_ - at;
  // Standing exactly on the goal gives no direction, and normalising a zero vector would give NaN.
  vec2 way = glm::length(to_goal) > 0 ? glm::normalize(to_goal) : vec2(0);
  for (const Ref<GameObject>& obstacle : obstacles) {
    if (!obstacle) continue;
    const vec2 away = at - ground(obstacle->transform().position());
    const float d = glm::length(away);
    const float reach = clearance * kSteerReach;
    if (d >= reach || d <= 1e-4f) continue;
    // Sideways round the obstacle as well as away, so it does not stop dead in front of one.
    const vec2 out = away / d;
    // Of the two perpendiculars, takes the one that agrees with the way so far, which already
    // includes the push of earlier obstacles.
    const vec2 side = glm::dot(vec2(-out.y, out.x), way) >= 0 ? vec2(-out.y, out.x) : vec2(out.y, -out.x);
    // The push grows as the obstacle nears. With a clearance of 2 the reach is 5: the weight is 0
    // at 5 m, 0.75 at 2 m and 1 at 1 m.
    way += (out + side) * ((reach - d) / (reach - clearance * 0.5f));
  }
  return way;
}

vec2 Wandering::keep_clear(vec2 at) const {
  for (const Ref<GameObject>& obstacle : obstacles) {
    if (!obstacle) continue;
    const vec2 centre = ground(obstacle->transform().position());
    const vec2 away = at - centre;
    const float d = glm::length(away);
    if (d >= clearance) continue;
    // Moves the point onto the clearance circle; at the very centre there is no outward direction,
    // so the heading serves. Later obstacles test the moved point.
    at = centre + (d > 1e-4f ? away / d : heading_direction(heading_)) * clearance;
  }
  return at;
}

vec2 Wandering::inside_area(vec2 at) const { return glm::clamp(at, home_ - area * 0.5f, home_ + area * 0.5f); }

void Wandering::on_frame() {
  const float dt = world().time().delta;
  if (!(dt > 0)) return;
  if (waiting_ > 0) {
    waiting_ -= dt;
    if (waiting_ <= 0) goal_ = pick_goal();
    return;
  }
  vec3 position = transform().position();
  const vec2 at = ground(position);
  goal_time_ -= dt;
  // Running out of time counts as arriving, so a blocked walker does not push at the same goal
  // forever.
  if (glm::distance(at, goal_) < kArrived || goal_time_ < 0) {
    // The factor runs from 0.5 up to 1.5, so a pause of 2 means between 1 and 3 seconds.
    waiting_ = pause * (0.5f + draw());
    return;
  }
  const vec2 way = steer(at);
  if (glm::length(way) > 1e-4f) heading_ = turn_towards(heading_, heading_of(way), turnRate * dt);
  // Steps along the heading rather than the steered way, so turns are arcs limited by turnRate: at
  // 180 degrees a second, a 0.02 s frame turns by 3.6 degrees at most.
  const vec2 next = inside_area(keep_clear(at + heading_direction(heading_) * speed * dt));
  position = vec3(next.x, ground_height_at(world(), vec3(next.x, position.y, next.y), position.y), next.y);
  transform().set_position(position);
  transform().set_rotation(from_euler({0, heading_, 0}));
}

void Following::on_start() {
  anchor_ = transform().position();
  angle_ = phase;
}

vec3 Following::centre() const { return target ? target->transform().position() : anchor_; }

void Following::on_frame() {
  const float dt = world().time().delta;
  if (!(dt > 0)) return;
  const vec3 centre_at = centre();
  const vec3 at = transform().position();
  vec3 wanted;
  if (circleSpeed != 0) {
    angle_ = normalize_angle(angle_ + circleSpeed * dt);
    const vec2 round = heading_direction(angle_) * distance;
    // Doubling the angle gives two rises and falls a round: highest at 45 degrees, lowest at 135.
    const float rise = bob * std::sin(glm::radians(angle_ * 2));
    wanted = centre_at + vec3(round.x, height + rise, round.y);
  } else {
    // Keeps the side the follower is already on: from 10 m away with a distance of 4 it heads for
    // the point 4 m short of the target, and from nearer than 4 m it backs off.
    vec2 from_target = ground(at) - ground(centre_at);
    // Straight above or below the target there is no side to keep, so it backs away from where it
    // faces.
    if (glm::length(from_target) < 1e-4f) from_target = -heading_direction(to_euler(transform().rotation()).y);
    const vec2 stand = ground(centre_at) + glm::normalize(from_target) * distance;
    wanted = vec3(stand.x, centre_at.y + height, stand.y);
  }
  const vec3 step = wanted - at;
  const float most = speed * dt;
  const float length = glm::length(step);
  // The cap holds for circling too. A step within reach lands exactly on the wanted point, and a
  // zero length never reaches the division.
  const vec3 next = length > most ? at + step / length * most : wanted;
  transform().set_position(next);
  // A circling object faces the way it moved; a walking one faces its target.
  const vec2 facing = circleSpeed != 0 ? ground(next) - ground(at) : ground(centre_at) - ground(next);
  if (glm::length(facing) > 1e-4f) transform().set_rotation(from_euler({0, heading_of(facing), 0}));
}

CY_COMPONENT(Wandering,
             "Wanders from goal to goal inside an area, keeping clear of obstacles (site workers, a forklift).") {
  r.field("area", &Wandering::area);
  r.field("speed", &Wandering::speed);
  r.field("turnRate", &Wandering::turnRate);
  r.field("pause", &Wandering::pause);
  r.field("obstacles", &Wandering::obstacles).optional();
  r.field("clearance", &Wandering::clearance);
  r.field("seed", &Wandering::seed);
  r.validate([](const Wandering& w) -> std::string {
    // Written as negated comparisons so that NaN is refused as well.
    if (!(w.area.x > 0 && w.area.y > 0)) return "area must be above zero on both axes";
    if (!(w.speed > 0)) return "speed must be above zero";
    if (w.clearance < 0 || w.pause < 0) return "clearance and pause must not be negative";
    return {};
  });
}

CY_COMPONENT(Following,
             "Keeps near a target: walks after it (a dog after a worker) or circles it (gulls round a ship).") {
  r.field("target", &Following::target).optional();
  r.field("distance", &Following::distance);
  r.field("height", &Following::height);
  r.field("speed", &Following::speed);
  r.field("circleSpeed", &Following::circleSpeed);
  r.field("phase", &Following::phase);
  r.field("bob", &Following::bob);
  r.validate([](const Following& f) -> std::string {
    if (!(f.speed > 0)) return "speed must be above zero";
    if (f.distance < 0) return "distance must not be negative";
    return {};
  });
}

}  // namespace cy
