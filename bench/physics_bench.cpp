// Step cost of a busy yard (200 crates in stacks, 4 trucks driving circles) through the game's
// physics world, against plain Bullet stepping the same bodies. Goal: within 1.25x.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/physics_world.hpp"

namespace {

using namespace cy::physics;

constexpr int kCrates = 200;
constexpr int kTrucks = 4;
constexpr float kStep = 0.02f;
constexpr int kWarmUpSteps = 50;

// Crates stand in 5-high stacks on a grid away from the trucks' circles.
glm::vec3 crate_position(int i) {
  const int stack = i / 5;
  const int level = i % 5;
  return {static_cast<float>(stack % 8) * 2.0f - 8.0f, 0.5f + static_cast<float>(level) * 1.01f,
          static_cast<float>(stack / 8) * 2.0f + 30.0f};
}

glm::vec3 truck_position(int i) { return {static_cast<float>(i) * 20.0f - 30.0f, 1.0f, 0.0f}; }

const glm::vec3 kWheelPoints[4] = {
    {-0.9f, -0.3f, -1.4f}, {0.9f, -0.3f, -1.4f}, {-0.9f, -0.3f, 1.4f}, {0.9f, -0.3f, 1.4f}};

Pose at(glm::vec3 p) {
  Pose pose;
  pose.position = p;
  return pose;
}

std::unique_ptr<PhysicsWorld> build_game_yard() {
  auto world = std::make_unique<PhysicsWorld>(WorldSettings{{0, -9.81f, 0}, kStep});
  ColliderDesc ground;
  ground.shape = BoxShape{{100, 0.5f, 100}};
  ground.pose = at({0, -0.5f, 0});
  world->add_collider(ground);
  for (int i = 0; i < kCrates; ++i) {
    BodyDesc crate;
    crate.owner = static_cast<OwnerId>(100 + i);
    crate.pose = at(crate_position(i));
    const BodyId body = world->add_body(crate);
    ColliderDesc box;
    box.body = body;
    world->add_collider(box);
  }
  for (int i = 0; i < kTrucks; ++i) {
    BodyDesc chassis;
    chassis.pose = at(truck_position(i));
    chassis.mass = 1500;
    const BodyId body = world->add_body(chassis);
    ColliderDesc hull;
    hull.body = body;
    hull.shape = BoxShape{{1, 0.5f, 2}};
    world->add_collider(hull);
    WheeledDesc wheeled;
    for (const glm::vec3& p : kWheelPoints) wheeled.wheels.push_back({p, 0.4f, 0.3f, p.z > 0, p.z < 0, true});
    VehicleDesc desc;
    desc.mode = wheeled;
    const VehicleId vehicle = world->add_vehicle(body, desc);
    world->vehicle(vehicle).set_input({0.5f, 0.6f, 0});
  }
  for (int i = 0; i < kWarmUpSteps; ++i) world->step();
  return world;
}

// A Bullet body of `shape` at `p`, added to `world` and kept in `bodies`.
btRigidBody& add_raw_body(btDiscreteDynamicsWorld& world, std::vector<std::unique_ptr<btRigidBody>>& bodies,
                          btCollisionShape& shape, float mass, glm::vec3 p) {
  btVector3 inertia(0, 0, 0);
  if (mass > 0) shape.calculateLocalInertia(mass, inertia);
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
  info.m_startWorldTransform.setOrigin(btVector3(p.x, p.y, p.z));
  bodies.push_back(std::make_unique<btRigidBody>(info));
  world.addRigidBody(bodies.back().get());
  return *bodies.back();
}

// The same yard written directly against Bullet.
struct RawYard {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  btBoxShape ground_shape{btVector3(100, 0.5f, 100)};
  btBoxShape crate_shape{btVector3(0.5f, 0.5f, 0.5f)};
  btBoxShape hull_shape{btVector3(1, 0.5f, 2)};
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::unique_ptr<btDefaultVehicleRaycaster> raycaster;
  std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;

  btRigidBody& add(btCollisionShape& shape, float mass, glm::vec3 p) {
    return add_raw_body(world, bodies, shape, mass, p);
  }

