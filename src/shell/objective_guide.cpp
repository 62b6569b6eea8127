/*
 * Guides the driver to the closest destination. Each late frame finds the vehicle through the main
 * camera's FollowCamera, picks the nearest tagged object, and then places the beacon, writes the
 * label and slides the pointer. If the vehicle or the target is absent, both pointer and beacon
 * are hidden.
 */
#include "shell/objective_guide.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/register.hpp"
#include "platform/core/world.hpp"
#include "platform/scene/main_camera.hpp"
#include "platform/scene/render_components.hpp"

namespace cy {
namespace {

constexpr float kBeaconHeight = 60;
constexpr float kBeaconWidth = 1.2f;
constexpr float kAheadDegrees = 20;  // within this of straight ahead the pointer points up

bool behind(float bearing) { return std::abs(bearing) >= 180 - kAheadDegrees; }

GameObject* followed_vehicle(World& world) {
  const Camera* camera = main_camera::find(world);
  const auto* follow = camera ? camera->game_object().get_component<FollowCamera>() : nullptr;
  return follow && follow->anchor ? follow->anchor.get() : nullptr;
}

GameObject* nearest_destination(World& world, vec3 from) {
  GameObject* best = nullptr;
  float best_distance = 0;
  // On equal distances the first object found stays; with no tagged object the result is null.
  for (GameObject* o : world.find_all_with_tag("Destination")) {
    const float d = glm::distance(o->transform().position(), from);
    if (!best || d < best_distance) best = o, best_distance = d;
  }
  return best;
}

}  // namespace

std::string ObjectiveGuide::pointer_text(float bearing, float metres) {
  // For 42.4 metres the text is "^ 42 m ^" at bearing 10, "42 m >" at 90, "< 42 m" at -90 and "v
  // 42 m v" at 170. Exactly 20 still counts as ahead and exactly 160 as behind.
  const std::string distance = std::to_string(static_cast<int>(std::lround(metres))) + " m";
  if (std::abs(bearing) <= kAheadDegrees) return "^ " + distance + " ^";
  if (behind(bearing)) return "v " + distance + " v";
  return bearing > 0 ? distance + " >" : "< " + distance;
}

void ObjectiveGuide::on_start() {
  beacon_ = &world().create("ObjectiveBeacon");
  beacon_->add_component<MeshFilter>().mesh =
      Mesh{MeshKind::cylinder, vec3(kBeaconWidth, kBeaconHeight, kBeaconWidth), 12, {}};
  auto& renderer = beacon_->add_component<MeshRenderer>();
  renderer.castShadows = false;
  renderer.material.color = beaconColor;
  renderer.material.transparent = true;
  beacon_->set_active(false);
}

void ObjectiveGuide::on_late_frame() {
  if (!pointer || !label || !beacon_) return;
  GameObject* vehicle = followed_vehicle(world());
  GameObject* target = vehicle ? nearest_destination(world(), vehicle->transform().position()) : nullptr;
  pointer->set_active(target != nullptr);
  beacon_->set_active(target != nullptr);
  if (!target) return;
  const vec3 at = target->transform().position();
  // Raised by half its height, 30, so that the column stands on the marker instead of being
  // centred on it.
  beacon_->transform().set_position(at + vec3(0, kBeaconHeight / 2, 0));
  // Not null here: a target implies a vehicle, and the vehicle was found through this camera.
  const Camera* camera = main_camera::find(world());
  const Transform& view = camera->transform();
  vec3 towards = at - view.position();
  towards.y = 0;
  vec3 forward = view.forward();
  forward.y = 0;
  // Neither vector is normalised, since their lengths scale both arguments of atan2 equally and
  // leave the angle unchanged.
  const float bearing =
      glm::degrees(std::atan2(glm::dot(glm::cross(forward, towards), kUp), glm::dot(forward, towards)));
  // The distance is measured from the vehicle, while the bearing is taken from the camera's view.
  vec3 offset = at - vehicle->transform().position();
  offset.y = 0;
  label->text = pointer_text(bearing, glm::length(offset));
  // With edgeReach at 420 a bearing of 45 gives 210 and anything from 90 up to the behind range
  // stays at 420; behind the view the pointer returns to the middle.
  if (auto* rect = pointer->get_component<UiRect>())
    rect->anchoredPosition.x = behind(bearing) ? 0.0f : std::clamp(bearing / 90.0f, -1.0f, 1.0f) * edgeReach;
}

CY_COMPONENT(ObjectiveGuide,
             "Points the driver towards the nearest destination marker, with its distance and a beacon over it.") {
  r.field("pointer", &ObjectiveGuide::pointer);
  r.field("label", &ObjectiveGuide::label);
  r.field("edgeReach", &ObjectiveGuide::edgeReach);
  r.field("beaconColor", &ObjectiveGuide::beaconColor);
}

}  // namespace cy
