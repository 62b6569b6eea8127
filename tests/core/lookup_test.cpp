// Finding objects and components: active ones only, in scene order, unless told otherwise.
#include <gtest/gtest.h>

#include "platform/core/register.hpp"
#include "platform/core/world.hpp"

namespace cy {
namespace {

struct TestBeacon : Component {};
CY_COMPONENT(TestBeacon, "a test fixture") {}

class Lookups : public ::testing::Test {
 protected:
  Lookups() {
    hidden.set_active(false);
    hidden_beacon.tag = "Marker";
    first_beacon.tag = "Marker";
    hidden_beacon.add_component<TestBeacon>();
    first_beacon.add_component<TestBeacon>();
    second_beacon.add_component<TestBeacon>();
  }
  World world;
  GameObject& hidden = world.create("Hidden");
  GameObject& hidden_beacon = world.create("Beacon", &hidden);
  GameObject& yard = world.create("Yard");
  GameObject& first_beacon = world.create("Beacon", &yard);
  GameObject& second_beacon = world.create("Beacon", &yard);
};

TEST_F(Lookups, FindSkipsInactiveObjects) {
  EXPECT_EQ(world.find("Beacon"), &first_beacon);
  EXPECT_EQ(world.find("Hidden"), nullptr);
  EXPECT_EQ(world.find_with_tag("Marker"), &first_beacon);
  EXPECT_EQ(world.find_all_with_tag("Marker"), std::vector<GameObject*>{&first_beacon});
  EXPECT_EQ(world.find_all_with_tag("Untagged").size(), 2u);  // Yard and its second beacon
  EXPECT_EQ(world.find_component<TestBeacon>(), first_beacon.get_component<TestBeacon>());
}

TEST_F(Lookups, InactiveOnesAreFoundWhenAsked) {
  EXPECT_EQ(world.find_components<TestBeacon>().size(), 2u);
  const auto all = world.find_components<TestBeacon>(true);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0], hidden_beacon.get_component<TestBeacon>());
  EXPECT_EQ(hidden.get_component_in_children<TestBeacon>(), nullptr);
  EXPECT_EQ(hidden.get_component_in_children<TestBeacon>(true), hidden_beacon.get_component<TestBeacon>());
}

TEST_F(Lookups, ComponentsInParentAndChildren) {
  GameObject& lamp = world.create("Lamp", &second_beacon);
  EXPECT_EQ(lamp.get_component_in_parent<TestBeacon>(), second_beacon.get_component<TestBeacon>());
  EXPECT_EQ(yard.get_component<TestBeacon>(), nullptr);
  EXPECT_EQ(yard.get_component_in_children<TestBeacon>(), first_beacon.get_component<TestBeacon>());
  first_beacon.set_active(false);
  EXPECT_EQ(yard.get_component_in_children<TestBeacon>(), second_beacon.get_component<TestBeacon>());
  EXPECT_EQ(world.find("Beacon"), &second_beacon);
}

TEST_F(Lookups, ObjectAboutToBeDestroyedIsStillFoundInItsLastFrame) {
  world.destroy(first_beacon);
  EXPECT_EQ(world.find("Beacon"), &first_beacon);
  world.frame(1.0f / 60);
  EXPECT_EQ(world.find("Beacon"), &second_beacon);
}

}  // namespace
}  // namespace cy
