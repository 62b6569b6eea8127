/*
 * Supplies the GLSL text of the renderer's shaders as constant strings. The texts carry no version
 * line, because ShaderProgram puts a header in front of both stages. The lit, sky and sprite
 * fragment texts call functions from lighting_common, so that text has to precede them. The shadow
 * pair writes the depth that lit_fragment compares against. Lighting stays linear until to_screen,
 * which comes last, after any fog; the overlay skips it and writes its colours as given. Varyings
 * are matched by name between stages and uniforms are looked up by name, so a rename has to be
 * made on both sides.
 */
#include "platform/render/shader_sources.hpp"

namespace cy::render::shaders {

// Places one instance of a mesh and prepares the sun lookup for lit_fragment. Attributes 3 to 6
// are the columns of the model matrix, so a_model3 holds the translation: if the rest is identity
// and a_model3 is (5, 0, 0, 1), point (1, 2, 3) lands at (6, 2, 3). The texture transform scales
// first, then shifts: a coordinate of 0.5 with scale 4 and offset 0.25 gives 2.25. The normal
// offset moves only the point used for the shadow lookup, while gl_Position stays on the real
// surface. The normal is normalised before that, so the offset is a true world distance.
const char* const lit_vertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_model0;
layout(location = 4) in vec4 a_model1;
layout(location = 5) in vec4 a_model2;
layout(location = 6) in vec4 a_model3;
layout(location = 7) in vec3 a_normal_matrix0;
layout(location = 8) in vec3 a_normal_matrix1;
layout(location = 9) in vec3 a_normal_matrix2;
layout(location = 10) in vec3 a_colour;

uniform mat4 u_view_projection;
uniform mat4 u_sun_view_projection;
uniform vec4 u_texture_transform;  // xy scale, zw offset
uniform float u_shadow_normal_offset;

out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_sun_clip;
out vec3 v_colour;

void main() {
    mat4 model = mat4(a_model0, a_model1, a_model2, a_model3);
    vec4 world = model * vec4(a_position, 1.0);
    // The inverse transpose, from the instance: non-uniform scales (a rope stretched along Y) need it.
    v_normal = normalize(mat3(a_normal_matrix0, a_normal_matrix1, a_normal_matrix2) * a_normal);
    v_world = world.xyz;
    v_uv = a_uv * u_texture_transform.xy + u_texture_transform.zw;
    // Looking the shadow up a little off the surface keeps lit faces free of self-shadowing speckles.
    v_sun_clip = u_sun_view_projection * vec4(world.xyz + v_normal * u_shadow_normal_offset, 1.0);
    v_colour = a_colour;
    gl_Position = u_view_projection * world;
}
)";

// Shared by the lit, sky and sprite fragment stages: the sky's colour in a direction (also the fog's
// and what shiny surfaces reflect) and the way from linear light to the screen's colours.
const char* const lighting_common = R"(
uniform vec3 u_to_sun;
uniform vec3 u_sun_colour;
uniform vec3 u_sky_zenith;
uniform vec3 u_sky_horizon;
uniform vec3 u_sky_ground;
uniform vec3 u_camera_position;
uniform int u_fog;
uniform vec2 u_fog_range;
const float PI = 3.14159265;

vec3 sky_colour(vec3 direction) {
    float up = max(direction.y, 0.0);
    vec3 colour = mix(u_sky_horizon, u_sky_zenith, sqrt(up));
    // Below the horizon the far ground is lost in haze: only a hint of the ground colour.
    colour = mix(colour, u_sky_ground, clamp(-direction.y * 1.5, 0.0, 0.35));
    float toward_sun = max(dot(direction, u_to_sun), 0.0);
    return colour + u_sun_colour * (pow(toward_sun, 8.0) * 0.18 + pow(toward_sun, 90.0) * 0.35);
}

// Fog thickens from the start of its range to full at the end, into the sky's colour behind.
vec3 with_fog(vec3 colour, vec3 world) {
    if (u_fog == 0) return colour;
    vec3 view = world - u_camera_position;
    float f = clamp((length(view) - u_fog_range.x) / max(u_fog_range.y - u_fog_range.x, 0.001), 0.0, 1.0);
    return mix(colour, sky_colour(normalize(view)), f * (2.0 - f));
}