  RawYard() {
    world.setGravity(btVector3(0, -9.81f, 0));
    add(ground_shape, 0, {0, -0.5f, 0});
    for (int i = 0; i < kCrates; ++i) add(crate_shape, 1, crate_position(i));
    raycaster = std::make_unique<btDefaultVehicleRaycaster>(&world);
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = 40;
    tuning.m_maxSuspensionForce = 150000;
    for (int i = 0; i < kTrucks; ++i) {
      btRigidBody& chassis = add(hull_shape, 1500, truck_position(i));
      chassis.setActivationState(DISABLE_DEACTIVATION);
      vehicles.push_back(std::make_unique<btRaycastVehicle>(tuning, &chassis, raycaster.get()));
      btRaycastVehicle& v = *vehicles.back();
      v.setCoordinateSystem(0, 1, 2);
      for (const glm::vec3& p : kWheelPoints) {
        v.addWheel(btVector3(p.x, p.y, p.z), btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.3f, 0.4f, tuning, p.z > 0);
      }
      for (int w = 0; w < 4; ++w) {
        if (kWheelPoints[w].z < 0) v.applyEngineForce(2250, w);
        else v.setSteeringValue(0.3f, w);
      }
      world.addAction(&v);
    }
    for (int i = 0; i < kWarmUpSteps; ++i) world.stepSimulation(kStep, 0, kStep);
  }
  ~RawYard() {
    for (auto& v : vehicles) world.removeAction(v.get());
    for (auto& b : bodies) world.removeRigidBody(b.get());
  }
};

void BM_GameWorldYardStep(benchmark::State& state) {
  auto world = build_game_yard();
  for (auto _ : state) {
    world->step();
    benchmark::DoNotOptimize(world->contacts().data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GameWorldYardStep)->Unit(benchmark::kMicrosecond);

void BM_RawBulletYardStep(benchmark::State& state) {
  auto yard = std::make_unique<RawYard>();
  for (auto _ : state) {
    yard->world.stepSimulation(kStep, 0, kStep);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RawBulletYardStep)->Unit(benchmark::kMicrosecond);

// --- The glue's cost against plain Bullet at several sizes ----------------------------------------
//
// The same bodies stepped (or built) by the game's physics world and by plain Bullet with the same
// world settings, timed side by side in one loop so that both see the same machine load. Each
// benchmark reports both times and their ratio ("x_raw"; 1.0 is no cost at all). Awake: balls
// spinning on the spot on the ground (about the upright, which no contact slows), fast enough
// never to sleep.
// Asleep: crates standing on the ground apart, settled until every one sleeps.

namespace scale {

constexpr float kLane = 1.5f;  // across, between balls or crates
constexpr float kRow = 3.0f;   // along, between balls or crates
constexpr float kSpin = 3.0f;  // radians per second, well above the sleeping threshold
constexpr float kGroundHalf = 500.0f;

glm::vec3 place(int i, int count) {
  const int lanes = std::max(1, static_cast<int>(std::sqrt(static_cast<float>(count))));
  const float x = static_cast<float>(i % lanes) * kLane;
  const float z = static_cast<float>(i / lanes) * kRow;
  return {x, 0.5f, z};
}

// Steps until every dynamic body sleeps (asleep) or the balls spin steadily (awake).
constexpr int kSettleSteps = 300;

struct GameScale {
  PhysicsWorld world{WorldSettings{{0, -9.81f, 0}, kStep}};
  std::vector<BodyId> bodies;
  GameScale(int count, bool awake) {
    ColliderDesc ground;
    ground.shape = BoxShape{{kGroundHalf, 0.5f, kGroundHalf}};
    ground.pose = at({0, -0.5f, 0});
    world.add_collider(ground);
    for (int i = 0; i < count; ++i) {
      BodyDesc desc;
      desc.owner = static_cast<OwnerId>(i + 1);
      desc.pose = at(place(i, count));
      desc.angular_drag = 0;  // as plain Bullet: nothing slows the balls
      const BodyId body = bodies.emplace_back(world.add_body(desc));
      ColliderDesc shape;
      shape.body = body;
      if (awake) shape.shape = SphereShape{0.5f};
      world.add_collider(shape);
      if (awake) world.set_angular_velocity(body, {0, kSpin, 0});
    }
  }
};

struct RawScale {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  btBoxShape ground_shape{btVector3(kGroundHalf, 0.5f, kGroundHalf)};
  btBoxShape crate_shape{btVector3(0.5f, 0.5f, 0.5f)};
  btSphereShape ball_shape{0.5f};
  std::vector<std::unique_ptr<btRigidBody>> bodies;

  btRigidBody& add(btCollisionShape& shape, float mass, glm::vec3 p) {
    return add_raw_body(world, bodies, shape, mass, p);
  }

  RawScale(int count, bool awake) {
    world.setGravity(btVector3(0, -9.81f, 0));
    world.setForceUpdateAllAabbs(false);  // as the game's world: sleeping bodies keep their boxes
    add(ground_shape, 0, {0, -0.5f, 0});
    for (int i = 0; i < count; ++i) {
      btRigidBody& body = add(awake ? static_cast<btCollisionShape&>(ball_shape) : crate_shape, 1, place(i, count));
      if (awake) body.setAngularVelocity(btVector3(0, kSpin, 0));
    }
  }
  ~RawScale() {
    for (auto& b : bodies) world.removeRigidBody(b.get());
  }
};

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

void report(benchmark::State& state, double game, double raw, const char* label) {
  const double n = static_cast<double>(state.iterations());
  state.counters["glue_us"] = game / n * 1e6;
  state.counters["raw_us"] = raw / n * 1e6;
  state.counters["x_raw"] = raw > 0 ? game / raw : 0;
  state.SetLabel(label);
}

// Argument 0: the body count; argument 1: 1 awake, 0 asleep. The manual time is the game's step.
void BM_GlueStepVsRaw(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const bool awake = state.range(1) != 0;
  GameScale game(count, awake);
  RawScale raw(count, awake);
  for (int i = 0; i < kSettleSteps; ++i) {
    game.world.step();
    raw.world.stepSimulation(kStep, 0, kStep);
  }
  double game_time = 0, raw_time = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    game.world.step();
    benchmark::DoNotOptimize(game.world.contacts().data());
    const double g = seconds_since(start);
    start = Clock::now();
    raw.world.stepSimulation(kStep, 0, kStep);
    benchmark::ClobberMemory();
    const double r = seconds_since(start);
    state.SetIterationTime(g);
    game_time += g;
    raw_time += r;
  }
  int sleeping = 0;
  for (const auto& b : raw.bodies)
    if (!b->isStaticObject() && !b->isActive()) ++sleeping;
  for (const BodyId b : game.bodies)
    if (game.world.is_sleeping(b)) ++sleeping;
  if (sleeping != (awake ? 0 : 2 * count)) state.SkipWithError("the bodies are not in the state named");
  report(state, game_time, raw_time, awake ? "awake" : "asleep");
}
BENCHMARK(BM_GlueStepVsRaw)
    ->ArgsProduct({{10, 100, 1000, 5000}, {1, 0}})
    ->ArgNames({"bodies", "awake"})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Building the world of standing crates: every body with its collider, then the first step.
// Tearing down is not timed.
void BM_GlueBuildVsRaw(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  double game_time = 0, raw_time = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    auto game = std::make_unique<GameScale>(count, false);
    game->world.step();
    const double g = seconds_since(start);
    start = Clock::now();
    auto raw = std::make_unique<RawScale>(count, false);
    raw->world.stepSimulation(kStep, 0, kStep);
    const double r = seconds_since(start);
    state.SetIterationTime(g);
    game_time += g;
    raw_time += r;
  }
  report(state, game_time, raw_time, "building");
}
BENCHMARK(BM_GlueBuildVsRaw)
    ->Arg(1000)
    ->Arg(5000)
    ->ArgNames({"bodies"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace scale
}  // namespace
