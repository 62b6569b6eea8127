#include "platform/render/water_shaders.hpp"

namespace cy::render::shaders {

// Foam where something lies close behind the surface along the view: hulls, quay walls, piles and
// the shore. The depth copy holds what was drawn before the water; the distance along the view ray
// keeps the band about as wide beside a wall seen from far as from near. The waves break it up:
// `ripple` is about -1 .. 1.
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
    float band = 1.0 - clamp(along_ray / u_foam_width, 0.0, 1.0);
    // Right at the contact the foam is solid; farther out only where the waves lift it.
    float threshold = clamp(0.55 - ripple, 0.05, 0.95);
    return smoothstep(threshold, threshold + 0.2, band) * 0.9;
}
)";

}  // namespace cy::render::shaders
