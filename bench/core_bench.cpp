// Engine core costs: component dispatch against a plain loop of virtual calls, running tweens,
// waiting routines, and loading a 5 000-object scene file.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/register.hpp"
#include "platform/core/scene_loader.hpp"
#include "platform/core/world.hpp"

namespace cy {
namespace {

constexpr int kCount = 10'000;
constexpr float kFrame = 1.0f / 60;

// A component with a little per-step and per-frame work, as machines have.
struct BenchTicker : Component {
  float travelled = 0;
  int steps = 0;
  void on_step() override { travelled += world().time().delta; }
  void on_frame() override { ++steps; }
};
CY_COMPONENT(BenchTicker, "a test fixture") {}

// Fields of several kinds and a reference, as the yard's parts have.
struct BenchPart : Component {
  int load = 0;
  float speed = 0;
  vec3 offset{0};
  std::string label;
  Ref<GameObject> next;
};
CY_COMPONENT(BenchPart, "a test fixture") {
  r.field("load", &BenchPart::load);
  r.field("speed", &BenchPart::speed);
  r.field("offset", &BenchPart::offset);
  r.field("label", &BenchPart::label);
  r.field("next", &BenchPart::next).optional();
}

std::vector<Component*> make_tickers(World& world) {
  std::vector<Component*> out;
  for (int i = 0; i < kCount; ++i) out.push_back(&world.create("Ticker").add_component<BenchTicker>());
  world.frame(kFrame);  // everything started
  return out;
}

// The world's frame with 10 000 tickers: 50 steps and 60 frames per game second.
void CoreDispatchFrame(benchmark::State& state) {
  World world;
  make_tickers(world);
  for (auto _ : state) world.frame(kFrame);
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(CoreDispatchFrame)->Unit(benchmark::kMicrosecond);

// The same calls made by hand over the same objects: the floor the dispatch is measured against.
void CorePlainVirtualLoop(benchmark::State& state) {
  World world;
  std::vector<Component*> tickers = make_tickers(world);
  double accumulator = 0;
  for (auto _ : state) {
    accumulator += kFrame;
    while (accumulator + 1e-6 >= 0.02) {
      accumulator -= 0.02;
      for (Component* c : tickers) c->on_step();
    }
    for (Component* c : tickers) c->on_frame();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(CorePlainVirtualLoop)->Unit(benchmark::kMicrosecond);

void CoreRunningTweens(benchmark::State& state) {
  World world;
  for (int i = 0; i < kCount; ++i) tween::move(world.create("Crate"), {0, 10, 0}, 1e6f).ease(Ease::in_out_sine);
  world.frame(kFrame);
  for (auto _ : state) world.frame(kFrame);
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(CoreRunningTweens)->Unit(benchmark::kMicrosecond);

Routine wait_long() { co_await wait_seconds(1e9); }
Routine resume_every_frame() {
  for (;;) co_await next_frame();
}

// Routines that wait on the clock (argument 0) or resume every frame (argument 1).
void CoreWaitingRoutines(benchmark::State& state) {
  World world;
  auto& host = world.create("Host").add_component<BenchPart>();
  for (int i = 0; i < kCount; ++i) host.start_routine(state.range(0) ? resume_every_frame() : wait_long());
  for (auto _ : state) world.frame(kFrame);
  state.SetItemsProcessed(state.iterations() * kCount);
  state.SetLabel(state.range(0) ? "resuming every frame" : "waiting on game time");
}
BENCHMARK(CoreWaitingRoutines)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A scene of 1 000 cranes, each with four parts: 5 000 objects, each with a component whose
// reference points at a sibling.
std::string write_big_scene() {
  using json = nlohmann::json;
  json objects = json::array();
  for (int i = 0; i < 1000; ++i) {
    json crane = {{"name", "Crane" + std::to_string(i)},
                  {"position", {i, 0, 0}},
                  {"components", {{{"type", "BenchPart"}, {"load", i}, {"label", "crane"}}}}};
    json parts = json::array();
    for (int p = 0; p < 4; ++p) {
      parts.push_back({{"name", "Part" + std::to_string(p)},
                       {"position", {0, p, 0}},
                       {"rotation", {0, 90 * p, 0}},
                       {"components",
                        {{{"type", "BenchPart"},
                          {"speed", 1.5},
                          {"offset", {1, 2, 3}},
                          {"next", "Crane" + std::to_string(i) + "/Part" + std::to_string((p + 1) % 4)}}}}});
    }
    crane["children"] = parts;
    objects.push_back(crane);
  }
  std::string dir = (std::filesystem::temp_directory_path() / "craneyard-bench-XXXXXX").string();
  if (!mkdtemp(dir.data())) return {};
  std::filesystem::create_directories(dir + "/scenes");
  const std::string file = dir + "/scenes/Big.json";
  std::ofstream(file) << json{{"objects", objects}}.dump(1);
  return file;
}

void CoreLoadSceneFile5000(benchmark::State& state) {
  const std::string file = write_big_scene();
  const std::string dir = std::filesystem::path(file).parent_path().parent_path().string();
  World world;
  for (auto _ : state) {
    auto result = load_scene_file(world, file, dir);
    if (auto* e = std::get_if<LoadError>(&result)) {
      state.SkipWithError(e->message().c_str());
      break;
    }
    state.PauseTiming();
    std::get<LoadedRoots>(result).clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 5000);
  std::filesystem::remove_all(dir);
}
BENCHMARK(CoreLoadSceneFile5000)->Unit(benchmark::kMillisecond);

// The same scene loaded by the scene manager, replacing the previous copy and starting it.
void CoreSceneReplace5000(benchmark::State& state) {
  const std::string file = write_big_scene();
  const std::string dir = std::filesystem::path(file).parent_path().parent_path().string();
  World world;
  world.scenes().set_asset_dir(dir);
  for (auto _ : state) {
    if (auto e = world.scenes().load_now("Big")) {
      state.SkipWithError(e->c_str());
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * 5000);
  std::filesystem::remove_all(dir);
}
BENCHMARK(CoreSceneReplace5000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cy