// A filmic curve: bright highlights roll off instead of clipping, then the sRGB encoding.
vec3 to_screen(vec3 linear) {
    vec3 x = linear * 0.9;
    vec3 mapped = clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
    return pow(mapped, vec3(1.0 / 2.2));
}
)";

const char* const lit_fragment = R"(
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_sun_clip;
in vec3 v_colour;  // a model's baked occlusion

uniform vec4 u_colour;  // linear
uniform sampler2D u_texture;
uniform sampler2DShadow u_shadow_map;
uniform sampler2D u_normal_map;
uniform int u_has_normal_map;
uniform vec4 u_normal_transform;  // xy scale, zw offset, applied to the mesh's own coordinates
uniform float u_roughness;
uniform float u_metalness;
uniform int u_shadows;
uniform float u_shadow_strength;
uniform vec2 u_shadow_texel;
uniform vec3 u_ambient_sky;
uniform vec3 u_ambient_ground;
uniform float u_time;
#ifdef WATER
uniform vec2 u_scroll;
#endif
#ifdef TERRAIN
uniform sampler2D u_layer0;
uniform sampler2D u_layer1;
uniform sampler2D u_layer2;
uniform sampler2D u_layer3;
uniform sampler2D u_layer4;
uniform float u_layer_metres;
#endif

out vec4 o_colour;

float sunlight() {
    if (u_shadows == 0) return 1.0;
    vec3 p = v_sun_clip.xyz / v_sun_clip.w * 0.5 + 0.5;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    float depth = p.z - 0.0005;
#if SHADOW_TAPS == 1
    // One comparison filtered over 2 x 2 texels by the hardware: edges one texel soft.
    float lit = texture(u_shadow_map, vec3(p.xy, depth));
#else
    // Four comparisons a texel apart, each filtered over 2 x 2 texels by the hardware: soft edges
    // across a 3 x 3 texel area for the price of four lookups.
    float lit = (texture(u_shadow_map, vec3(p.xy + vec2(-0.5, -0.5) * u_shadow_texel, depth))
              + texture(u_shadow_map, vec3(p.xy + vec2(0.5, -0.5) * u_shadow_texel, depth))
              + texture(u_shadow_map, vec3(p.xy + vec2(-0.5, 0.5) * u_shadow_texel, depth))
              + texture(u_shadow_map, vec3(p.xy + vec2(0.5, 0.5) * u_shadow_texel, depth))) * 0.25;
#endif
    return mix(1.0 - u_shadow_strength, 1.0, lit);
}

vec3 normal_sample(vec2 uv) { return texture(u_normal_map, uv).xyz * 2.0 - 1.0; }

// The normal map's tangent frame from the screen-space change of position and texture coordinate:
// meshes need no tangents.
vec3 mapped_normal(vec3 normal, vec2 uv) {
    vec3 dp1 = dFdx(v_world);
    vec3 dp2 = dFdy(v_world);
    vec2 duv1 = dFdx(uv);
    vec2 duv2 = dFdy(uv);
    vec3 dp2perp = cross(dp2, normal);
    vec3 dp1perp = cross(normal, dp1);
    vec3 t = dp2perp * duv1.x + dp1perp * duv2.x;
    vec3 b = dp2perp * duv1.y + dp1perp * duv2.y;
    // The frame's handedness follows the sign of the determinant, which the scaling would drop.
    float scale = inversesqrt(max(max(dot(t, t), dot(b, b)), 1e-20)) * (dot(dp1, dp2perp) < 0.0 ? -1.0 : 1.0);
    return normalize(mat3(t * scale, b * scale, normal) * normal_sample(uv));
}

