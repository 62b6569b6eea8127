#pragma once
// One frame as the game describes it: the camera, the light and air, what to draw, the overlay.
#include "platform/render/camera.hpp"
#include "platform/render/handles.hpp"
#include "platform/render/overlay.hpp"

#include <glm/glm.hpp>

#include <vector>

namespace cy::render {

struct Sun {
  glm::vec3 direction{0.35f, -0.8f, 0.45f};  // the way the light travels
  glm::vec3 colour{1.0f, 0.95f, 0.85f};
  bool shadows = true;
  float shadow_distance = 80.0f;  // shadows are drawn up to this far from the camera
  float shadow_strength = 0.8f;   // 1: the sun's light is fully blocked in shadow
};

// Light from everywhere: `sky` from above, `ground` from below, blended by the surface's facing.
struct Ambient {
  glm::vec3 sky{0.45f, 0.5f, 0.6f};
  glm::vec3 ground{0.3f, 0.27f, 0.22f};
};

// Distant things fade into the sky's own colour in their direction, so that the far ground meets
// the sky at the horizon without a line.
struct Fog {
  bool enabled = true;
  float start = 60.0f;  // metres from the camera where fog begins
  float end = 400.0f;   // and where it hides everything
};

// The background: zenith above, horizon at eye level (and below it), the sun's disc and glow, and
// a cloud layer whose texture drifts by `cloud_speed` (texture widths per second).
struct Sky {
  glm::vec3 zenith{0.3f, 0.52f, 0.85f};
  glm::vec3 horizon{0.75f, 0.83f, 0.92f};
  glm::vec3 ground{0.55f, 0.55f, 0.5f};
  TextureId clouds;  // none: a clear sky
  glm::vec2 cloud_speed{0.004f, 0.0015f};
  float cloud_cover = 0.5f;  // 0 clear .. 1 overcast
};

struct DrawItem {
  MeshId mesh;
  MaterialId material;
  glm::mat4 transform{1.0f};  // object to world
  bool enabled = true;
  bool casts_shadow = true;
};

// A camera-facing soft round sprite: dust, smoke, spray, sparkles, confetti.
struct Sprite {
  glm::vec3 position{0.0f};
  float size = 0.1f;  // metres across
  glm::vec4 colour{1.0f};
};

struct FrameDescription {
  float time = 0.0f;  // seconds of game time: clouds drift and water moves with it
  Camera camera;
  Sun sun;
  Ambient ambient;
  Fog fog;
  Sky sky;
  std::vector<DrawItem> items;
  std::vector<Sprite> sprites;  // drawn after the transparent items, blended
  Overlay overlay;
};

struct FrameStats {
  int draw_calls = 0;  // all passes: shadow, world, sky, post, overlay
  int shadow_draw_calls = 0;
  int overlay_draw_calls = 0;
  int post_draw_calls = 0;  // ambient occlusion and the pass onto the screen (FXAA, scaling)
  int objects_drawn = 0;    // items seen by the camera
  int objects_culled = 0;   // enabled items outside the camera's view
  int triangles = 0;        // world triangles drawn by the camera pass
};

}  // namespace cy::render
