/*
 * Answers a click on a tile whose button is not interactable with a sound and a short sideways
 * tween. The rest position taken in on_start is the base of every shake, so repeated taps cannot
 * make the tile drift.
 */
#include "shell/locked_tile.hpp"

#include <cmath>
#include <numbers>

#include "platform/core/register.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/widgets.hpp"

namespace cy {
namespace {
constexpr float kShakeSeconds = 0.35f;
constexpr float kShakePixels = 14;  // reference pixels to each side at the start
constexpr float kShakeSwings = 3.5f;
}  // namespace

void LockedTile::on_start() {
  player_ = &game_object().add_component<AudioPlayer>();
  rest_ = transform().local_position();
}

void LockedTile::on_pointer_click(const PointerEvent&) {
  const Button* button = game_object().get_component<Button>();
  if (button && !button->interactable) refuse();
}

void LockedTile::refuse() {
  if (player_) player_->play_clip(clip);
  // A tap during a shake starts it again from the rest position.
  world().tweens().kill(game_object());
  Ref<LockedTile> self = this;
  const vec3 rest = rest_;
  shaking_ = true;
  world()
      .tweens()
      .add(
          &game_object(), kShakeSeconds, [] {},
          [self, rest](float t) {
            if (!self) return;
            // The swing fades from 14 to 0 as t goes from 0 to 1: at t = 1/14 the sine reaches its
            // first peak and the offset is 14 * 13/14 = 13.
            const float swing = kShakePixels * (1 - t) * std::sin(t * kShakeSwings * 2 * std::numbers::pi_v<float>);
            self->transform().set_local_position(rest + vec3(swing, 0, 0));
          })
      .real_time()
      .on_complete([self, rest] {
        if (!self) return;
        // Puts the tile back exactly, whatever offset the last update left.
        self->transform().set_local_position(rest);
        self->shaking_ = false;
      });
}

CY_COMPONENT(LockedTile, "Shakes a locked level tile and plays the locked sound when it is tapped.") {
  r.field("clip", &LockedTile::clip);
  r.op("refuse", &LockedTile::refuse);
}

}  // namespace cy
