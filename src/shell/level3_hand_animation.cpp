/*
 * Moves the hand with a chain of tweens, each completion starting the next leg through move_to. A
 * pass is four legs, or 2 s, so the eight passes take about 16 s.
 */
#include "shell/level3_hand_animation.hpp"

#include "platform/core/register.hpp"
#include "platform/core/world.hpp"

namespace cy {
namespace {
constexpr float kLegSeconds = 0.5f;
constexpr int kPasses = 8;
}  // namespace

void Level3HandAnimation::on_start() { AnimateHand(); }

void Level3HandAnimation::AnimateHand() { move_to(0); }

void Level3HandAnimation::move_to(size_t point) {
  const Ref<GameObject> path[] = {pos1, pos2, pos3, pos4};
  Ref<Level3HandAnimation> self = this;
  // One past the last point ends the pass. The hand jumps back to pos1, and as the next pass also
  // begins with a leg to pos1, it rests there for half a second.
  if (point == std::size(path)) {
    hand->transform().set_position(pos1->transform().position());
    if (++counter >= kPasses) hand->set_active(false);
    else AnimateHand();
    return;
  }
  tween::move(*hand, path[point]->transform().position(), kLegSeconds).ease(Ease::linear).on_complete([self, point] {
    // The Ref is tested because the component may be destroyed while the leg is still running.
    if (self) self->move_to(point + 1);
  });
}

CY_COMPONENT(Level3HandAnimation, "A pointing hand that traces four points a few times, then hides.") {
  r.field("hand", &Level3HandAnimation::hand);
  r.field("pos1", &Level3HandAnimation::pos1);
  r.field("pos2", &Level3HandAnimation::pos2);
  r.field("pos3", &Level3HandAnimation::pos3);
  r.field("pos4", &Level3HandAnimation::pos4);
  r.op("AnimateHand", &Level3HandAnimation::AnimateHand);
}

}  // namespace cy
