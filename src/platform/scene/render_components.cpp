/*
 * Places the two camera rigs late in each frame and registers the visual components with the
 * fields and checks that scene files use. Both rigs turn a smoothing rate and the frame time into
 * a blend factor, mix the camera's present position with the wanted one and aim through look_from,
 * so the camera's own transform carries the motion from frame to frame. A rig not yet placed uses
 * a blend of 1 and jumps to its place. FollowCamera derives its direction from the anchor's
 * heading, FreeLookCamera from angles the player changes, shortened where a wall is in the way.
 */
#include "platform/scene/render_components.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/log.hpp"
#include "platform/core/object_path.hpp"
#include "platform/core/register.hpp"
#include "platform/core/world.hpp"
#include "platform/scene/physics_query.hpp"
#include "platform/scene/render_records.hpp"

namespace cy {

namespace {

// The smoothing factor for one frame of `delta` seconds: frame-rate independent easing.
float follow_blend(float smoothing, float delta) { return 1.0f - std::exp(-std::max(smoothing, 0.0f) * delta); }

// The anchor's heading on the ground, so that a tilting vehicle does not tip the view.
vec3 ground_heading(const Transform& t) {
  // A forward of (0, 0.6, 0.8) flattens to (0, 0, 1). Pointing almost straight up or down leaves
  // no usable length, so a fixed heading stands in.
  vec3 f = t.forward();
  f.y = 0;
  const float len = glm::length(f);
  return len > 1e-4f ? f / len : kForward;
}

// When position and target nearly coincide there is no direction to normalise, and the camera
// keeps its rotation.
void look_from(Transform& camera, vec3 position, vec3 target) {
  camera.set_position(position);
  const vec3 towards = target - position;
  if (glm::length(towards) > 1e-5f) camera.set_rotation(look_rotation(glm::normalize(towards)));
}

// The distance to the first collider along the ray within `reach` that is not part of `target`.
std::optional<float> first_wall(World& world, const GameObject& target, vec3 from, vec3 direction, float reach) {
  constexpr int kMaxSkips = 8;  // the target's own colliders passed through before giving up
  constexpr float kStepPast = 0.01f;
  float travelled = 0;
  // Each pass casts from where the last one ended. An own collider at 2 m moves the start to 2.01
  // m; a wall 5 m beyond that is reported at 7.01 m from the original start.
  for (int i = 0; i < kMaxSkips && travelled < reach; ++i) {
    const auto hit = ray_cast(world, from + direction * travelled, direction);
    if (!hit || travelled + hit->distance > reach) return std::nullopt;
    travelled += hit->distance;
    if (hit->object != &target && !hit->object->is_descendant_of(target)) return travelled;
    // Without this step the next ray would start on the surface just hit.
    travelled += kStepPast;
  }
  // Running out of passes counts as a clear view.
  return std::nullopt;
}

// Returns an empty text for a valid mesh. A model node skips the size and segment checks, a mesh
// file only the size check; for a plane even the unused y must be above zero.
std::string check_mesh(const Mesh& m) {
  if (m.kind == MeshKind::file && m.file.empty()) return "mesh: kind \"file\" needs a file";
  if (m.kind == MeshKind::model) return m.model.file.empty() ? "mesh: kind \"model\" needs a model" : "";
  if (m.kind != MeshKind::file && (m.size.x <= 0 || m.size.y <= 0 || m.size.z <= 0))
    return "mesh: every size must be above zero";
  if (m.segments < 0) return "mesh: segments cannot be negative";
  return {};
}

}  // namespace

// An unknown property is logged and changes neither offset.
void MeshRenderer::set_texture_offset(const std::string& property, vec2 offset) {
  if (property == "_NormalMap") {
    material.normalOffset = offset;
    return;
  }
  if (property != "_MainTex") {
    log::error("MeshRenderer on " + game_object().path() + ": the material has no property \"" + property + "\"");
    return;
  }
  material.textureOffset = offset;
}

void FollowCamera::on_start() { place(1.0f); }

// Only the anchor changes, so a camera already placed glides to the new one over the next frames.
void FollowCamera::Follow(const std::string& path) {
  const PathLookup found = find_active(world(), path);
  if (found) anchor = found.object;
  else log::error("FollowCamera on " + game_object().path() + ": cannot follow " + path + ": " + found.problem);
}

void FollowCamera::on_late_frame() { place(follow_blend(smoothing, world().time().delta)); }

void FollowCamera::place(float blend) {
  if (!anchor) return;
  const Transform& a = anchor->transform();
  const vec3 at = a.position();
  const vec3 heading = ground_heading(a);
  // A heading along +z gives 0 degrees, along +x 90.
  const float anchor_yaw = glm::degrees(std::atan2(heading.x, heading.z));
  if (!placed_ || blend >= 1.0f) {
    yaw_ = anchor_yaw;
  } else {
    constexpr float kReversingSpeed = 0.5f;  // m/s backwards
    constexpr float kReversingShare = 0.25f;
    const float delta = world().time().delta;
    // Movement since the last frame is measured along the heading: with a delta of 0.02 s, more
    // than 0.01 m backwards counts as reversing. A turnSmoothing of 3 then acts as 0.75.
    const bool reversing = glm::dot(at - last_anchor_, heading) < -kReversingSpeed * delta;
    const float turn = follow_blend(turnSmoothing * (reversing ? kReversingShare : 1.0f), delta);
    // The difference is wrapped before it is scaled: from 170 to -170 degrees is -340 raw, but the
    // same turn as 20.
    yaw_ = normalize_angle(yaw_ + normalize_angle(anchor_yaw - yaw_) * turn);
  }
  last_anchor_ = at;
  placed_ = true;
  // Turns the yaw back into a unit vector. At yaw 0, with distance 12 and height 6, the camera
  // wants to be at (0, 6, -12) from the anchor.
  const vec3 along(std::sin(glm::radians(yaw_)), 0, std::cos(glm::radians(yaw_)));
  const vec3 wanted = at - along * distance + kUp * height;
  Transform& self = transform();
  // Only the position is eased; the aim is at the anchor's present position.
  look_from(self, glm::mix(self.position(), wanted, blend), a.position());
}

void FreeLookCamera::orbit(vec2 drag_pixels) {
  // A turnSpeed of 1.5 gives 0.3 degrees a pixel, so a drag of 100 pixels turns 30 degrees.
  const float degrees_per_pixel = turnSpeed / 5.0f;
  lookAngle = normalize_angle(lookAngle + drag_pixels.x * degrees_per_pixel);
  pitch = std::clamp(pitch + drag_pixels.y * degrees_per_pixel, -5.0f, 85.0f);
}

void FreeLookCamera::zoom(float factor) {
  // A factor of zero or less is ignored. The inner max keeps the bounds in order, as std::clamp is
  // undefined when the upper one is smaller.
  if (factor > 0)
    distance = std::clamp(distance * factor, closestDistance, std::max(closestDistance, farthestDistance));
}

void FreeLookCamera::read_orbit_input() {
  const OrbitGesture::Change c = gesture_.read();
  zoom(c.wheel_zoom);
  zoom(c.pinch_zoom);
  if (c.dragging) orbit(c.drag);
}

void FreeLookCamera::on_enable() {
  placed_ = false;
  if (!startFrom) return;
  const Transform& from = startFrom->transform();
  transform().set_position(from.position());
  transform().set_rotation(from.rotation());
  // Aiming along the old view, not at the target, keeps the starting direction, and the aim then
  // eases over to the target.
  aim_ = from.position() + from.forward() * distance;
  placed_ = true;
}

// A new target or orbit glides from where the camera is, so neither a hand-over nor a drag jumps.
void FreeLookCamera::on_late_frame() {
  // Read before the target test, so orbit and zoom also change while there is no target.
  read_orbit_input();
  if (!target) return;
  const vec3 centre = target->transform().position();
  const float blend = placed_ ? follow_blend(smoothing, world().time().delta) : 1.0f;
  placed_ = true;
  aim_ = glm::mix(aim_, centre, blend);
  // Points from the target to the camera; with both angles zero it is straight back.
  const vec3 back = from_euler({pitch, lookAngle, 0}) * -kForward;
  float reach = std::max(distance, closestDistance);
  // Stop just short of the first wall between target and camera, but never nearer than allowed.
  constexpr float kWallMargin = 0.3f;
  // A wall at 10 m puts the camera at 9.7 m. One at 4.1 m would give 3.8 m, which a
  // closestDistance of 4 raises to 4, even if that is beyond the wall.
  if (auto wall = first_wall(world(), *target, centre, back, reach))
    reach = std::max(closestDistance, *wall - kWallMargin);
  look_from(transform(), glm::mix(transform().position(), centre + back * reach, blend), aim_);
}

CY_COMPONENT(MeshFilter, "The mesh an object shows: a built-in shape or a mesh file.") {
  r.field("mesh", &MeshFilter::mesh);
  r.validate([](const MeshFilter& f) { return check_mesh(f.mesh); });
}

CY_COMPONENT(MeshRenderer, "Draws its object's mesh with a material.") {
  r.field("material", &MeshRenderer::material);
  r.field("castShadows", &MeshRenderer::castShadows);
}

CY_COMPONENT(Camera, "The scene's view: field of view, clip distances and depth among several cameras.") {
  r.field("fieldOfView", &Camera::fieldOfView);
  r.field("nearClip", &Camera::nearClip);
  r.field("farClip", &Camera::farClip);
  r.field("depth", &Camera::depth);
  // The conditions are written as negated successes so that NaN, which fails every comparison, is
  // refused too.
  r.validate([](const Camera& c) -> std::string {
    if (!(c.fieldOfView > 0 && c.fieldOfView < 180)) return "fieldOfView must lie between 0 and 180 degrees";
    if (!(c.nearClip > 0 && c.farClip > c.nearClip)) return "nearClip must be above zero and farClip beyond it";
    return {};
  });
}

CY_COMPONENT(FollowCamera, "A chase camera that follows an anchor at a set distance and height.") {
  r.field("anchor", &FollowCamera::anchor).optional();
  r.field("distance", &FollowCamera::distance);
  r.field("height", &FollowCamera::height);
  r.field("smoothing", &FollowCamera::smoothing);
  r.field("turnSmoothing", &FollowCamera::turnSmoothing);
  r.op("Follow", &FollowCamera::Follow);
}

CY_COMPONENT(FreeLookCamera, "An orbit camera around a target: drag to turn, wheel to zoom, kept out of walls.") {
  r.field("target", &FreeLookCamera::target).optional();
  r.field("lookAngle", &FreeLookCamera::lookAngle);
  r.field("pitch", &FreeLookCamera::pitch);
  r.field("distance", &FreeLookCamera::distance);
  r.field("closestDistance", &FreeLookCamera::closestDistance);
  r.field("farthestDistance", &FreeLookCamera::farthestDistance);
  r.field("turnSpeed", &FreeLookCamera::turnSpeed);
  r.field("smoothing", &FreeLookCamera::smoothing);
  r.field("startFrom", &FreeLookCamera::startFrom).optional();
}

}  // namespace cy
