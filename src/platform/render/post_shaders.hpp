#pragma once
// The GLSL of the post pass (after the 3D scene, before the overlay), in the subset shared by
// GLSL 330 core and GLSL ES 300.

namespace cy::render::shaders {

extern const char* const screen_vertex;  // one triangle over the target, v_uv 0..1
extern const char* const view_depth;     // window depth to metres in front of the camera
extern const char* const occlusion_fragment;
extern const char* const post_fragment;

}  // namespace cy::render::shaders
