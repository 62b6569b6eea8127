/*
 * Places parts as a chain of tweens. PlacingNow sends off the part at `count`; when its move
 * completes, arrived advances `count` and calls PlacingNow again until the list is used up. Then,
 * in levels with part groups, arrived advances `placing` and WaitForAnother shows the next group
 * after a pause.
 */
#include "missions/placing_objects.hpp"

#include "machines/hook.hpp"
#include "platform/core/log.hpp"
#include "platform/core/register.hpp"
#include "platform/core/world.hpp"
#include "platform/scene/render_components.hpp"
#include "shell/level_actions.hpp"
#include "shell/level_rules.hpp"

namespace cy {

void PlacingObjects::PlacingNow() {
  const size_t i = static_cast<size_t>(count);
  // An empty or finished list ends here without an error, so a further call does nothing.
  if (count < 0 || i >= placingObjects.size()) return;
  GameObject* part = placingObjects[i].get();
  // The second bounds check turns a pose list that is too short into a logged stop instead of a
  // read past its end.
  GameObject* pose = i < placingObjectsPositions.size() ? placingObjectsPositions[i].get() : nullptr;
  if (!part || !pose) {
    log::error("PlacingObjects on " + game_object().path() + ": part " + std::to_string(i) +
               (part ? " has no target pose" : " is gone") + "; the placing stops");
    return;
  }
  // Detached first, so that a former parent that moves cannot carry the part along during the
  // glide.
  part->transform().detach();
  tween::rotate(*part, pose->transform().euler(), animationSpeed);
  // The completion runs later, when this component may be gone: it tests the Ref before use, and
  // the sparkle relies only on the copied position and the world pointer.
  Ref<PlacingObjects> self = this;
  World* w = &world();
  const vec3 place_at = pose->transform().position();
  tween::move(*part, place_at, animationSpeed).on_complete([self, w, place_at] {
    actions::sparkle(*w, place_at);
    if (self) self->arrived();
  });
}

void PlacingObjects::arrived() {
  ++count;
  if (static_cast<size_t>(count) < placingObjects.size()) {
    PlacingNow();
    return;
  }
  // With three groups last_group is 2: `placing` goes from 0 to 1 and from 1 to 2, and at 2 there
  // is nothing left to open. An empty list gives -1, which also returns here.
  const int last_group = static_cast<int>(placingParents.size()) - 1;
  if (!rules::has_part_groups(current_level()) || placing >= last_group) return;
  ++placing;
  actions::set_active(placer.get(), true, "PlacingObjects.placer");
  if (auto* hook = first_active<Hook>(world())) hook->isPick = false;
  else log::error("PlacingObjects: no Hook in the scene to let go of its load");
  actions::flash(world());
  start_routine(WaitForAnother());
}

Routine PlacingObjects::WaitForAnother() {
  co_await wait_seconds(kNextGroupSeconds);
  actions::trace_hand_over("WaitForAnother");
  const int level = current_level();
  if (auto* camera = actions::free_look_camera(world(), "turning to the next group of parts"))
    camera->lookAngle = rules::next_group_yaw(level);
  actions::set_story(world(), "Place next parts");
  // `placing` was advanced before the wait, so the rule's number is compared with the group being
  // opened, counted from 0.
  if (rules::crane_moves_at_group(level) == placing && crane && cranePosition) {
    actions::move_to(*crane, *cranePosition);
    crane->transform().set_parent(cranParent.get());
  }
  for (size_t i = 0; i < placingParents.size(); ++i)
    if (placingParents[i]) placingParents[i]->set_active(static_cast<int>(i) == placing);
}

CY_COMPONENT(PlacingObjects,
             "Placement and construction stages: opens groups of targets and counts the placed parts.") {
  r.field("placingParents", &PlacingObjects::placingParents);
  r.field("placingObjects", &PlacingObjects::placingObjects);
  r.field("placingObjectsPositions", &PlacingObjects::placingObjectsPositions);
  r.field("placer", &PlacingObjects::placer);
  r.field("animationSpeed", &PlacingObjects::animationSpeed);
  r.field("count", &PlacingObjects::count);
  r.field("placing", &PlacingObjects::placing);
  r.field("crane", &PlacingObjects::crane);
  r.field("cranePosition", &PlacingObjects::cranePosition);
  r.field("cranParent", &PlacingObjects::cranParent);
  r.op("PlacingNow", &PlacingObjects::PlacingNow);
  // Surplus poses are accepted; only a part without a pose entry is an error.
  r.validate([](const PlacingObjects& p) -> std::string {
    if (p.placingObjectsPositions.size() < p.placingObjects.size())
      return "placingObjectsPositions has " + std::to_string(p.placingObjectsPositions.size()) + " entries for " +
             std::to_string(p.placingObjects.size()) + " placingObjects";
    if (p.animationSpeed < 0) return "animationSpeed must not be negative";
    return {};
  });
}

}  // namespace cy
