#pragma once
// A world for the machines on the deterministic clock: frames of exactly one physics step, the
// current level stored in an empty settings store, and the three cranes built from plain objects
// with the proportions of the prefabs (the trolley runs on the jib's local Z, the rope hangs down).
#include <gtest/gtest.h>

#include <memory>

#include "machines/cran_controller.hpp"
#include "machines/freak_manager.hpp"
#include "machines/mobile_tower_crane.hpp"
#include "machines/sea_port_crane.hpp"
#include "platform/core/world.hpp"
#include "platform/input/axes.hpp"
#include "platform/storage/settings_store.hpp"
#include "platform/ui/widgets.hpp"
#include "shell/preferences.hpp"

namespace cy::testing {

inline void store_level(int level) {
  SettingsStore::instance().delete_all();
  Preferences::ForgetInstance();
  Preferences::Instance().Level(level);
}

class MachineWorld : public ::testing::Test {
 protected:
  MachineWorld() {
    axes::clear();
    store_level(1);
  }

  // One frame holding exactly one physics step.
  void steps(int n) {
    for (int i = 0; i < n; ++i) world->frame(world->time().step);
  }
  GameObject& make(const char* name, GameObject* parent = nullptr, vec3 local = vec3(0)) {
    GameObject& o = world->create(name, parent);
    o.transform().set_local_position(local);
    return o;
  }

  CranController& tower_crane() {
    GameObject& root = make("TowerCrane");
    GameObject& slewing = make("Slewing", &root, {0, 40, 0});
    GameObject& trolley = make("Trolley", &slewing, {0, 0, 20});
    GameObject& rope = make("Rope", &trolley);
    GameObject& end = make("HookPosition", &rope, {0, -1, 0});
    auto& c = root.add_component<CranController>();
    c.rotatPart = slewing;
    c.scrollPart = trolley;
    c.minRotatePart = -90;
    c.maxRotatePart = 90;
    c.controls = make("Controls");
    c.rope = rope;
    c.hook = make("Hook");
    c.hookPosition = end;
    c.base1 = make("Base");
    c.basePoint = make("BasePoint", &slewing, {0, 0, -10});
    return c;
  }

  MobileTowerCrane& mobile_crane() {
    GameObject& root = make("MobileCrane");
    GameObject& body = make("Body", &root, {0, 2, 0});
    GameObject& boom = make("Boom", &body, {0, 1, 0});
    GameObject& part1 = make("Section1", &boom);
    part1.transform().set_local_euler({0, -90, 0});  // forward along the boom's -X
    GameObject& part2 = make("Section2", &part1);
    GameObject& rope = make("Rope", &part2, {0, 0, 8});
    auto& c = root.add_component<MobileTowerCrane>();
    c.body = body;
    c.lBow = boom;
    c.minBody = -90;
    c.maxBody = 90;
    c.minLBow = -10;
    c.maxLBow = 70;
    c.operatingControls = make("MobileControls");
    c.extendPart1 = part1;
    c.extendPart2 = part2;
    c.rope = rope;
    c.hook = make("MobileHook");
    c.followPoint = make("FollowPoint", &rope, {0, -1, 0});
    return c;
  }

  SeaPortCrane& sea_port_crane() {
    GameObject& root = make("SeaPortCrane");
    GameObject& trolley = make("Trolley", &root, {0, 30, 0});
    GameObject& rope = make("Rope", &trolley);
    auto& c = root.add_component<SeaPortCrane>();
    c.hook = make("PortHook");
    c.hookPosition = make("HookPosition", &rope, {0, -1, 0});
    c.scrollPart = trolley;
    c.rope = rope;
    c.scrollSlider = slider("ScrollSlider");
    c.ropeSlider = slider("RopeSlider");
    return c;
  }

  Slider& slider(const char* name) {
    auto& s = make(name).add_component<Slider>();
    s.minValue = -1;
    s.maxValue = 1;
    return s;
  }

  std::unique_ptr<World> world = std::make_unique<World>();
};

}  // namespace cy::testing
