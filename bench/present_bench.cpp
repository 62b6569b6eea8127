// Off-screen frame times at 1280 x 720 through the scene path (components -> frame description ->
// renderer): a yard of 2 000 scene objects with the sun's shadows, without them, and an empty
// scene. Compare the three as ratios; the machines are shared. The difference to the renderer's
// own benchmark of the same yard is the cost of reading the scene.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/world.hpp"
#include "platform/scene/main_camera.hpp"
#include "platform/scene/render_components.hpp"
#include "platform/scene/render_system.hpp"
#include "platform/scene/scene_lighting.hpp"

namespace {

using namespace cy;

struct SceneYard {
  std::unique_ptr<render::RenderContext> context;
  std::unique_ptr<World> world;
  std::unique_ptr<RenderSystem> renderer;
  SceneLighting* lighting = nullptr;
  std::vector<GameObject*> pieces;
};

// Containers, bricks, pipes and girder sections in eight colours, seen from a crane cab.
SceneYard& yard() {
  static SceneYard y = [] {
    SceneYard s;
    s.context = render::RenderContext::create_offscreen({1280, 720});
    main_camera::set_window_size({1280, 720});
    s.world = std::make_unique<World>();
    s.renderer = std::make_unique<RenderSystem>(*s.context, CY_ASSET_DIR);
    s.renderer->set_draw_every_frame(false);
    World& w = *s.world;
    s.lighting = &w.create("Light").add_component<SceneLighting>();
    GameObject& cam = w.create("Camera");
    cam.transform().set_position({0, 25, -70});
    cam.transform().set_euler({20, 0, 0});
    cam.add_component<Camera>();
    const Mesh meshes[] = {{MeshKind::box, {2.4f, 2.6f, 6}},
                           {MeshKind::box, {0.4f, 0.2f, 0.2f}},
                           {MeshKind::cylinder, {1, 3, 1}, 12},
                           {MeshKind::girder, {0.8f, 4, 0.8f}, 3}};
    auto add = [&](const Mesh& mesh, vec4 colour, vec3 at) {
      GameObject& o = w.create("Piece");
      o.transform().set_position(at);
      o.add_component<MeshFilter>().mesh = mesh;
      o.add_component<MeshRenderer>().material.color = colour;
      return &o;
    };
    auto colour = [](int m) { return vec4{0.2f + 0.1f * m, 0.8f - 0.07f * m, 0.3f + (m % 3) * 0.2f, 1}; };
    s.pieces.push_back(add({MeshKind::plane, {300, 1, 300}}, colour(0), vec3(0)));
    for (int i = 0; s.pieces.size() < 2000; ++i)
      s.pieces.push_back(add(meshes[i % 4], colour(i % 8), {(i % 50) * 3.0f - 75.0f, 1.3f, (i / 50) * 4.0f - 60.0f}));
    w.frame(1.0f / 60);
    return s;
  }();
  return y;
}

void draw_frames(benchmark::State& state, bool shadows, bool pieces) {
  SceneYard& y = yard();
  y.lighting->shadows = shadows;
  for (GameObject* o : y.pieces) o->set_active(pieces);
  for (auto _ : state) {
    y.renderer->draw(*y.world);
    y.context->present();  // waits until the frame is finished
  }
  const render::FrameStats& stats = y.renderer->last_stats();
  state.counters["draw_calls"] = stats.draw_calls;
  state.counters["shadow_draw_calls"] = stats.shadow_draw_calls;
  state.counters["objects_drawn"] = stats.objects_drawn;
  state.counters["objects_culled"] = stats.objects_culled;
}

void BM_SceneFrameWithShadows(benchmark::State& state) { draw_frames(state, true, true); }
void BM_SceneFrameWithoutShadows(benchmark::State& state) { draw_frames(state, false, true); }
void BM_SceneEmptyFrame(benchmark::State& state) { draw_frames(state, true, false); }

// Describing the scene alone, without drawing: what the scene path adds per frame.
void BM_SceneFrameDescription(benchmark::State& state) {
  SceneYard& y = yard();
  for (GameObject* o : y.pieces) o->set_active(true);
  SceneFrameBuilder builder(y.renderer->renderer(), CY_ASSET_DIR);
  render::FrameDescription frame;
  for (auto _ : state) {
    builder.build(*y.world, {1280, 720}, frame);
    benchmark::DoNotOptimize(frame.items.data());
  }
  state.counters["items"] = static_cast<double>(frame.items.size());
}

BENCHMARK(BM_SceneFrameWithShadows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneFrameWithoutShadows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneEmptyFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneFrameDescription)->Unit(benchmark::kMicrosecond);

}  // namespace
