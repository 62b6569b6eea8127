// Finding objects and components: active ones only, in scene order, unless told otherwise.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/register.hpp"
#include "platform/core/world.hpp"

namespace cy {
namespace {

// Checks lookups by name, tag and component type against one small scene that the fixture builds
// anew for each test. An inactive root with a beacon comes before an active yard with two, so a
// lookup that forgot to skip inactive objects would return the hidden beacon first. The last test
// alters the scene step by step and compares the tag answers with a fresh walk of the tree.
struct TestBeacon : Component {};
CY_COMPONENT(TestBeacon, "a test fixture") {}

class Lookups : public ::testing::Test {
 protected:
  // The members below are initialised before this body runs, so all five objects exist here. Only
  // Hidden is switched off: its beacon stays active in itself and is inactive through its parent
  // alone.
  Lookups() {
    hidden.set_active(false);
    hidden_beacon.tag = "Marker";
    first_beacon.tag = "Marker";
    hidden_beacon.add_component<TestBeacon>();
    first_beacon.add_component<TestBeacon>();
    second_beacon.add_component<TestBeacon>();
  }
  // Stays first, because the references after it are bound to objects this world creates, in scene
  // order.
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
  // With true the inactive beacon counts too, and it leads the list because Hidden was created
  // before Yard.
  const auto all = world.find_components<TestBeacon>(true);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0], hidden_beacon.get_component<TestBeacon>());
  EXPECT_EQ(hidden.get_component_in_children<TestBeacon>(), nullptr);
  EXPECT_EQ(hidden.get_component_in_children<TestBeacon>(true), hidden_beacon.get_component<TestBeacon>());
}

TEST_F(Lookups, ComponentsInParentAndChildren) {
  GameObject& lamp = world.create("Lamp", &second_beacon);
  // The lamp has no beacon of its own, so the search has to climb one level.
  EXPECT_EQ(lamp.get_component_in_parent<TestBeacon>(), second_beacon.get_component<TestBeacon>());
  EXPECT_EQ(yard.get_component<TestBeacon>(), nullptr);
  EXPECT_EQ(yard.get_component_in_children<TestBeacon>(), first_beacon.get_component<TestBeacon>());
  first_beacon.set_active(false);
  EXPECT_EQ(yard.get_component_in_children<TestBeacon>(), second_beacon.get_component<TestBeacon>());
  EXPECT_EQ(world.find("Beacon"), &second_beacon);
}

TEST_F(Lookups, ObjectAboutToBeDestroyedIsStillFoundInItsLastFrame) {
  // Destruction is deferred: the call leaves the object in place and the next frame() removes it.
  world.destroy(first_beacon);
  EXPECT_EQ(world.find("Beacon"), &first_beacon);
  world.frame(1.0f / 60);
  EXPECT_EQ(world.find("Beacon"), &second_beacon);
}

// Look-ups by tag keep their answer between calls: every change that alters it must be seen.
// The reference walks the scene itself.
TEST_F(Lookups, TaggedObjectsFollowEveryChangeOfTheScene) {
  auto walked = [&](std::string_view tag) {
    std::vector<GameObject*> out;
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
      // An inactive object ends the walk for its whole subtree. Parents are listed before their
      // children, which is the order the lookups must match.
      if (!o.active_in_hierarchy()) return;
      if (o.tag == tag) out.push_back(&o);
      for (auto& c : o.children()) walk(*c);
    };
    for (auto& r : world.roots()) walk(*r);
    return out;
  };
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  // The changes build on one another, so their order matters. The "Marker" list starts with the
  // first beacon, gains the second, loses the first, then regains it through the copied tag.
  // Clearing comes last because the other changes need the objects.
  const Change changes[] = {
      {"a tag set", [&] { second_beacon.tag = "Marker"; }},
      {"a tag taken away", [&] { first_beacon.tag = "Untagged"; }},
      {"a tag copied", [&] { first_beacon.tag = hidden_beacon.tag; }},
      {"a hidden parent shown", [&] { hidden.set_active(true); }},
      {"a parent hidden", [&] { yard.set_active(false); }},
      {"a parent shown again", [&] { yard.set_active(true); }},
      {"an object moved to the end of its new parent", [&] { first_beacon.transform().set_parent(&hidden); }},
      {"a new tagged object",
       [&] {
         GameObject& late = world.create("Late", &yard);
         late.tag = "Marker";
       }},
      {"an object destroyed at the frame's end",
       [&] {
         world.destroy(hidden_beacon);
         world.frame(1.0f / 60);
       }},
      {"the scene cleared", [&] { world.clear_scene(); }},
  };
  for (const Change& c : changes) {
    (void)world.find_all_with_tag("Marker");
    // The lookup just before makes sure an answer is already kept, so a change that goes unnoticed
    // shows up as a stale list.
    c.apply();
    EXPECT_EQ(world.find_all_with_tag("Marker"), walked("Marker")) << c.what;
    EXPECT_EQ(world.find_all_with_tag("Untagged"), walked("Untagged")) << c.what;
  }
}

}  // namespace
}  // namespace cy
