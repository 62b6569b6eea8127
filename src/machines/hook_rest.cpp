#include "machines/hook_rest.hpp"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "machines/hook.hpp"
#include "platform/core/trace.hpp"
#include "platform/scene/audio_player.hpp"
#include "platform/scene/effects.hpp"
#include "platform/scene/physics_components.hpp"
#include "platform/scene/physics_query.hpp"

namespace cy {
namespace {

constexpr float kNothingBelow = 1.0e4f;
// Rays run a little inside the box's edges, so a load beside a wall does not rest on it.
constexpr float kInset = 0.9f;
// Risen this far off what it rested on, the next contact thuds again.
constexpr float kLiftOff = 0.05f;
constexpr int kMaxPassThrough = 4;
constexpr int kMaxTriggersPassed = 8;  // markers and watch volumes above the water
// Where a hook with nothing below it would be shown landing.
constexpr float kLowestLanding = -50.0f;
// The column watched for changes reaches this far past the hook's and the load's boxes.
constexpr float kColumnMargin = 0.01f;

Clearance nearer(Clearance a, Clearance b) { return b.room < a.room ? b : a; }

// Straight down from `from` to the first solid collider that is not the hook or what hangs on it.
Clearance first_solid_below(World& world, vec3 from, const GameObject& hook) {
  float travelled = 0;
  for (int i = 0; i < kMaxPassThrough; ++i) {
    auto hit = ray_cast(world, from, vec3(0, -1, 0));
    if (!hit) break;
    if (hit->object != &hook && !hit->object->is_descendant_of(hook)) return {travelled + hit->distance, hit->object};
    travelled += hit->distance + 1e-3f;
    from = hit->point - vec3(0, 1e-3f, 0);
  }
  return {kNothingBelow, nullptr};
}

// Room under a box's bottom face, sampled at its centre and four corners. Each ray starts at the
// box's top, so a surface reaching into the box reads as negative room.
Clearance room_below_box(World& world, const GameObject& object, const BoxCollider& box, const GameObject& hook) {
  const Transform& t = object.transform();
  const vec3 half = box.size * 0.5f;
  Clearance best{kNothingBelow, nullptr};
  const vec3 bottom_centre = t.transform_point(box.center - vec3(0, half.y, 0));
  for (vec2 corner : {vec2(0, 0), vec2(1, 1), vec2(1, -1), vec2(-1, 1), vec2(-1, -1)}) {
    const vec3 across(corner.x * half.x * kInset, 0, corner.y * half.z * kInset);
    const vec3 top = t.transform_point(box.center + across + vec3(0, half.y, 0));
    const vec3 bottom = t.transform_point(box.center + across - vec3(0, half.y, 0));
    Clearance c = first_solid_below(world, top, hook);
    c.room -= top.y - bottom.y;
    best = nearer(best, c);
  }
  best.bottom = bottom_centre;
  best.landing = bottom_centre - vec3(0, std::min(best.room, bottom_centre.y - kLowestLanding), 0);
  return best;
}

// The surface of water straight below `from` and above `down_to`: the top of the first collider
// named "Water" (the sea's or a harbour edge's trigger) that the ray meets.
std::optional<float> water_above(World& world, vec3 from, float down_to) {
  for (int i = 0; i < kMaxTriggersPassed; ++i) {
    auto hit = ray_cast(world, from, vec3(0, -1, 0), true);
    if (!hit || hit->point.y < down_to) return std::nullopt;
    if (hit->object->name == "Water") return hit->point.y;
    from = hit->point - vec3(0, 1e-3f, 0);
  }
  return std::nullopt;
}

void thud(World& world, GameObject& hook, const Clearance& on) {
  trace::event("rest", {{"hook", hook.path()}, {"on", on.below ? on.below->name : ""}});
  effects::burst(world, effects::Kind::dust, on.landing, 0.6f);  // the touch-down kicks up a little dust
  if (auto* player = hook.get_component<AudioPlayer>()) player->play();
}

// Everything the clearance reads besides the colliders below: the hook's and the load's poses and
// boxes, and the parents (what counts as the hook's own is its descendants).
struct ClearanceInputs {
  mat4 hook_pose{1}, load_pose{1};
  vec3 hook_box_center{0}, hook_box_size{0}, load_box_center{0}, load_box_size{0};
  bool hook_box = false, load_box = false;
  ObjectId load{};
  std::uint64_t reparents = 0;
  bool operator==(const ClearanceInputs&) const = default;
};

// The column the rays run down: round the hook's box (or through its point) and the load's box,
// to any depth.
void widen(vec3& low, vec3& high, const Transform& t, const BoxCollider& box) {
  for (int corner = 0; corner < 8; ++corner) {
    const vec3 sign(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
    const vec3 p = t.transform_point(box.center + sign * box.size * 0.5f);
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
}

Clearance cast_clearance(World& world, GameObject& hook, GameObject* load) {
  Clearance best{kNothingBelow, nullptr};
  if (auto* box = hook.get_component<BoxCollider>()) {
    best = room_below_box(world, hook, *box, hook);
    best.room += kHookGrabDepth;
  } else {
    const vec3 at = hook.transform().position();
    best = first_solid_below(world, at, hook);
    best.bottom = at;
    best.landing = at - vec3(0, std::min(best.room, at.y - kLowestLanding), 0);
  }
  if (load) {
    if (auto* box = load->get_component<BoxCollider>()) {
      const Clearance under_load = room_below_box(world, *load, *box, hook);
      if (under_load.room < best.room) best = under_load;
      best.bottom = under_load.bottom;  // the load hangs lowest
      best.landing = under_load.landing;
    }
  }
  if (const auto surface = water_above(world, best.bottom, best.landing.y)) {
    best.landing.y = *surface;
    best.water = true;
  }
  return best;
}

}  // namespace

// Asked every step: the rays are cast again only when the hook, its load or what lies below them
// changed, otherwise they would find the same (the names of the objects below, read for the
// water, are taken to stay as they are).
Clearance clearance_below(World& world, GameObject& hook) {
  struct Known {
    std::uint64_t world = 0;
    ObjectId hook{};
    ClearanceInputs inputs;
    physics::RegionPrint below;
    Clearance clearance{};
  };
  static std::vector<Known> known;
  std::erase_if(known, [](const Known& k) { return !World::alive(k.world); });

  const auto* carrier = hook.get_component<Hook>();
  GameObject* load = carrier && carrier->isPick ? carrier->placingObject.get() : nullptr;
  ClearanceInputs inputs;
  inputs.hook_pose = hook.transform().world_matrix();
  inputs.reparents = Transform::reparent_clock();
  vec3 low = hook.transform().position(), high = low;
  if (const auto* box = hook.get_component<BoxCollider>()) {
    inputs.hook_box = true;
    inputs.hook_box_center = box->center;
    inputs.hook_box_size = box->size;
    widen(low, high, hook.transform(), *box);
  }
  if (load) {
    inputs.load = load->id();
    inputs.load_pose = load->transform().world_matrix();
    if (const auto* box = load->get_component<BoxCollider>()) {
      inputs.load_box = true;
      inputs.load_box_center = box->center;
      inputs.load_box_size = box->size;
      widen(low, high, load->transform(), *box);
    }
  }
  low -= vec3(kColumnMargin);
  high += vec3(kColumnMargin);
  low.y = std::numeric_limits<float>::lowest();
  physics::RegionPrint below = region_print(world, low, high);

  auto entry = std::find_if(known.begin(), known.end(),
                            [&](const Known& k) { return k.world == world.serial() && k.hook == hook.id(); });
  if (entry == known.end()) entry = known.insert(known.end(), Known{world.serial(), hook.id()});
  else if (entry->inputs == inputs && entry->below == below) return entry->clearance;
  entry->inputs = inputs;
  entry->below = std::move(below);
  return entry->clearance = cast_clearance(world, hook, load);
}

Clearance clearance_shown(World& world, GameObject& hook) {
  struct Known {
    std::uint64_t world = 0, frame = 0;
    const GameObject* hook = nullptr;
    vec3 hook_at{0}, load_at{0};
    quat hook_turn{1, 0, 0, 0}, load_turn{1, 0, 0, 0};
    Clearance clearance{};
    bool same_place(const Known& o) const {
      return hook_at == o.hook_at && load_at == o.load_at && hook_turn == o.hook_turn && load_turn == o.load_turn;
    }
  };
  static std::vector<Known> known;  // one per hook asked about this frame
  const auto* carrier = hook.get_component<Hook>();
  const GameObject* load = carrier && carrier->isPick ? carrier->placingObject.get() : nullptr;
  Known now{world.serial(), world.time().frame, &hook, hook.transform().position()};
  now.hook_turn = hook.transform().rotation();
  if (load) {
    now.load_at = load->transform().position();
    now.load_turn = load->transform().rotation();
  }
  std::erase_if(known, [&](const Known& k) { return k.world != now.world || k.frame != now.frame; });
  for (Known& k : known)
    if (k.hook == now.hook) {
      if (k.same_place(now)) return k.clearance;
      k = now;
      return k.clearance = clearance_below(world, hook);
    }
  return known.emplace_back(now).clearance = clearance_below(world, hook);
}

void HookRest::settle(World& world, GameObject& rope, float& value, const RopeRange& range, GameObject& hook,
                      const Transform& hang) {
  const Clearance below = clearance_below(world, hook);
  const float floor = hook.transform().position().y - below.room;
  const float hang_y = hang.position().y;
  if (hang_y >= floor) {
    if (below.room > kLiftOff) resting_ = false;
    return;
  }
  // The hang point's height is affine in the rope's length: measure its slope once per rest.
  Transform& t = rope.transform();
  const vec3 scale = t.local_scale();
  const float span = range.longest - range.shortest;
  t.set_local_scale(vec3(scale.x, scale.y + span, scale.z));
  const float per_unit = (hang.position().y - hang_y) / span;
  t.set_local_scale(scale);
  if (per_unit >= 0) return;  // this rope does not lower its hook
  value = std::max(range.shortest, value + (floor - hang_y) / per_unit);
  t.set_local_scale(vec3(scale.x, value, scale.z));
  if (!resting_) thud(world, hook, below);
  resting_ = true;
}

}  // namespace cy
