#include "missions/sand_particles.hpp"

#include "missions/chain_actions.hpp"
#include "platform/core/register.hpp"
#include "platform/core/world.hpp"
#include "platform/scene/physics_components.hpp"

namespace cy {

void SandParticles::on_particle_hit(GameObject& other) {
  if (other.name != "UpComing") return;
  const int level = chain::level();
  if (level != 7 && level != 9) return;
  const float height = level == 7 ? kLevel7Height : kLevel9Height;
  const float seconds = level == 7 ? kLevel7Seconds : kLevel9Seconds;
  World* w = &world();
  tween::move_local_axis(other, 1, height, seconds).on_complete([w] { chain::report_task(*w); });
  // Without its collider the receiver is hit once only.
  if (auto* box = other.get_component<BoxCollider>()) chain::remove_component(*box);
}

CY_COMPONENT(SandParticles) {}

}  // namespace cy
