#pragma once
// The light and air of a scene: one sun with shadows, hemisphere ambient, fog and the sky. One per
// scene (the first active one counts); a scene without one gets the construction-yard defaults
// below: a clear morning, warm sun from behind the left shoulder, light haze in the distance.
#include "platform/core/asset.hpp"
#include "platform/core/component.hpp"
#include "platform/render/frame.hpp"

namespace cy {

class SceneLighting : public Component {
 public:
  vec3 sunAngles{50, 30, 0};  // the sun's Euler angles: it shines along the rotated forward axis
  vec4 sunColor{1.0f, 0.95f, 0.85f, 1};
  bool shadows = true;
  float shadowDistance = 80;
  float shadowStrength = 0.75f;
  vec4 ambientSky{0.45f, 0.5f, 0.6f, 1};
  vec4 ambientGround{0.3f, 0.27f, 0.22f, 1};
  bool fog = true;  // distant things fade into the sky's colour in their direction
  float fogStart = 60;
  float fogEnd = 400;
  vec4 skyZenith{0.3f, 0.52f, 0.85f, 1};
  vec4 skyHorizon{0.75f, 0.83f, 0.92f, 1};
  vec4 skyGround{0.55f, 0.55f, 0.5f, 1};
  Picture clouds;                    // a tiling cloud density (red channel, textures/clouds.png); empty: clear sky
  vec2 cloudSpeed{0.004f, 0.0015f};  // texture widths per second
  float cloudCover = 0.5f;           // 0 clear .. 1 overcast
};

// Fills the frame's sun, ambient, fog and sky from `lighting` (the defaults when null); the cloud
// texture is the caller's to load.
void apply_lighting(const SceneLighting* lighting, render::FrameDescription& frame);

}  // namespace cy
