/*
 * Applies one step of a crane movement at a time, testing the limit before moving. Commands other
 * than +1 and -1 change nothing. No state is kept here: it lives in the transforms and in the
 * caller's angle and rope value.
 */
#include "machines/crane_motion.hpp"

#include <cmath>

namespace cy {

float read_signed_angle(const Transform& part, int euler_axis) {
  const float a = part.local_euler()[euler_axis];
  // 350 reads as -10, so it compares correctly with a negative limit.
  return a > 180.0f ? a - 360.0f : a;
}

void turn_within(Transform& part, int euler_axis, int32_t command, float min, float max, float increment,
                 float& angle) {
  if (command != 1 && command != -1) return;
  angle = read_signed_angle(part, euler_axis);
  const bool free = command == 1 ? angle < max : angle > min;
  if (!free) return;
  vec3 e = part.local_euler();
  e[euler_axis] += static_cast<float>(command) * increment;
  part.set_local_euler(e);
}

bool run_within(Transform& trolley, int32_t direction, float near_end, float far_end, float distance) {
  // No command counts as success, so an idle trolley does not end the caller's step.
  if (direction != 1 && direction != -1) return true;
  const float z = trolley.local_position().z;
  if (direction == 1 ? z >= far_end : z <= near_end) return false;
  trolley.translate(vec3(0, 0, static_cast<float>(direction) * distance));
  return true;
}

void pay_rope(GameObject& rope, float& value, int32_t command, const RopeRange& range) {
  if (command == 1) {
    if (value <= range.shortest) return;
    value -= range.increment;
  } else if (command == -1) {
    if (value >= range.longest) return;
    value += range.increment;
  } else {
    return;
  }
  Transform& t = rope.transform();
  const vec3 s = t.local_scale();
  t.set_local_scale(vec3(s.x, std::fabs(value), s.z));
}

}  // namespace cy
