// Step cost of a busy yard through the scene's components: 200 crates in 5-high stacks and 4
// trucks driving circles on the rig's axes, each a scene object with a Rigidbody, a collider and
// (trucks) a VehicleController. The layout is the one of physics_bench.cpp, so the figures compare
// with BM_RawBulletYardStep (plain Bullet stepping the same bodies; goal within 1.25x) and
// BM_GameWorldYardStep (the physics world without the scene).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/world.hpp"
#include "platform/input/axes.hpp"
#include "platform/scene/physics_components.hpp"
#include "platform/scene/physics_system.hpp"
#include "platform/scene/vehicle_controller.hpp"

namespace {

using namespace cy;

constexpr int kCrates = 200;
constexpr int kTrucks = 4;
constexpr int kWarmUpSteps = 50;

vec3 crate_position(int i) {
  const int stack = i / 5;
  const int level = i % 5;
  return {static_cast<float>(stack % 8) * 2.0f - 8.0f, 0.5f + static_cast<float>(level) * 1.01f,
          static_cast<float>(stack / 8) * 2.0f + 30.0f};
}

vec3 truck_position(int i) { return {static_cast<float>(i) * 20.0f - 30.0f, 1.0f, 0.0f}; }

struct ComponentYard {
  World world;
  PhysicsSystem physics{world};

  ComponentYard() {
    world.create("Ground").add_component<GroundCollider>().size = {200, 1, 200};
    for (int i = 0; i < kCrates; ++i) {
      GameObject& crate = world.create("Crate" + std::to_string(i));
      crate.transform().set_position(crate_position(i));
      crate.add_component<Rigidbody>();
      crate.add_component<BoxCollider>();
    }
    for (int i = 0; i < kTrucks; ++i) {
      GameObject& truck = world.create("Truck" + std::to_string(i));
      truck.transform().set_position(truck_position(i));
      truck.add_component<Rigidbody>().mass = 1500;
      truck.add_component<BoxCollider>().size = {2, 1, 4};
      auto& vehicle = truck.add_component<VehicleController>();
      vehicle.canControl = true;
      vehicle.wheelRadius = 0.4f;
      vehicle.suspensionRest = 0.3f;
      for (float x : {-0.9f, 0.9f})
        for (float z : {-1.4f, 1.4f}) vehicle.wheelOffsets.push_back({x, -0.6f, z});
    }
    axes::set("Vertical", 0.5f);
    axes::set("Horizontal", 0.6f);
    for (int i = 0; i < kWarmUpSteps; ++i) step();
  }
  ~ComponentYard() { axes::clear(); }

  void step() { world.frame(world.time().step); }  // one physics step per frame
};

void BM_ComponentYardStep(benchmark::State& state) {
  auto yard = std::make_unique<ComponentYard>();
  for (auto _ : state) {
    yard->step();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ComponentYardStep)->Unit(benchmark::kMicrosecond);

}  // namespace