// Sunlight reflected by a surface of that roughness (the microfacet model most games use), in the
// units of the diffuse term.
vec3 sun_specular(vec3 n, vec3 v, float roughness, vec3 f0) {
    vec3 h = normalize(u_to_sun + v);
    float n_dot_h = max(dot(n, h), 0.0);
    float n_dot_v = max(dot(n, v), 1e-3);
    float n_dot_l = max(dot(n, u_to_sun), 1e-3);
    float a = max(roughness * roughness, 0.002);
    float a2 = a * a;
    float d = n_dot_h * n_dot_h * (a2 - 1.0) + 1.0;
    float distribution = a2 / (PI * d * d);
    float k = (roughness + 1.0) * (roughness + 1.0) / 8.0;
    float visibility = 1.0 / ((n_dot_l * (1.0 - k) + k) * (n_dot_v * (1.0 - k) + k) * 4.0);
    vec3 fresnel = f0 + (1.0 - f0) * pow(1.0 - max(dot(h, v), 0.0), 5.0);
    return distribution * visibility * fresnel * PI;
}

#ifdef TERRAIN
vec3 terrain_colour() {
    // The splat map's channels say how much dirt, gravel, sand and concrete lie here; grass fills the rest.
    vec4 mix_here = texture(u_texture, v_uv);
    vec2 uv = v_world.xz / u_layer_metres;
    float grass = clamp(1.0 - dot(mix_here, vec4(1.0)), 0.0, 1.0);
    vec3 colour = vec3(0.0);
    if (grass > 0.004) colour += texture(u_layer0, uv).rgb * grass;
    if (mix_here.r > 0.004) colour += texture(u_layer1, uv).rgb * mix_here.r;
    if (mix_here.g > 0.004) colour += texture(u_layer2, uv).rgb * mix_here.g;
    if (mix_here.b > 0.004) colour += texture(u_layer3, uv).rgb * mix_here.b;
    if (mix_here.a > 0.004) colour += texture(u_layer4, uv).rgb * mix_here.a;
    return colour;
}
#endif

void main() {
    vec3 to_camera = u_camera_position - v_world;
    vec3 v = normalize(to_camera);
    vec3 normal = normalize(v_normal);
    vec3 ambient = mix(u_ambient_ground, u_ambient_sky, normal.y * 0.5 + 0.5);
    float facing = max(dot(normal, u_to_sun), 0.0);
    float sun = facing > 0.0 ? sunlight() : 0.0;

#ifdef WATER
    vec2 uv = v_uv * u_normal_transform.xy + u_normal_transform.zw;
    vec3 a = normal_sample(uv + u_scroll * u_time);
    vec3 b = normal_sample(uv * 0.63 + vec2(-u_scroll.y, u_scroll.x) * 0.8 * u_time + 0.37);
    vec3 tangent_normal = normalize(vec3(a.xy + b.xy, a.z * b.z));
    vec3 n = normalize(vec3(tangent_normal.x, tangent_normal.z * 2.5, tangent_normal.y));
    float n_dot_v = max(dot(n, v), 0.0);
    float fresnel = 0.02 + 0.98 * pow(1.0 - n_dot_v, 5.0);
    vec3 reflected = sky_colour(reflect(-v, n));
    vec3 deep = u_colour.rgb * (ambient + u_sun_colour * facing * 0.35);
    vec3 glint = u_sun_colour * pow(max(dot(reflect(-u_to_sun, n), v), 0.0), 350.0) * 6.0 * sun;
    vec3 colour = mix(deep, reflected, fresnel) + glint;
    vec3 foam_colour = vec3(0.8) * (ambient + u_sun_colour * facing * sun);
    colour = mix(colour, foam_colour, foam_cover(to_camera, (a.x + b.y) * 1.5));
    o_colour = vec4(to_screen(with_fog(colour, v_world)), u_colour.a);
#else
#ifdef TERRAIN
    vec4 base = vec4(terrain_colour() * u_colour.rgb, 1.0);
#else
    vec4 base = u_colour * texture(u_texture, v_uv) * vec4(v_colour, 1.0);
#endif
    vec3 n = normal;
    if (u_has_normal_map != 0) n = mapped_normal(normal, v_uv * u_normal_transform.xy + u_normal_transform.zw);
    float n_dot_l = max(dot(n, u_to_sun), 0.0);
    vec3 f0 = mix(vec3(0.04), base.rgb, u_metalness);
    vec3 diffuse = base.rgb * (1.0 - u_metalness);
    vec3 direct = (diffuse + sun_specular(n, v, u_roughness, f0)) * u_sun_colour * n_dot_l * sun;
    // The sky seen in the mirror direction, fainter for rough surfaces (whose blur of it is
    // already in the ambient term).
    float n_dot_v = max(dot(n, v), 0.0);
    vec3 f_view = f0 + (max(vec3(1.0 - u_roughness), f0) - f0) * pow(1.0 - n_dot_v, 5.0);
    float smooth_share = (1.0 - u_roughness) * (1.0 - u_roughness);
    vec3 sky_reflection = sky_colour(reflect(-v, n)) * f_view * smooth_share;
    vec3 colour = direct + diffuse * ambient + sky_reflection * mix(0.4, 1.0, sun);
    o_colour = vec4(to_screen(with_fog(colour, v_world)), base.a);
#endif
}
)";

