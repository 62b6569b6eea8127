#pragma once
// Colours as a paint picker shows them (sRGB) to the linear light the shaders add up.
#include <glm/glm.hpp>

namespace cy::render {

inline glm::vec3 to_linear(glm::vec3 srgb) { return glm::pow(glm::max(srgb, glm::vec3(0.0f)), glm::vec3(2.2f)); }
inline glm::vec4 to_linear(glm::vec4 srgb) { return {to_linear(glm::vec3(srgb)), srgb.a}; }

}  // namespace cy::render
