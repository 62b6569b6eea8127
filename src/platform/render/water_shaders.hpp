#pragma once
// The water's foam, put into the water variant of the lit fragment stage after the post pass's
// view_depth.

namespace cy::render::shaders {

extern const char* const water_foam;

}  // namespace cy::render::shaders
