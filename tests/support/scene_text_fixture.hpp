#pragma once
// A world with a physics system on the deterministic clock, loading scenes given as JSON text of
// the scene format, and finding their objects by path.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "platform/core/object_path.hpp"
#include "platform/core/scene_loader.hpp"
#include "platform/core/world.hpp"
#include "platform/scene/physics_system.hpp"

namespace cy::testing {

class SceneTextTest : public ::testing::Test {
 protected:
  // Loads the scene text into the running world.
  void load(const std::string& scene) {
    auto loaded = load_scene_json(world, nlohmann::json::parse(scene), "test scene", CY_ASSET_DIR);
    if (auto* error = std::get_if<LoadError>(&loaded)) FAIL() << error->message();
    world.place_roots(std::move(std::get<LoadedRoots>(loaded)));
  }
  // The load error's message, or "" when the scene loads.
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
    T* c = object(path).get_component<T>();
    if (!c) throw std::runtime_error("no such component on " + path);
    return *c;
  }

  World world;
  PhysicsSystem physics{world};
};

}  // namespace cy::testing
