// Headless speed of the game-play shell: game seconds simulated per wall-clock second, for a run
// that loads "GamePlay" with physics and plays 10 s of it on the deterministic clock.
#include <benchmark/benchmark.h>

#include "platform/core/log.hpp"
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
BENCHMARK(GamePlayShellHeadless)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
