#include "platform/render/shader_sources.hpp"

namespace cy::render::shaders {

const char* const lit_vertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_model0;
layout(location = 4) in vec4 a_model1;
layout(location = 5) in vec4 a_model2;
layout(location = 6) in vec4 a_model3;

uniform mat4 u_view_projection;
uniform mat4 u_sun_view_projection;
uniform vec4 u_texture_transform;  // xy scale, zw offset
uniform float u_shadow_normal_offset;

out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_sun_clip;

void main() {
    mat4 model = mat4(a_model0, a_model1, a_model2, a_model3);
    vec4 world = model * vec4(a_position, 1.0);
    // Non-uniform scales (a rope stretched along Y) need the inverse transpose for normals.
    v_normal = normalize(transpose(inverse(mat3(model))) * a_normal);
    v_world = world.xyz;
    v_uv = a_uv * u_texture_transform.xy + u_texture_transform.zw;
    // Looking the shadow up a little off the surface keeps lit faces free of self-shadowing speckles.
    v_sun_clip = u_sun_view_projection * vec4(world.xyz + v_normal * u_shadow_normal_offset, 1.0);
    gl_Position = u_view_projection * world;
}
)";

const char* const lit_fragment = R"(
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_sun_clip;

uniform vec4 u_colour;
uniform sampler2D u_texture;
uniform sampler2DShadow u_shadow_map;
uniform int u_shadows;
uniform float u_shadow_strength;
uniform vec2 u_shadow_texel;
uniform vec3 u_to_sun;
uniform vec3 u_sun_colour;
uniform vec3 u_ambient_sky;
uniform vec3 u_ambient_ground;
uniform vec3 u_camera_position;
uniform int u_fog;
uniform vec3 u_fog_colour;
uniform vec2 u_fog_range;

out vec4 o_colour;

float sunlight() {
    if (u_shadows == 0) return 1.0;
    vec3 p = v_sun_clip.xyz / v_sun_clip.w * 0.5 + 0.5;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    // Four comparisons a texel apart, each filtered over 2 x 2 texels by the hardware: soft edges
    // across a 3 x 3 texel area for the price of four lookups.
    float depth = p.z - 0.0005;
    float lit = texture(u_shadow_map, vec3(p.xy + vec2(-0.5, -0.5) * u_shadow_texel, depth))
              + texture(u_shadow_map, vec3(p.xy + vec2(0.5, -0.5) * u_shadow_texel, depth))
              + texture(u_shadow_map, vec3(p.xy + vec2(-0.5, 0.5) * u_shadow_texel, depth))
              + texture(u_shadow_map, vec3(p.xy + vec2(0.5, 0.5) * u_shadow_texel, depth));
    return mix(1.0 - u_shadow_strength, 1.0, lit * 0.25);
}

void main() {
    vec4 base = u_colour * texture(u_texture, v_uv);
    vec3 normal = normalize(v_normal);
    float facing = max(dot(normal, u_to_sun), 0.0);
    vec3 ambient = mix(u_ambient_ground, u_ambient_sky, normal.y * 0.5 + 0.5);
    // Faces turned from the sun get no sunlight to block: skip the shadow lookups.
    float sun = facing > 0.0 ? facing * sunlight() : 0.0;
    vec3 colour = base.rgb * (ambient + u_sun_colour * sun);
    if (u_fog != 0) {
        float distance = length(v_world - u_camera_position);
        float fog = clamp((distance - u_fog_range.x) / max(u_fog_range.y - u_fog_range.x, 0.001), 0.0, 1.0);
        colour = mix(colour, u_fog_colour, fog);
    }
    o_colour = vec4(colour, base.a);
}
)";

const char* const shadow_vertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 3) in vec4 a_model0;
layout(location = 4) in vec4 a_model1;
layout(location = 5) in vec4 a_model2;
layout(location = 6) in vec4 a_model3;

uniform mat4 u_sun_view_projection;

void main() {
    gl_Position = u_sun_view_projection * mat4(a_model0, a_model1, a_model2, a_model3) * vec4(a_position, 1.0);
}
)";

const char* const shadow_fragment = R"(
void main() {}
)";

// One triangle covering the screen; each pixel finds its view direction to pick the sky colour.
const char* const sky_vertex = R"(
out vec2 v_ndc;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    v_ndc = corner;
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";

const char* const sky_fragment = R"(
in vec2 v_ndc;
uniform mat4 u_inverse_view_projection;
uniform vec3 u_camera_position;
uniform vec3 u_zenith;
uniform vec3 u_horizon;
uniform vec3 u_ground;
out vec4 o_colour;
void main() {
    vec4 far_point = u_inverse_view_projection * vec4(v_ndc, 1.0, 1.0);
    vec3 direction = normalize(far_point.xyz / far_point.w - u_camera_position);
    vec3 colour = direction.y >= 0.0 ? mix(u_horizon, u_zenith, pow(direction.y, 0.6))
                                     : mix(u_horizon, u_ground, pow(-direction.y, 0.4));
    o_colour = vec4(colour, 1.0);
}
)";

const char* const overlay_vertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_colour;
layout(location = 3) in vec2 a_local;
layout(location = 4) in vec4 a_radial;

uniform vec2 u_screen_size;

out vec2 v_uv;
out vec4 v_colour;
out vec2 v_local;
out vec4 v_radial;

void main() {
    v_uv = a_uv;
    v_colour = a_colour;
    v_local = a_local;
    v_radial = a_radial;
    gl_Position = vec4(a_position / u_screen_size * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Radial fills: v_radial is (on, amount, start angle, +1 counter-clockwise / -1 clockwise); pixels
// whose angle from the start lies beyond the filled part are dropped.
const char* const overlay_fragment = R"(
in vec2 v_uv;
in vec4 v_colour;
in vec2 v_local;
in vec4 v_radial;
uniform sampler2D u_texture;
out vec4 o_colour;
const float TAU = 6.28318530718;
void main() {
    if (v_radial.x > 0.5) {
        vec2 d = v_local - 0.5;
        float swept = mod((atan(d.y, d.x) - v_radial.z) * v_radial.w, TAU);
        if (swept >= v_radial.y * TAU) discard;
    }
    o_colour = v_colour * texture(u_texture, v_uv);
}
)";

}  // namespace cy::render::shaders
