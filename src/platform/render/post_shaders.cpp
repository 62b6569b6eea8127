#include "platform/render/post_shaders.hpp"

namespace cy::render::shaders {

const char* const screen_vertex = R"(
out vec2 v_uv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_uv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The camera's projection maps depth to [-1, 1] before the window's [0, 1].
const char* const view_depth = R"(
uniform vec2 u_clip;  // near, far
float view_depth(float window_depth) {
    float ndc = window_depth * 2.0 - 1.0;
    return 2.0 * u_clip.x * u_clip.y / (u_clip.y + u_clip.x - ndc * (u_clip.y - u_clip.x));
}
)";

// Ambient occlusion at half resolution: eight depth samples on a spiral around the pixel, each
// counting as much as it rises above the surface's own plane (so open flat ground stays clear),
// fading with distance from the pixel and with distance from the camera (the fog hides it).
const char* const occlusion_fragment = R"(
in vec2 v_uv;
uniform sampler2D u_depth;
uniform vec2 u_view_extent;  // the view's width and height one metre in front of the camera
uniform float u_radius;      // metres
out vec4 o_colour;

// Eight points on a spiral (golden-angle turns), each a little farther out than the last.
const vec2 spiral[8] = vec2[8](vec2(0.0625, 0.0), vec2(-0.1383, 0.1267), vec2(0.0273, -0.3113),
                               vec2(0.2662, 0.3472), vec2(-0.5539, -0.0980), vec2(0.5801, -0.3690),
                               vec2(-0.2109, 0.7846), vec2(-0.4321, -0.8320));

vec3 view_position(vec2 uv) {
    float z = view_depth(texture(u_depth, uv).r);
    return vec3((uv - 0.5) * u_view_extent * z, z);
}

void main() {
    float depth = texture(u_depth, v_uv).r;
    if (depth >= 1.0) { o_colour = vec4(1.0); return; }
    vec3 p = view_position(v_uv);
    vec3 n = normalize(cross(dFdy(p), dFdx(p)));
    vec2 reach = u_radius / (u_view_extent * p.z);
    // A different turn of the spiral for each pixel of a 4 x 4 block: the post pass's blur evens it.
    float turn = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715)))) * 6.2831853;
    mat2 rotation = mat2(cos(turn), sin(turn), -sin(turn), cos(turn));
    float occlusion = 0.0;
    for (int i = 0; i < 8; ++i) {
        vec3 s = view_position(v_uv + rotation * spiral[i] * reach) - p;
        float distance = length(s);
        occlusion += max(dot(n, s) / max(distance, 1e-4) - 0.15, 0.0) * (1.0 - smoothstep(u_radius, u_radius * 2.0, distance));
    }
    float near_fade = 1.0 - smoothstep(40.0, 90.0, p.z);
    o_colour = vec4(vec3(1.0 - clamp(occlusion / 8.0 * 1.6, 0.0, 1.0) * near_fade), 1.0);
}
)";

// The scene stretched over the screen, with FXAA (the edge's direction from the luma of four
// neighbours, then a blur along it) and the blurred occlusion multiplied in.
const char* const post_fragment = R"(
in vec2 v_uv;
uniform sampler2D u_scene;
uniform sampler2D u_occlusion;
uniform vec2 u_texel;            // one scene texel in uv
uniform vec2 u_occlusion_texel;  // one occlusion texel in uv
uniform int u_fxaa;
uniform int u_has_occlusion;
uniform float u_occlusion_strength;
out vec4 o_colour;

float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
vec3 scene(vec2 uv) { return texture(u_scene, uv).rgb; }

vec3 fxaa(vec2 uv) {
    vec3 m = scene(uv);
    float l_nw = luma(scene(uv + vec2(-1.0, -1.0) * u_texel));
    float l_ne = luma(scene(uv + vec2(1.0, -1.0) * u_texel));
    float l_sw = luma(scene(uv + vec2(-1.0, 1.0) * u_texel));
    float l_se = luma(scene(uv + vec2(1.0, 1.0) * u_texel));
    float l_m = luma(m);
    float lowest = min(l_m, min(min(l_nw, l_ne), min(l_sw, l_se)));
    float highest = max(l_m, max(max(l_nw, l_ne), max(l_sw, l_se)));
    if (highest - lowest < max(0.0312, highest * 0.125)) return m;  // no edge here
    vec2 along = vec2(l_sw + l_se - l_nw - l_ne, l_nw + l_sw - l_ne - l_se);
    float reduce = max((l_nw + l_ne + l_sw + l_se) * 0.03125, 1.0 / 128.0);
    along = clamp(along / (min(abs(along.x), abs(along.y)) + reduce), -8.0, 8.0) * u_texel;
    vec3 near_pair = 0.5 * (scene(uv - along / 6.0) + scene(uv + along / 6.0));
    vec3 wide = near_pair * 0.5 + 0.25 * (scene(uv - along * 0.5) + scene(uv + along * 0.5));
    float l_wide = luma(wide);
    return l_wide < lowest || l_wide > highest ? near_pair : wide;
}

void main() {
    vec3 colour = u_fxaa != 0 ? fxaa(v_uv) : scene(v_uv);
    if (u_has_occlusion != 0) {
        vec2 d = u_occlusion_texel;
        float occlusion = 0.25 * (texture(u_occlusion, v_uv + vec2(-d.x, -d.y)).r + texture(u_occlusion, v_uv + vec2(d.x, -d.y)).r
                                + texture(u_occlusion, v_uv + vec2(-d.x, d.y)).r + texture(u_occlusion, v_uv + vec2(d.x, d.y)).r);
        colour *= mix(1.0, occlusion, u_occlusion_strength);
    }
    o_colour = vec4(colour, 1.0);
}
)";

}  // namespace cy::render::shaders
