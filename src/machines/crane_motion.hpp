#pragma once
// The increments every crane controller shares: command integers from analogue values, a turn
// about one local Euler axis within limits, a trolley run within limits and the rope's length.
#include <cstdint>

#include "platform/core/game_object.hpp"

namespace cy {

// An analogue control value (-1..+1) as a crane command: truncated towards zero, so only a full
// deflection moves the crane.
inline int32_t command_from(float value) { return static_cast<int32_t>(value); }

// A local Euler angle as the cranes compare it with their limits: [0, 360) read back into
// (-180, 180].
float read_signed_angle(const Transform& part, int euler_axis);

// Turns `part` by `increment` degrees about its local Euler axis when `command` is +1 (while the
// angle is below `max`) or -1 (while above `min`). The limit is tested before the turn, so a limit
// can be passed by less than one increment. `angle` receives the angle read for a ±1 command.
void turn_within(Transform& part, int euler_axis, int32_t command, float min, float max, float increment, float& angle);

// Runs a trolley along its own local Z by `distance` when `direction` is +1 (up to `far_end`) or -1
// (down to `near_end`). False when the trolley already stands at the end it is pushed against:
// the controller's physics step ends there.
bool run_within(Transform& trolley, int32_t direction, float near_end, float far_end, float distance);

// Rope limits and the change per physics step; the rope's length is its local Y scale.
struct RopeRange {
  float shortest;  // a +1 command does nothing once the value is at or below this
  float longest;   // a -1 command does nothing once the value is at or above this
  float increment;
};

// +1 shortens the rope value, -1 lengthens it; the rope's Y scale becomes the value's magnitude.
void pay_rope(GameObject& rope, float& value, int32_t command, const RopeRange& range);

}  // namespace cy