// Draws casters as the sun sees them, using nothing but position and model matrix. The attribute
// locations equal those in lit_vertex, so the same mesh and instance layout can feed both; move
// one and the other has to follow. u_sun_view_projection must also hold the matrix that lit_vertex
// gets, or lookups would hit the wrong texels. A caster at the centre of the sun's clip space, x =
// 0, lands in the middle of the map, where sunlight() finds it at 0 * 0.5 + 0.5 = 0.5. The normal
// offset is left out here, because it is applied on the lookup side only.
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

// The body is empty because the shadow map needs only depth, which GL writes from gl_Position
// without help from the shader. The stage still has to exist, since ShaderProgram compiles and
// links a vertex and a fragment source each time. With no output declared, it also suits a
// framebuffer that has no colour image. Nothing is discarded, so a caster throws the shadow of its
// full geometry, whatever the alpha of its texture. Cut-out shadows would need a texture read and
// a discard here, and shadow_vertex would have to pass on the texture coordinates, which it does
// not read now.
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

// The sun's disc and a cloud layer over the gradient. Clouds lie on a plane high above: looking
// lower sees them farther away and smaller, and they thin out towards the horizon.
const char* const sky_fragment = R"(
in vec2 v_ndc;
uniform mat4 u_inverse_view_projection;
uniform sampler2D u_clouds;
uniform int u_has_clouds;
uniform vec2 u_cloud_offset;
uniform float u_cloud_cover;
out vec4 o_colour;
void main() {
    vec4 far_point = u_inverse_view_projection * vec4(v_ndc, 1.0, 1.0);
    vec3 direction = normalize(far_point.xyz / far_point.w - u_camera_position);
    vec3 colour = sky_colour(direction);
    float toward_sun = dot(direction, u_to_sun);
    colour += u_sun_colour * smoothstep(0.99955, 0.9998, toward_sun) * 12.0;
    if (u_has_clouds != 0 && direction.y > 0.0) {
        vec2 uv = direction.xz / (direction.y + 0.12) * 0.35 + u_cloud_offset;
        float density = texture(u_clouds, uv).r;
        float cloud = smoothstep(1.0 - u_cloud_cover - 0.15, 1.0 - u_cloud_cover + 0.35, density);
        cloud *= smoothstep(0.0, 0.18, direction.y);
        float lit = 0.75 + 0.25 * pow(max(toward_sun, 0.0), 4.0);
        vec3 cloud_colour = mix(u_sky_horizon * 0.85, vec3(1.0), density) * lit * (u_sun_colour * 0.6 + 0.45);
        colour = mix(colour, cloud_colour, cloud);
    }
    o_colour = vec4(to_screen(colour), 1.0);
}
)";

// Camera-facing quads, one instance per sprite: (centre, size) and colour. The corners fade out in
// a soft disc, so a cloud of sprites reads as dust or spray rather than as cards.
const char* const sprite_vertex = R"(
layout(location = 0) in vec4 a_centre_size;
layout(location = 1) in vec4 a_colour;
uniform mat4 u_view_projection;
uniform vec3 u_camera_right;
uniform vec3 u_camera_up;
out vec2 v_corner;
out vec4 v_colour;
out vec3 v_world;
void main() {
    int i = gl_VertexID;
    vec2 corner = vec2(i == 1 || i == 2 || i == 4 ? 1.0 : -1.0, i == 2 || i == 4 || i == 5 ? 1.0 : -1.0);
    v_corner = corner;
    v_colour = a_colour;
    vec3 world = a_centre_size.xyz + (u_camera_right * corner.x + u_camera_up * corner.y) * (a_centre_size.w * 0.5);
    v_world = world;
    gl_Position = u_view_projection * vec4(world, 1.0);
}
)";

