/*
 * Each physics step puts the hook on its follow point, then slews, luffs, telescopes and winds the
 * rope from the command fields, and lastly lets HookRest shorten the rope if the hook would sink
 * into something. The hook therefore trails the crane's moves by one step. Apart from the step,
 * PlaceNext opens placement targets as loads are set down.
 */
#include "machines/mobile_tower_crane.hpp"

#include "machines/crane_motion.hpp"
#include "platform/core/register.hpp"
#include "platform/core/world.hpp"
#include "platform/scene/physics_components.hpp"
#include "shell/level_actions.hpp"
#include "shell/level_rules.hpp"

namespace cy {
namespace {
// Lengths are local Y scales of the rope, not metres. The rope starts at the shortest, and settle
// divides by the span (about 0.0109), so the two ends must differ.
constexpr RopeRange kRope{MobileTowerCrane::kShortestRope, 0.01652665f, 0.0001f};
}  // namespace

void MobileTowerCrane::on_start() {
  operatingControls->set_active(!rules::mobile_crane_panel_waits_for_hand_over(current_level()));
}

void MobileTowerCrane::on_step() {
  // The commands keep their values during a stop and act again once it is lifted.
  if (stop) return;
  Transform& h = hook->transform();
  h.set_position(followPoint->transform().position());
  h.set_rotation(followPoint->transform().rotation());
  // Keep the rope hanging straight down: only its turn about the vertical survives. A rotation
  // with no such turn (y of 0) would be all zeros, so the rope keeps its rotation then.
  Transform& r = rope->transform();
  const float q = r.rotation().y;
  // With w set to 0 too, normalizing leaves y at 1 or -1: a y of 0.3 gives (w 0, x 0, y 1, z 0), a
  // half turn about the vertical.
  if (q != 0.0f) r.set_rotation(glm::normalize(quat(0.0f, 0.0f, q, 0.0f)));
  turn_within(body->transform(), 1, StateBody, minBody, maxBody, kSlewPerStep, angle);
  turn_within(lBow->transform(), 2, StateLBow, minLBow, maxLBow, kLuffPerStep, angle);
  run_telescope();
  pay_rope(*rope, yAxis, DownUpStat, kRope);
  // Comes last because the moves above shift the hang point. It may shorten yAxis again, so
  // rope_value() gives the corrected length.
  rest.settle(world(), *rope, yAxis, kRope, *hook, followPoint->transform());
}

// Both sections move together at one unit per second, but only the first one's local X is checked:
// -1 extends towards kTelescopeOut, 1 retracts towards kTelescopeIn. The check precedes the move,
// so the last step can overrun the limit by up to one step's travel.
void MobileTowerCrane::run_telescope() {
  const float x = extendPart1->transform().local_position().x;
  const float distance = world().time().delta;
  if (StateExtexShrink == -1 && x > kTelescopeOut) {
    extendPart2->transform().translate(vec3(0, 0, distance));
    extendPart1->transform().translate(vec3(0, 0, distance));
  } else if (StateExtexShrink == 1 && x < kTelescopeIn) {
    extendPart1->transform().translate(vec3(0, 0, -distance));
    extendPart2->transform().translate(vec3(0, 0, -distance));
  }
}

void MobileTowerCrane::PlaceNext() {
  // Counting up first means entry 0 is not opened here: with three positions, the first two calls
  // open entries 1 and 2 and the third opens nothing.
  ++count;
  if (count >= static_cast<int32_t>(positions.size())) return;
  positions[count]->set_active(true);
  if (auto* box = objects[count]->get_component<BoxCollider>()) box->set_enabled(true);
}

void MobileTowerCrane::on_trigger_enter(const Contact& contact) {
  if (contact.other->name != "Destroyer") return;
  actions::lose_level(world(), "The crane went over the edge");
}

CY_COMPONENT(MobileTowerCrane,
             "The truck-mounted mobile crane: slews the body, luffs and telescopes the boom, winds the rope.") {
  r.convention("touching an object named \"Destroyer\" loses the level");
  r.field("body", &MobileTowerCrane::body);
  r.field("lBow", &MobileTowerCrane::lBow);
  r.field("minBody", &MobileTowerCrane::minBody);
  r.field("maxBody", &MobileTowerCrane::maxBody);
  r.field("minLBow", &MobileTowerCrane::minLBow);
  r.field("maxLBow", &MobileTowerCrane::maxLBow);
  r.field("StateBody", &MobileTowerCrane::StateBody);
  r.field("StateLBow", &MobileTowerCrane::StateLBow);
  r.field("StateExtexShrink", &MobileTowerCrane::StateExtexShrink);
  r.field("DownUpStat", &MobileTowerCrane::DownUpStat);
  r.field("operatingControls", &MobileTowerCrane::operatingControls);
  r.field("extendPart1", &MobileTowerCrane::extendPart1);
  r.field("extendPart2", &MobileTowerCrane::extendPart2);
  r.field("rope", &MobileTowerCrane::rope);
  r.field("hook", &MobileTowerCrane::hook);
  r.field("followPoint", &MobileTowerCrane::followPoint);
  r.field("positions", &MobileTowerCrane::positions);
  r.field("objects", &MobileTowerCrane::objects);
  r.field("stop", &MobileTowerCrane::stop);
  r.op("PlaceNext", &MobileTowerCrane::PlaceNext);
  r.validate([](const MobileTowerCrane& c) -> std::string {
    // PlaceNext checks count against positions alone, then indexes objects with it: three
    // positions with two objects would read past the end at count 2.
    if (c.objects.size() < c.positions.size()) return "objects must have at least as many entries as positions";
    for (size_t i = 0; i < c.objects.size(); ++i)
      if (!c.objects[i]->get_component<BoxCollider>())
        return "objects[" + std::to_string(i) + "] has no BoxCollider to enable";
    return {};
  });
}

}  // namespace cy
