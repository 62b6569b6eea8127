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

struct Fog {
  bool enabled = true;
  glm::vec3 colour{0.75f, 0.83f, 0.92f};
  float start = 60.0f;  // metres from the camera where fog begins
  float end = 400.0f;   // and where it hides everything
};

// The background: zenith above, horizon at eye level, ground colour below the horizon.
struct Sky {
  glm::vec3 zenith{0.3f, 0.52f, 0.85f};
  glm::vec3 horizon{0.75f, 0.83f, 0.92f};
  glm::vec3 ground{0.55f, 0.55f, 0.5f};
};

struct DrawItem {
  MeshId mesh;
  MaterialId material;
  glm::mat4 transform{1.0f};  // object to world
  bool enabled = true;
  bool casts_shadow = true;
};

struct FrameDescription {
  Camera camera;
  Sun sun;
  Ambient ambient;
  Fog fog;
  Sky sky;
  std::vector<DrawItem> items;
  Overlay overlay;
};

struct FrameStats {
  int draw_calls = 0;  // all passes: shadow, world, sky, overlay
  int shadow_draw_calls = 0;
  int overlay_draw_calls = 0;
  int objects_drawn = 0;   // items seen by the camera
  int objects_culled = 0;  // enabled items outside the camera's view
  int triangles = 0;       // world triangles drawn by the camera pass
};

}  // namespace cy::render
