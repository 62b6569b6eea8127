// Headless speed of the game-play shell: game seconds simulated per wall-clock second.
#include <benchmark/benchmark.h>

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/storage/settings_store.hpp"
#include "shell/preferences.hpp"

static void GamePlayShellHeadless(benchmark::State& state) {
  cy::log::set_quiet(true);
  cy::Preferences::Instance().Level(4);
  cy::World world;
  if (auto e = world.scenes().load_now("GamePlay")) {
    state.SkipWithError(e->c_str());
    return;
  }
  constexpr int kFrames = 600;  // 10 s of game time on the deterministic clock
  for (auto _ : state) {
    for (int i = 0; i < kFrames; ++i) world.frame(1.0f / 60);
  }
  state.counters["game_s_per_wall_s"] =
      benchmark::Counter(10.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  cy::log::set_quiet(false);
}
BENCHMARK(GamePlayShellHeadless)->Unit(benchmark::kMillisecond);
