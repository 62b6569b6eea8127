// Step cost of a busy yard (200 crates in stacks, 4 trucks driving circles) through the game's
// physics world, against plain Bullet stepping the same bodies. Goal: within 1.25x.
#include <benchmark/benchmark.h>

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
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape.calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
    info.m_startWorldTransform.setOrigin(btVector3(p.x, p.y, p.z));
    bodies.push_back(std::make_unique<btRigidBody>(info));
    world.addRigidBody(bodies.back().get());
    return *bodies.back();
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

}  // namespace
