/*
 * Holds the quality level in use, turns a level into renderer settings, and picks one by timing a
 * fixed scene. request_quality changes the active level at once and also leaves a request, which
 * take_quality_request hands over a single time. measure_quality times the test yard, scales the
 * result by each level's ratio and takes the best level within the budget.
 */
#include "platform/render/quality.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/primitives.hpp"

namespace cy::render {

namespace {
Quality g_active = Quality::high;
// Holds one request at most: a second one before the take replaces the first. No lock guards these
// two, so they belong to one thread.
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
  // Reached only by a value outside the enum, such as one cast from an integer.
  return "high";
}

// The match is exact and case-sensitive: "High" gives nullopt.
std::optional<Quality> parse_quality(std::string_view name) {
  for (Quality q : {Quality::low, Quality::medium, Quality::high})
    if (name == quality_name(q)) return q;
  return std::nullopt;
}

QualitySettings quality_settings(Quality quality, bool software) {
  // Starts from the defaults, so what a level does not set, such as fxaa on low, keeps the value
  // RendererSettings gives it.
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

double time_test_yard(RenderContext& context) {
  // On medium the software flag changes only keep_resting_shadows, which is overridden next, so
  // every machine draws with the same settings.
  RendererSettings settings = quality_settings(Quality::medium, true).renderer;
  settings.keep_resting_shadows = false;  // every caster drawn each frame, as when things move
  Renderer renderer(context, settings);
  FrameDescription frame;
  frame.camera.position = {0, 12, -40};
  frame.camera.rotation = glm::angleAxis(glm::radians(15.0f), glm::vec3(1, 0, 0));
  const MeshId ground = renderer.add_mesh(make_plane(400, 400));
  const MeshId box = renderer.add_mesh(make_box({2.4f, 2.6f, 6}));
  const MaterialId grey = renderer.add_material(Material{{0.5f, 0.55f, 0.45f, 1}});
  const MaterialId red = renderer.add_material(Material{{0.8f, 0.2f, 0.15f, 1}});
  frame.items.push_back({ground, grey, glm::mat4(1.0f)});
  // Twenty columns 4 m apart and ten rows 8 m apart; box 25 stands at x = -20, z = -12. A height
  // of 1.3 is half the box's, so it rests on the ground.
  for (int i = 0; i < 200; ++i)
    frame.items.push_back(
        {box, red, glm::translate(glm::mat4(1.0f), {(i % 20) * 4.0f - 40, 1.3f, (i / 20) * 8.0f - 20})});
  renderer.render(frame);  // the first frame compiles and uploads: not timed
  context.present();
  std::array<double, 7> ms{};
  for (double& frame_ms : ms) {
    const auto start = std::chrono::steady_clock::now();
    renderer.render(frame);
    context.present();
    frame_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];  // the median: a hitch from other work on the machine does not count
}

Quality quality_for_test_yard(double ms) {
  // Tried best first: 13 ms gives 31.2 on high and fits 33; 15 ms gives 36 on high but 30 on
  // medium; 20 ms gives 40 on medium, so low is returned without a test of its own.
  for (Quality q : {Quality::high, Quality::medium})
    if (ms * level_frames_over_test_yard(q) <= level_frame_budget_ms) return q;
  return Quality::low;
}

Quality measure_quality(RenderContext& context) { return quality_for_test_yard(time_test_yard(context)); }

}  // namespace cy::render
