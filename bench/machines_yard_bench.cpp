// Headless speed of the machines' test yards played by their input scripts, with physics:
// game seconds simulated per wall-clock second (each iteration loads the yard and plays it).
#include <benchmark/benchmark.h>

#include "platform/core/log.hpp"
#include "platform/core/text_file.hpp"
#include "platform/core/world.hpp"
#include "platform/input/axes.hpp"
#include "platform/input/input_script.hpp"
#include "platform/input/input_system.hpp"
#include "platform/scene/physics_system.hpp"
#include "platform/storage/settings_store.hpp"
#include "shell/preferences.hpp"

namespace {

// Game time, not wall time: the play loop steps 1/60 s frames until the world's clock reaches it,
// about 2400 frames when game time runs at full rate. The rate counter multiplies by the same
// constant, so the two stay in step.
constexpr double kSeconds = 40;

void MachineYardPlayed(benchmark::State& state, const char* scene, const char* script) {
  cy::log::set_quiet(true);
  const std::string file = std::string(CY_ASSET_DIR) + "/../tests/yards/scripts/" + script;
  std::vector<cy::ScriptLine> lines;
  // Parsed once, ahead of the timed loop, so reading the script costs the figures nothing and
  // every iteration replays the same lines.
  if (auto e = cy::parse_input_script(cy::read_text_file(file).value_or(""), file, lines)) {
    state.SkipWithError(e->message.c_str());
    return;
  }
  for (auto _ : state) {
    // Settings, preferences and axes outlive a World, so they are reset here; otherwise one run's
    // leftovers could change how the next one plays.
    cy::SettingsStore::instance().delete_all();
    cy::Preferences::ForgetInstance();
    cy::axes::clear();
    cy::World world;
    cy::InputSystem input({1280, 720});
    world.add_system(input);
    // The player feeds the input system through its sink, so the input system has to be built
    // first and outlive it.
    cy::InputScriptPlayer player(lines, file, input.script_sink());
    world.add_system(player);
    cy::PhysicsSystem physics(world);
    if (auto e = world.scenes().load_now(scene)) {
      state.SkipWithError(e->c_str());
      break;
    }
    while (world.time().time < kSeconds) world.frame(1.0f / 60);
    // Both systems are locals declared after the world and die before it, so they are unregistered
    // while still alive.
    world.remove_system(player);
    world.remove_system(input);
  }
  // kIsRate divides the total by the measured time: 3 iterations give 120 game seconds, which over
  // 6 measured seconds reports 20. Loading the yard counts in that time.
  state.counters["game_s_per_wall_s"] =
      benchmark::Counter(kSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  cy::log::set_quiet(false);
}

}  // namespace

BENCHMARK_CAPTURE(MachineYardPlayed, TowerCrane, "yards/tower-crane", "tower-crane.input")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MachineYardPlayed, MobileCrane, "yards/mobile-crane", "mobile-crane.input")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MachineYardPlayed, SeaPortCrane, "yards/sea-port-crane", "sea-port-crane.input")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MachineYardPlayed, PalletJack, "yards/pallet-jack", "pallet-jack.input")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MachineYardPlayed, TruckTrailer, "yards/truck-trailer", "truck-trailer.input")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MachineYardPlayed, Loader, "yards/loader", "loader.input")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MachineYardPlayed, Excavator, "yards/excavator", "excavator.input")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MachineYardPlayed, Car, "yards/car", "car.input")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MachineYardPlayed, PathFollower, "yards/path-follower", "path-follower.input")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MachineYardPlayed, WalkingFollower, "yards/walking-follower", "walking-follower.input")
    ->Unit(benchmark::kMillisecond);
