// Headless speed of the game-play shell: game seconds simulated per wall-clock second, for a run
// that loads "GamePlay" with physics and plays 10 s of it on the deterministic clock.
#include <benchmark/benchmark.h>

#include "platform/core/json_file_cache.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene_loader.hpp"
#include "platform/core/text_file.hpp"
#include "platform/core/world.hpp"
#include "platform/scene/physics_system.hpp"
#include "shell/preferences.hpp"

static void GamePlayShellHeadless(benchmark::State& state) {
  cy::log::set_quiet(true);
  cy::Preferences::Instance().Level(static_cast<int>(state.range(0)));
  constexpr int kFrames = 600;  // 10 s of game time
  for (auto _ : state) {
    cy::World world;
    cy::PhysicsSystem physics(world);
    if (auto e = world.scenes().load_now("GamePlay")) {
      state.SkipWithError(e->c_str());
      break;
    }
    for (int i = 0; i < kFrames; ++i) world.frame(1.0f / 60);
  }
  state.counters["game_s_per_wall_s"] =
      benchmark::Counter(10.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  cy::log::set_quiet(false);
}
BENCHMARK(GamePlayShellHeadless)->DenseRange(1, 10)->Unit(benchmark::kMillisecond);

// Frames of a level once it is loaded and has settled, nobody at the controls: 1 s of game time
// (60 frames) an iteration, so the counter is the steady-state speed without the load.
static void GamePlaySteadyFrames(benchmark::State& state) {
  cy::log::set_quiet(true);
  cy::Preferences::Instance().Level(static_cast<int>(state.range(0)));
  cy::World world;
  cy::PhysicsSystem physics(world);
  if (auto e = world.scenes().load_now("GamePlay")) {
    state.SkipWithError(e->c_str());
    return;
  }
  for (int i = 0; i < 120; ++i) world.frame(1.0f / 60);
  for (auto _ : state)
    for (int i = 0; i < 60; ++i) world.frame(1.0f / 60);
  state.counters["game_s_per_wall_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  cy::log::set_quiet(false);
}
BENCHMARK(GamePlaySteadyFrames)->DenseRange(1, 10)->Unit(benchmark::kMillisecond);

// Reading "GamePlay" into objects (every level's sub-tree, with the prefabs they place), and the
// whole load: the old scene replaced and the new one placed and started.
// A load after the first (the prefabs' text unchanged since, so not parsed again), and with
// `first_load` each time as the first load of a run.
static void GamePlayLoad(benchmark::State& state, bool first_load) {
  cy::log::set_quiet(true);
  cy::World world;
  const std::string file = world.scenes().asset_dir() + "/scenes/GamePlay.json";
  const std::size_t files_before = cy::text_files_read();
  for (auto _ : state) {
    auto result = cy::load_scene_file(world, file, world.scenes().asset_dir());
    if (auto* e = std::get_if<cy::LoadError>(&result)) {
      state.SkipWithError(e->message().c_str());
      break;
    }
    state.PauseTiming();
    std::get<cy::LoadedRoots>(result).clear();
    if (first_load) cy::forget_json_files();
    state.ResumeTiming();
  }
  state.counters["files_per_load"] =
      static_cast<double>(cy::text_files_read() - files_before) / static_cast<double>(state.iterations());
  cy::log::set_quiet(false);
}
static void GamePlayLoadFile(benchmark::State& state) { GamePlayLoad(state, false); }
static void GamePlayLoadFileFirst(benchmark::State& state) { GamePlayLoad(state, true); }
BENCHMARK(GamePlayLoadFile)->Unit(benchmark::kMillisecond);
BENCHMARK(GamePlayLoadFileFirst)->Unit(benchmark::kMillisecond);

static void GamePlayLoadNow(benchmark::State& state) {
  cy::log::set_quiet(true);
  cy::Preferences::Instance().Level(1);
  cy::World world;
  for (auto _ : state) {
    if (auto e = world.scenes().load_now("GamePlay")) {
      state.SkipWithError(e->c_str());
      break;
    }
  }
  cy::log::set_quiet(false);
}
BENCHMARK(GamePlayLoadNow)->Unit(benchmark::kMillisecond);
