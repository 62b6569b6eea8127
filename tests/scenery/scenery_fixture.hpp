#pragma once
// A world on the deterministic clock with a physics system, loading scenes from JSON text.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/object_path.hpp"
#include "platform/core/scene_loader.hpp"
#include "platform/core/world.hpp"
#include "platform/scene/physics_system.hpp"

namespace cy::testing {

class SceneryTest : public ::testing::Test {
 protected:
  void load(const std::string& scene) {
    auto loaded = load_scene_json(world, nlohmann::json::parse(scene), "test scene", CY_ASSET_DIR);
    if (auto* error = std::get_if<LoadError>(&loaded)) FAIL() << error->message();
    world.place_roots(std::move(std::get<LoadedRoots>(loaded)));
  }
  std::string load_error(const std::string& scene) {
    auto loaded = load_scene_json(world, nlohmann::json::parse(scene), "test scene", CY_ASSET_DIR);
    auto* error = std::get_if<LoadError>(&loaded);
    return error ? error->message() : "";
  }
  GameObject& object(const std::string& path) {
    GameObject* o = find_by_path(world, path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  template <class T>
  T& component(const std::string& path) {
    return *object(path).get_component<T>();
  }

  World world;
  PhysicsSystem physics{world};
};

}  // namespace cy::testing
