#pragma once
// A world with a physics system, scenes given as JSON, and a component that writes down every
// contact call it gets ("enter Crate", "exit Crate", "hit Ground", "particle UpComing").
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/core/scene_loader.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input_script.hpp"
#include "platform/scene/physics_components.hpp"
#include "platform/scene/physics_system.hpp"
#include "scene_text_fixture.hpp"

namespace cy::testing {

class ContactLog : public Component {
 public:
  // What the log does on a trigger enter besides writing it down.
  enum class Reaction { none, destroy_other, disable_own_colliders, deactivate_other };
  Reaction reaction = Reaction::none;

  std::vector<std::string> lines;
  std::vector<Contact> contacts;

  void on_trigger_enter(const Contact& c) override;
  void on_trigger_stay(const Contact& c) override { note("stay", c); }
  void on_trigger_exit(const Contact& c) override { note("exit", c); }
  void on_collision_enter(const Contact& c) override { note("hit", c); }
  void on_particle_hit(GameObject& other) override { lines.push_back("particle " + other.name); }

  std::vector<std::string> without_stays() const;
  int count(const std::string& line) const;

 private:
  void note(const char* what, const Contact& c) {
    lines.push_back(std::string(what) + " " + c.other->name);
    contacts.push_back(c);
  }
};

class PhysicsScene : public SceneTextTest {
 protected:
  ContactLog& log_of(const std::string& path) { return component<ContactLog>(path); }

  // Frames of exactly one physics step each.
  void steps(int n) {
    for (int i = 0; i < n; ++i) world.frame(world.time().step);
  }
  void seconds(float s) { steps(static_cast<int>(s / world.time().step + 0.5f)); }

  vec3 position(const std::string& path) { return object(path).transform().position(); }
};

}  // namespace cy::testing
