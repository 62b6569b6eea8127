#include "machines/crane_guide.hpp"

#include <cmath>

#include "machines/hook.hpp"
#include "machines/hook_rest.hpp"
#include "platform/core/register.hpp"
#include "platform/core/world.hpp"
#include "platform/scene/physics_components.hpp"
#include "platform/scene/render_components.hpp"

namespace cy {
namespace {

constexpr float kBeaconHeight = 45;
constexpr float kBeaconWidth = 0.8f;
constexpr float kResting = 0.5f;  // metres of room below: the hook or its load sits on something

vec3 flat(vec3 v) { return {v.x, 0, v.z}; }

// Loads the hook may take (tagged "PickAble" with their box on) when empty, targets (active
// "Position" markers' triggers) when carrying: the nearest to the hook.
GameObject* nearest_goal(World& world, vec3 hook, bool carrying, const GameObject& hook_object) {
  GameObject* best = nullptr;
  float best_distance = 0;
  for (BoxCollider* box : world.live_components<BoxCollider>()) {
    GameObject& o = box->game_object();
    if (o.is_descendant_of(hook_object)) continue;
    const bool goal = carrying ? box->isTrigger && o.name == "Position" : !box->isTrigger && o.tag == "PickAble";
    if (!goal) continue;
    const float d = glm::length(flat(o.transform().position() - hook));
    if (!best || d < best_distance) best = &o, best_distance = d;
  }
  return best;
}

}  // namespace

GuideStep guide_step(vec3 pivot, vec3 out, bool slews, vec3 hook, vec3 target, bool resting, float near,
                     std::optional<GuideStep::Move> previous) {
  using Move = GuideStep::Move;
  const float metres = glm::length(flat(target - hook));
  if (metres <= (previous == Move::lower ? 2 * near : near)) return {Move::lower, metres};
  if (resting) return {Move::raise, metres};
  float run = glm::dot(flat(target - hook), glm::normalize(flat(out)));
  if (slews) {
    const vec3 from = flat(hook - pivot), to = flat(target - pivot);
    const float radius = glm::length(to);
    const float turn = std::atan2(glm::cross(from, to).y, glm::dot(from, to));  // > 0: to the right
    run = radius - glm::length(from);
    const Move side = turn > 0 ? Move::slew_right : Move::slew_left;
    // While the trolley has a way to go, a hook a little past the line (slewed a moment too long)
    // or a little off it runs the trolley first: only a miss of twice `near` turns it back.
    const bool holds_course = std::abs(run) > near && previous && previous != side;
    if (std::abs(turn) * radius > (holds_course ? 2 * near : near)) return {side, metres};
  }
  return {run > 0 ? Move::out : Move::in, metres};
}

void CraneGuide::on_start() {
  beacon_ = &world().create("GuideBeacon", &game_object());
  beacon_->add_component<MeshFilter>().mesh =
      Mesh{MeshKind::cylinder, vec3(kBeaconWidth, kBeaconHeight, kBeaconWidth), 12, {}};
  auto& renderer = beacon_->add_component<MeshRenderer>();
  renderer.castShadows = false;
  renderer.material.transparent = true;
}

void CraneGuide::on_late_frame() {
  if (!beacon_) return;
  const Hook* carrier = hook->get_component<Hook>();
  const bool carrying = carrier && carrier->isPick;
  const vec3 at = hook->transform().position();
  GameObject* goal = nearest_goal(world(), at, carrying, *hook);
  beacon_->set_active(goal != nullptr);
  if (!goal) {
    label->text.clear();
    return;
  }
  const vec3 target = goal->transform().position();
  beacon_->transform().set_position(target + vec3(0, kBeaconHeight / 2, 0));
  beacon_->get_component<MeshRenderer>()->material.color = carrying ? targetBeacon : loadBeacon;
  const bool resting = clearance_shown(world(), *hook).room < kResting;
  const Transform& p = pivot->transform();
  if (goal != goal_) move_.reset();  // a new load or target: no course to hold yet
  goal_ = goal;
  const GuideStep step = guide_step(p.position(), p.forward(), slews, at, target, resting, near, move_);
  move_ = step.move;
  using Move = GuideStep::Move;
  const std::string* says[] = {&raise, &slewLeft, &slewRight, &out, &in, &lower};
  const std::string where = carrying ? "To the target" : "To the load";
  const std::string distance = std::to_string(static_cast<int>(std::lround(step.metres))) + " m";
  label->text = where + ", " + distance + ":  " + *says[static_cast<int>(step.move)];
  if (step.move == Move::lower) label->text += carrying ? " onto the target" : " onto the load";
}

CY_COMPONENT(CraneGuide,
             "Names the next crane move and its key towards the nearest load or target, with a beacon over it.") {
  r.convention("goes to loads tagged \"PickAble\" and to active \"Position\" markers");
  r.field("hook", &CraneGuide::hook);
  r.field("pivot", &CraneGuide::pivot);
  r.field("slews", &CraneGuide::slews);
  r.field("label", &CraneGuide::label);
  r.field("near", &CraneGuide::near);
  r.field("raise", &CraneGuide::raise);
  r.field("slewLeft", &CraneGuide::slewLeft);
  r.field("slewRight", &CraneGuide::slewRight);
  r.field("out", &CraneGuide::out);
  r.field("in", &CraneGuide::in);
  r.field("lower", &CraneGuide::lower);
  r.field("loadBeacon", &CraneGuide::loadBeacon);
  r.field("targetBeacon", &CraneGuide::targetBeacon);
}

}  // namespace cy
