/*
 * Turns a particle hit on the receiver into a single rise. The level's rule gives height and
 * duration, a tween moves the receiver along its local y axis, and the tween's completion reports
 * the task.
 */
#include "missions/sand_particles.hpp"

#include "platform/core/register.hpp"
#include "platform/core/world.hpp"
#include "platform/scene/physics_components.hpp"
#include "shell/level_actions.hpp"
#include "shell/level_rules.hpp"

namespace cy {

void SandParticles::on_particle_hit(GameObject& other) {
  if (other.name != "UpComing") return;
  const std::optional<rules::PourRise> rise = rules::poured_material_rise(current_level());
  if (!rise) return;
  // The completion captures the world and a copy of the text, not this component, so the report
  // does not depend on the stream still existing.
  World* w = &world();
  tween::move_local_axis(other, 1, rise->height, rise->seconds).on_complete([w, what = taskText] {
    actions::report_task(*w, what);
  });
  // Without its collider the receiver is hit once only.
  if (auto* box = other.get_component<BoxCollider>()) actions::remove_component(*box);
}

CY_COMPONENT(SandParticles,
             "A stream of poured material that raises its receiver and reports a task when it is full.") {
  r.convention("raises the object named \"UpComing\"");
  r.field("taskText", &SandParticles::taskText);
}

}  // namespace cy
