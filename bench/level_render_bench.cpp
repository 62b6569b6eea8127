// Frames of each level at 1280 x 720 on each quality level, drawn off-screen through the whole
// scene path, once the level has loaded and played 2 s with nobody at the controls. The scene
// stands still while it is timed, so a frame far slower than the median is a hitch.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "frame_times.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/render/quality.hpp"
#include "platform/scene/effects.hpp"
#include "platform/scene/main_camera.hpp"
#include "platform/scene/physics_system.hpp"
#include "platform/scene/render_system.hpp"
#include "shell/preferences.hpp"

namespace {

using namespace cy;

void BM_LevelFrame(benchmark::State& state) {
  constexpr glm::ivec2 size{1280, 720};
  static const std::unique_ptr<render::RenderContext> context = render::RenderContext::create_offscreen(size);
  log::set_quiet(true);
  const auto quality = static_cast<render::Quality>(state.range(1));
  const render::QualitySettings settings = render::quality_settings(quality, render::is_software_rasteriser(*context));
  effects::set_density(settings.particle_density);
  main_camera::set_window_size(size);
  Preferences::Instance().Level(static_cast<int>(state.range(0)));
  World world;
  PhysicsSystem physics(world);
  if (auto error = world.scenes().load_now("GamePlay")) {
    state.SkipWithError(error->c_str());
    return;
  }
  for (int i = 0; i < 120; ++i) world.frame(1.0f / 60);
  RenderSystem renderer(*context, world.scenes().asset_dir(), settings.renderer);
  renderer.set_draw_every_frame(false);
  renderer.draw(world);  // uploads the level's meshes and pictures: not timed
  context->present();
  FrameClock frames;
  for (auto _ : state) {
    frames.start();
    renderer.draw(world);
    context->present();
    frames.stop();
  }
  state.counters["draw_calls"] = renderer.last_stats().draw_calls;
  state.counters["objects_drawn"] = renderer.last_stats().objects_drawn;
  state.counters["triangles"] = renderer.last_stats().triangles;
  frames.report(state);
  state.SetLabel(render::quality_name(quality));
  log::set_quiet(false);
}
// The first run's test yard, timed as the first run times it: beside the levels' frames, the ratios
// in quality.hpp.
void BM_QualityTestYard(benchmark::State& state) {
  static const std::unique_ptr<render::RenderContext> context = render::RenderContext::create_offscreen({1280, 720});
  std::vector<double> ms;
  for (auto _ : state) ms.push_back(render::time_test_yard(*context));
  std::sort(ms.begin(), ms.end());
  state.counters["test_yard_ms"] = ms[ms.size() / 2];
  state.SetLabel(render::quality_name(render::quality_for_test_yard(ms[ms.size() / 2])));
}
BENCHMARK(BM_QualityTestYard)->Iterations(5)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_LevelFrame)
    ->ArgsProduct({benchmark::CreateDenseRange(1, 10, 1), {0, 1, 2}})
    ->ArgNames({"level", "quality"})
    ->Iterations(12)
    ->Unit(benchmark::kMillisecond);

}  // namespace
