#include "machines/drop_line.hpp"

#include <algorithm>
#include <cmath>

#include "machines/hook.hpp"
#include "machines/hook_rest.hpp"
#include "platform/core/register.hpp"
#include "platform/core/world.hpp"
#include "platform/scene/physics_components.hpp"
#include "platform/scene/render_components.hpp"

namespace cy {
namespace {

constexpr float kLineWidth = 0.06f;
constexpr float kRingThickness = 0.03f;
constexpr float kRingLift = 0.04f;  // above the surface, so it is not hidden in it
constexpr float kRingOverLoad = 1.4f;
constexpr float kBelowTarget = 1.0f;

GameObject& marker_part(World& world, GameObject& parent, const char* name, vec3 size) {
  GameObject& o = world.create(name, &parent);
  o.add_component<MeshFilter>().mesh = Mesh{MeshKind::cylinder, size, 16, {}};
  auto& renderer = o.add_component<MeshRenderer>();
  renderer.castShadows = false;
  renderer.material.transparent = true;
  renderer.material.onTop = true;  // seen through the crane's beams and the load above it
  return o;
}

void paint(GameObject& o, vec4 color) { o.get_component<MeshRenderer>()->material.color = color; }

// The widest side of the carried load's box, or 0 with nothing on the hook.
float load_footprint(GameObject& hook) {
  auto* carrier = hook.get_component<Hook>();
  if (!carrier || !carrier->isPick || !carrier->placingObject) return 0;
  const GameObject& load = *carrier->placingObject;
  const auto* box = load.get_component<BoxCollider>();
  if (!box) return 0;
  const vec3 size = box->size * load.transform().lossy_scale();
  return std::max(size.x, size.z);
}

}  // namespace

GameObject* target_under(World& world, vec3 point) {
  for (BoxCollider* box : world.live_components<BoxCollider>()) {
    if (!box->isTrigger || box->game_object().name != "Position") continue;
    const vec3 local = box->transform().inverse_transform_point(point) - box->center;
    const vec3 half = box->size * 0.5f;
    // The landing may lie a little below the trigger: markers stand on the ground they mark.
    const bool within_height = local.y >= -half.y - kBelowTarget && local.y <= half.y;
    if (std::abs(local.x) <= half.x && std::abs(local.z) <= half.z && within_height) return &box->game_object();
  }
  return nullptr;
}

void DropLine::on_start() {
  line_ = &marker_part(world(), game_object(), "DropLine", vec3(kLineWidth, 1, kLineWidth));
  ring_ = &marker_part(world(), game_object(), "LandingRing", vec3(ringDiameter, kRingThickness, ringDiameter));
}

void DropLine::on_late_frame() {
  if (!hook || !line_ || !ring_) return;
  const Clearance below = clearance_shown(world(), *hook);
  GameObject* target = target_under(world(), below.landing);
  over_target_ = target != nullptr;
  const vec4 c = over_target_ ? onTargetColor : below.water ? overWaterColor : color;
  // Painted after the target's own blink of this frame; the blink puts its colours back once the
  // load has moved on.
  const Hook* carrier = hook->get_component<Hook>();
  if (target && carrier && carrier->isPick)
    if (auto* renderer = target->get_component<MeshRenderer>()) renderer->material.color = litTargetColor;
  const float length = std::max(below.bottom.y - below.landing.y, 0.0f);
  Transform& line = line_->transform();
  line.set_position((below.bottom + below.landing) * 0.5f);
  line.set_rotation(quat(1, 0, 0, 0));
  line.set_local_scale(vec3(1, std::max(length, 1e-3f), 1));
  // A carried load's ring shows round it when seen from above.
  const float across = std::max(ringDiameter, kRingOverLoad * load_footprint(*hook)) / ringDiameter;
  Transform& ring = ring_->transform();
  ring.set_position(below.landing + vec3(0, kRingLift, 0));
  ring.set_rotation(quat(1, 0, 0, 0));
  ring.set_local_scale(vec3(across, 1, across));
  paint(*line_, c);
  paint(*ring_, c);
}

CY_COMPONENT(DropLine,
             "A line from the hook's load down to where it would land, with a ring that turns green over a target.") {
  r.field("hook", &DropLine::hook);
  r.field("color", &DropLine::color);
  r.field("onTargetColor", &DropLine::onTargetColor);
  r.field("overWaterColor", &DropLine::overWaterColor);
  r.field("litTargetColor", &DropLine::litTargetColor);
  r.field("ringDiameter", &DropLine::ringDiameter);
}

}  // namespace cy
