#include "platform/render/water_shaders.hpp"

namespace cy::render::shaders {

// Foam where something lies close behind the surface along the view: hulls, quay walls, piles and
// the shore. The depth copy holds what was drawn before the water; the distance along the view ray
// keeps the band about as wide beside a wall seen from far as from near. The waves break it up.
const char* const water_foam = R"(
uniform int u_foam;
uniform sampler2D u_scene_depth;
uniform vec2 u_target_texel;  // one pixel of the target in uv
uniform float u_foam_width;   // metres behind the surface where foam fades out

float foam_cover(vec3 to_camera, float ripple) {
    if (u_foam == 0) return 0.0;
    float surface = view_depth(gl_FragCoord.z);
    float behind = view_depth(texture(u_scene_depth, gl_FragCoord.xy * u_target_texel).r) - surface;
    float along_ray = max(behind, 0.0) * length(to_camera) / max(surface, 1e-3);
    float band = 1.0 - smoothstep(0.0, u_foam_width, along_ray);
    return band * smoothstep(0.25, 0.6, band * 0.7 + ripple * 0.45);
}
)";

}  // namespace cy::render::shaders
