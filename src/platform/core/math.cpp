#include "platform/core/math.hpp"

#include <cmath>

namespace cy {

quat from_euler(vec3 d) {
  const vec3 r = glm::radians(d);
  const quat qx = glm::angleAxis(r.x, kRight);
  const quat qy = glm::angleAxis(r.y, kUp);
  const quat qz = glm::angleAxis(r.z, kForward);
  return glm::normalize(qy * qx * qz);
}

vec3 to_euler(quat q) {
  // Decompose R = Ry * Rx * Rz. With m[col][row]: m[2][1] = -sin(x).
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  const float sx = -m[2][1];
  float x, y, z;
  if (std::abs(sx) < 0.99999f) {
    x = std::asin(sx);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {  // looking straight up or down: Y and Z turn about the same axis, put it all in Y
    x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {wrap_360(glm::degrees(x)), wrap_360(glm::degrees(y)), wrap_360(glm::degrees(z))};
}

float wrap_360(float d) {
  float r = std::fmod(d, 360.0f);
  if (r < 0) r += 360.0f;
  if (r >= 360.0f) r -= 360.0f;
  // fmod of a value just below a multiple of 360 can round to 360 itself
  return r >= 360.0f ? 0.0f : r;
}

float normalize_angle(float d) {
  float r = wrap_360(d);
  return r > 180.0f ? r - 360.0f : r;
}

quat angle_axis(float degrees, vec3 axis) { return glm::angleAxis(glm::radians(degrees), axis); }

quat look_rotation(vec3 forward, vec3 up) {
  const vec3 f = glm::normalize(forward);
  vec3 r = glm::cross(up, f);
  if (glm::dot(r, r) < 1e-12f) r = glm::cross(kForward, f);
  r = glm::normalize(r);
  const vec3 u = glm::cross(f, r);
  return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

quat slerp(quat a, quat b, float t) {
  if (glm::dot(a, b) < 0) b = -b;
  return glm::normalize(glm::slerp(a, b, t));
}

}  // namespace cy
