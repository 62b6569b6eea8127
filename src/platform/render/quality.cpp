#include "platform/render/quality.hpp"

#include <chrono>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/primitives.hpp"

namespace cy::render {

namespace {
Quality g_active = Quality::high;
std::optional<Quality> g_requested;
}  // namespace

Quality active_quality() { return g_active; }
void set_active_quality(Quality quality) { g_active = quality; }
void request_quality(Quality quality) {
  g_active = quality;
  g_requested = quality;
}
std::optional<Quality> take_quality_request() { return std::exchange(g_requested, std::nullopt); }

const char* quality_name(Quality quality) {
  switch (quality) {
    case Quality::low:
      return "low";
    case Quality::medium:
      return "medium";
    case Quality::high:
      return "high";
  }
  return "high";
}

std::optional<Quality> parse_quality(std::string_view name) {
  for (Quality q : {Quality::low, Quality::medium, Quality::high})
    if (name == quality_name(q)) return q;
  return std::nullopt;
}

QualitySettings quality_settings(Quality quality, bool software) {
  QualitySettings s;
  s.renderer.keep_resting_shadows = software;  // drawing casters costs a software rasteriser the most
  switch (quality) {
    case Quality::low:
      s.renderer.shadow_map_size = 1024;
      s.renderer.shadow_taps = 1;  // four cost the software rasteriser more than the shadow map itself
      s.particle_density = 0.35f;
      break;
    case Quality::medium:
      s.renderer.shadow_map_size = 2048;
      s.renderer.fxaa = true;
      s.renderer.water_foam = true;
      s.particle_density = 0.65f;
      break;
    case Quality::high:
      // Drawing a 4096 map on the CPU costs as much as the rest of the shadows: a GPU's alone.
      s.renderer.shadow_map_size = software ? 2048 : 4096;
      s.renderer.fxaa = true;
      s.renderer.ambient_occlusion = true;
      s.renderer.water_foam = true;
      s.renderer.anisotropy = software ? 1.0f : 8.0f;
      break;
  }
  return s;
}

bool is_software_rasteriser(const RenderContext& context) {
  const std::string what = context.description();
  for (const char* name : {"llvmpipe", "softpipe", "SwiftShader", "swrast"})
    if (what.find(name) != std::string::npos) return true;
  return false;
}

Quality measure_quality(RenderContext& context) {
  Renderer renderer(context, quality_settings(Quality::medium, true).renderer);
  FrameDescription frame;
  frame.camera.position = {0, 12, -40};
  frame.camera.rotation = glm::angleAxis(glm::radians(15.0f), glm::vec3(1, 0, 0));
  const MeshId ground = renderer.add_mesh(make_plane(400, 400));
  const MeshId box = renderer.add_mesh(make_box({2.4f, 2.6f, 6}));
  const MaterialId grey = renderer.add_material(Material{{0.5f, 0.55f, 0.45f, 1}});
  const MaterialId red = renderer.add_material(Material{{0.8f, 0.2f, 0.15f, 1}});
  frame.items.push_back({ground, grey, glm::mat4(1.0f)});
  for (int i = 0; i < 200; ++i)
    frame.items.push_back(
        {box, red, glm::translate(glm::mat4(1.0f), {(i % 20) * 4.0f - 40, 1.3f, (i / 20) * 8.0f - 20})});
  renderer.render(frame);  // the first frame compiles and uploads: not timed
  context.present();
  constexpr int frames = 5;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) {
    renderer.render(frame);
    context.present();
  }
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / frames;
  return ms < 8 ? Quality::high : ms < 20 ? Quality::medium : Quality::low;
}

}  // namespace cy::render
