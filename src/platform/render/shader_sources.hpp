#pragma once
// The GLSL of every pass, written in the subset shared by GLSL 330 core and GLSL ES 300; the
// context's header supplies the version line. The lit stage is built three times: as is, with
// WATER defined and with TERRAIN defined.

namespace cy::render::shaders {

// Vertex layout shared by the lit and shadow passes.
inline constexpr unsigned position_attribute = 0;
inline constexpr unsigned normal_attribute = 1;
inline constexpr unsigned uv_attribute = 2;
inline constexpr unsigned instance_attribute = 3;       // four columns of the object-to-world matrix: 3..6
inline constexpr unsigned normal_matrix_attribute = 7;  // three columns of the normals' matrix: 7..9
inline constexpr unsigned colour_attribute = 10;

extern const char* const lighting_common;  // put before the lit, sky and sprite fragment stages
extern const char* const lit_vertex;
extern const char* const lit_fragment;
extern const char* const shadow_vertex;
extern const char* const shadow_fragment;
extern const char* const sky_vertex;
extern const char* const sky_fragment;
extern const char* const sprite_vertex;
extern const char* const sprite_fragment;
extern const char* const overlay_vertex;
extern const char* const overlay_fragment;

}  // namespace cy::render::shaders
