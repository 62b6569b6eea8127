// The driver's pointer towards the nearest destination marker, and the beacon over it.
#include <gtest/gtest.h>

#include "platform/core/world.hpp"
#include "platform/scene/render_components.hpp"
#include "shell/objective_guide.hpp"

namespace cy::testing {
namespace {

// Builds the guide by hand instead of loading a scene: a car at the origin, a camera anchored to
// it, and a pointer with its label below the guide's own object.
class Guide : public ::testing::Test {
 protected:
  void SetUp() override {
    car.transform().set_position({0, 0, 0});  // heading +Z
    GameObject& cam = world.create("Camera");
    cam.add_component<Camera>();
    cam.add_component<FollowCamera>().set_anchor(&car);
    GameObject& holder = world.create("Objective");
    guide = &holder.add_component<ObjectiveGuide>();
    guide->pointer = world.create("Pointer", &holder);
    guide->pointer->add_component<UiRect>();
    guide->label = &world.create("Text", &*guide->pointer).add_component<Label>();
  }
  GameObject& destination(vec3 at) {
    GameObject& d = world.create("Destination");
    d.tag = "Destination";
    d.transform().set_position(at);
    return d;
  }
  // Gives the guide three seconds of world time to reach a steady state before the tests read it.
  void settle() { world.advance(3); }
  float slide() const { return guide->pointer->get_component<UiRect>()->anchoredPosition.x; }

  World world;
  // Initialised from world, so it must stay declared after it: members are built in declaration
  // order.
  GameObject& car = world.create("Car");
  ObjectiveGuide* guide = nullptr;
};

TEST_F(Guide, PointsTowardsTheNearestDestinationWithItsDistance) {
  struct Case {
    vec3 at;
    const char* text;
    int side;  // sign of the pointer's slide along the top edge
  };
  // Distances are rounded to whole metres: a marker at (40, 0, 10) is sqrt(1700), about 41.2, away
  // and reads 41 m.
  const Case cases[] = {
      {{0, 0, 50}, "^ 50 m ^", 0},
      {{40, 0, 10}, "41 m >", 1},
      {{-40, 0, 10}, "< 41 m", -1},
      {{0, 0, -30}, "v 30 m v", 0},
  };
  for (const Case& c : cases) {
    destination(c.at);
    // Same direction at three times the distance, so the text tells which one was chosen: 50 m,
    // not 150 m.
    destination(c.at * 3.0f);  // a farther one is not the target
    settle();
    EXPECT_EQ(guide->label->text, c.text);
    EXPECT_TRUE(guide->pointer->active_self());
    // Reduces the slide to -1, 0 or 1; anything within 100 units of the centre counts as 0.
    EXPECT_EQ((slide() > 100) - (slide() < -100), c.side) << c.text << " slides " << slide();
    GameObject* beacon = world.find("ObjectiveBeacon");
    ASSERT_TRUE(beacon);
    // Only x and z are compared, which leaves the beacon's height free.
    EXPECT_NEAR(beacon->transform().position().x, c.at.x, 1e-3f);
    EXPECT_NEAR(beacon->transform().position().z, c.at.z, 1e-3f);
    // Without this, markers would pile up over the cases: the third case's marker would tie with
    // the second's at 41 m.
    for (GameObject* o : world.find_all_with_tag("Destination")) world.destroy(*o);
  }
  settle();
  EXPECT_FALSE(guide->pointer->active_self()) << "nothing to point at";
  EXPECT_FALSE(world.find("ObjectiveBeacon"));
}

}  // namespace
}  // namespace cy::testing
