// Frame cost while the well of 200 pieces is being built: one frame of game code (tweens, the
// next piece's clone and dressing, the pile's shrink) without drawing, and with the scene path
// drawing off-screen at 1280 x 720, where the draw calls should stay flat as pieces are added
// (same-mesh pieces are instanced). A fresh well is started whenever one is finished.
#include <benchmark/benchmark.h>

#include <memory>

#include "../tests/missions/well_fixture.hpp"
#include "platform/core/log.hpp"
#include "platform/scene/main_camera.hpp"
#include "platform/scene/render_system.hpp"
#include "platform/scene/scene_lighting.hpp"
#include "platform/storage/settings_store.hpp"
#include "shell/preferences.hpp"

namespace {

using namespace cy;

constexpr int kPieces = 200;

struct WellRun {
  std::unique_ptr<World> world;
  testing::WellYard yard;

  void restart() {
    world.reset();
    world = std::make_unique<World>();
    world->create("Light").add_component<SceneLighting>();
    GameObject& eye = world->create("Camera");
    eye.transform().set_position({0, 12, -30});
    eye.transform().set_euler({15, 0, 0});
    eye.add_component<Camera>();
    yard = testing::build_well(*world, kPieces);
    world->frame(1.0f / 60);
    yard.well->on_trigger_enter(Contact{yard.blueprint, yard.blueprint});
  }
  bool building() const { return yard.well->piece_index() < yard.well->pieces_total(); }
};

void run(benchmark::State& state, RenderSystem* renderer, WellRun& well) {
  int max_calls = 0, first_calls = -1;
  for (auto _ : state) {
    if (!well.building()) {
      state.PauseTiming();
      well.restart();
      state.ResumeTiming();
    }
    well.world->frame(1.0f / 60);
    if (renderer) {
      const int calls = renderer->draw(*well.world).draw_calls;
      if (first_calls < 0) first_calls = calls;
      max_calls = std::max(max_calls, calls);
    }
  }
  if (renderer) {
    state.counters["draw_calls_first"] = first_calls;
    state.counters["draw_calls_max"] = max_calls;
  }
}

void prepare() {
  log::set_quiet(true);
  SettingsStore::instance().delete_all();
  Preferences::ForgetInstance();
  Preferences::Instance().Level(4);
}

void WellBuildingFrame(benchmark::State& state) {
  prepare();
  WellRun well;
  well.restart();
  run(state, nullptr, well);
  log::set_quiet(false);
}
BENCHMARK(WellBuildingFrame)->Unit(benchmark::kMicrosecond);

void WellBuildingFrameDrawn(benchmark::State& state) {
  prepare();
  std::unique_ptr<render::RenderContext> context;
  try {
    context = render::RenderContext::create_offscreen({1280, 720});
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  main_camera::set_window_size({1280, 720});
  WellRun well;
  well.restart();
  RenderSystem renderer(*context, CY_ASSET_DIR);
  renderer.set_draw_every_frame(false);
  run(state, &renderer, well);
  log::set_quiet(false);
}
BENCHMARK(WellBuildingFrameDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace
