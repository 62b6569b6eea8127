#pragma once
// A brick the player drags with a finger. Touching the bricks line takes it out of the player's
// hand; it glides into the next free slot and one task is reported.
#include "platform/core/component.hpp"

namespace cy {

class Module : public Component {
 public:
  static constexpr float kGlideSeconds = 0.3f;

  void on_trigger_enter(const Contact& contact) override;
};

}  // namespace cy