// Cuts a disc out of the quad: edge is 1 minus the squared distance from the centre, so it is 1 in
// the middle, 0 at the middle of a side and -1 in a corner, where the pixel is dropped. Alpha is
// full while edge is at least 0.6 and falls smoothly outside that; at edge 0.3 it is half. A
// sprite has no normal, so it takes the sky's ambient light plus a fixed 0.75 of the sun. Fog is
// mixed in before to_screen because it works on linear colours. The colour is not multiplied by
// alpha, which is left to the blending.
const char* const sprite_fragment = R"(
in vec2 v_corner;
in vec4 v_colour;
in vec3 v_world;
uniform vec3 u_ambient_sky;
out vec4 o_colour;
void main() {
    float edge = 1.0 - dot(v_corner, v_corner);
    if (edge <= 0.0) discard;
    vec3 colour = with_fog(v_colour.rgb * (u_ambient_sky + u_sun_colour * 0.75), v_world);
    o_colour = vec4(to_screen(colour), v_colour.a * smoothstep(0.0, 0.6, edge));
}
)";

// Maps pixel positions to clip space, so a_position and u_screen_size must use the same unit: on a
// 1280 x 720 screen (320, 180) becomes (-0.5, -0.5), and (0, 0) is the bottom left corner because
// y points up. Depth is the same for every vertex, so it cannot order the quads; the order of
// drawing has to. The other attributes pass through and are interpolated. a_local and the first
// half of a_box must therefore differ between corners, while a_radial, a_shape and the half size
// in a_box should be equal at all corners to reach overlay_fragment unchanged.
const char* const overlay_vertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_colour;
layout(location = 3) in vec2 a_local;
layout(location = 4) in vec4 a_radial;
layout(location = 5) in vec4 a_box;
layout(location = 6) in vec4 a_shape;

uniform vec2 u_screen_size;

out vec2 v_uv;
out vec4 v_colour;
out vec2 v_local;
out vec4 v_radial;
out vec4 v_box;
out vec4 v_shape;

void main() {
    v_uv = a_uv;
    v_colour = a_colour;
    v_local = a_local;
    v_radial = a_radial;
    v_box = a_box;
    v_shape = a_shape;
    gl_Position = vec4(a_position / u_screen_size * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Radial fills: v_radial is (on, amount, start angle, +1 counter-clockwise / -1 clockwise); pixels
// whose angle from the start lies beyond the filled part are dropped. Shapes: v_box holds the
// pixel's offset from the rounded rectangle's centre and its half size, v_shape (corner radius,
// edge width, ring width, on); coverage falls from 1 to 0 across the edge width, centred on the
// outline (one pixel for crisp edges, the blur for shadows).
const char* const overlay_fragment = R"(
in vec2 v_uv;
in vec4 v_colour;
in vec2 v_local;
in vec4 v_radial;
in vec4 v_box;
in vec4 v_shape;
uniform sampler2D u_texture;
out vec4 o_colour;
const float TAU = 6.28318530718;
float inside(float d, float edge) {
    return 1.0 - smoothstep(-0.5 * edge, 0.5 * edge, d);
}
void main() {
    if (v_radial.x > 0.5) {
        vec2 d = v_local - 0.5;
        float swept = mod((atan(d.y, d.x) - v_radial.z) * v_radial.w, TAU);
        if (swept >= v_radial.y * TAU) discard;
    }
    float coverage = 1.0;
    if (v_shape.w > 0.5) {
        vec2 half_size = v_box.zw;
        float r = min(v_shape.x, min(half_size.x, half_size.y));
        vec2 q = abs(v_box.xy) - (half_size - r);
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
        float edge = max(v_shape.y, 1.0);
        coverage = inside(d, edge);
        if (v_shape.z > 0.0) coverage -= inside(d + v_shape.z, edge);
        if (coverage <= 0.0) discard;
    }
    o_colour = v_colour * texture(u_texture, v_uv);
    o_colour.a *= coverage;
}
)";

}  // namespace cy::render::shaders
