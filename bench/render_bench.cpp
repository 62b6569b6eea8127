// Off-screen frame times at 1280 x 720: a yard of 2 000 objects with and without the sun's
// shadows, against an empty frame (sky only). Compare the three as ratios; machines are shared.
// This file also holds the benchmark program's main.
#include "platform/render/primitives.hpp"
#include "platform/render/renderer.hpp"

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include <memory>

namespace {

using namespace cy::render;

struct Yard {
  std::unique_ptr<RenderContext> context;
  std::unique_ptr<Renderer> renderer;
  FrameDescription frame;
};

// A grid of containers, bricks, pipes and girder sections in eight colours, seen from a crane cab.
Yard& yard() {
  static Yard yard = [] {
    Yard y;
    y.context = RenderContext::create_offscreen({1280, 720});
    y.renderer = std::make_unique<Renderer>(*y.context);
    const MeshId meshes[] = {
        y.renderer->add_mesh(make_box({2.4f, 2.6f, 6})), y.renderer->add_mesh(make_box({0.4f, 0.2f, 0.2f})),
        y.renderer->add_mesh(make_cylinder(0.5f, 3, 12)), y.renderer->add_mesh(make_girder({4, 0.8f, 3}))};
    std::vector<MaterialId> materials;
    for (int i = 0; i < 8; ++i)
      materials.push_back(
          y.renderer->add_material(Material{{0.2f + 0.1f * i, 0.8f - 0.07f * i, 0.3f + (i % 3) * 0.2f, 1}}));
    y.frame.camera.position = {0, 25, -70};
    y.frame.camera.rotation = glm::angleAxis(glm::radians(20.0f), glm::vec3(1, 0, 0));
    y.frame.items.push_back({y.renderer->add_mesh(make_plane(300, 300)), materials[0], glm::mat4(1.0f)});
    for (int i = 0; y.frame.items.size() < 2000; ++i) {
      const glm::vec3 at{(i % 50) * 3.0f - 75.0f, 1.3f, (i / 50) * 4.0f - 60.0f};
      y.frame.items.push_back({meshes[i % 4], materials[i % 8], glm::translate(glm::mat4(1.0f), at)});
    }
    return y;
  }();
  return yard;
}

void report(benchmark::State& state, const FrameStats& stats) {
  state.counters["draw_calls"] = stats.draw_calls;
  state.counters["shadow_draw_calls"] = stats.shadow_draw_calls;
  state.counters["objects_drawn"] = stats.objects_drawn;
  state.counters["objects_culled"] = stats.objects_culled;
}

void render_frames(benchmark::State& state, const FrameDescription& frame) {
  Yard& y = yard();
  FrameStats stats;
  for (auto _ : state) {
    stats = y.renderer->render(frame);
    y.context->present();  // waits until the frame is finished
  }
  report(state, stats);
}

void BM_FrameWithShadows(benchmark::State& state) { render_frames(state, yard().frame); }

void BM_FrameWithoutShadows(benchmark::State& state) {
  FrameDescription frame = yard().frame;
  frame.sun.shadows = false;
  render_frames(state, frame);
}

void BM_EmptyFrame(benchmark::State& state) {
  FrameDescription frame = yard().frame;
  frame.items.clear();
  render_frames(state, frame);
}

BENCHMARK(BM_FrameWithShadows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameWithoutShadows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
