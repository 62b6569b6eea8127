#pragma once
// Math conventions of Crane Yard: Y up, +Z forward, +X right (left-handed), metres, degrees.
// Euler angles are applied Z first, then X, then Y: q = qY * qX * qZ.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace cy {

using vec2 = glm::vec2;
using vec3 = glm::vec3;
using vec4 = glm::vec4;
using quat = glm::quat;
using mat4 = glm::mat4;

inline constexpr vec3 kRight{1, 0, 0};
inline constexpr vec3 kUp{0, 1, 0};
inline constexpr vec3 kForward{0, 0, 1};

// A rotation from Euler angles in degrees (Z, then X, then Y).
quat from_euler(vec3 degrees);
// Euler angles in degrees of a rotation, each in [0, 360).
vec3 to_euler(quat rotation);
// An angle in degrees brought into (-180, 180].
float normalize_angle(float degrees);
// An angle in degrees brought into [0, 360).
float wrap_360(float degrees);
// Rotation of `degrees` about `axis` (unit length).
quat angle_axis(float degrees, vec3 axis);
// Rotation that looks along `forward` with `up` as near to up as possible.
quat look_rotation(vec3 forward, vec3 up = kUp);
// Shortest-way spherical interpolation.
quat slerp(quat a, quat b, float t);

}  // namespace cy
