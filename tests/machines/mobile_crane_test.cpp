// The mobile crane's control law, its placement sequence and the "Destroyer" rule.
#include "machine_world.hpp"
#include "platform/scene/physics_components.hpp"

namespace cy::testing {
namespace {

// Each call to steps(n) runs exactly n physics steps, so the tests can turn a speed per step into
// an exact angle or length. The state fields keep their value until a test changes them, and a
// part goes on moving from one steps() call to the next.
class MobileCrane : public MachineWorld {
 protected:
  void SetUp() override { crane = &mobile_crane(); }
  // Local Euler angles read back from 0 to 360 here, so a boom at -10 degrees shows as 350.
  float boom() const { return crane->lBow->transform().local_euler().z; }
  float section_x() const { return crane->extendPart1->transform().local_position().x; }
  MobileTowerCrane* crane = nullptr;
};

// A step moves the boom by 0.3 degrees, and the limit is tested against the angle before the move.
// From 69.9 the first step gives 70.2, and the second finds the boom past 70 and leaves it there;
// without the limit it would read 70.5.
TEST_F(MobileCrane, BoomReadsLocalZAndStopsAtItsLimitsAfterLessThanOneIncrement) {
  crane->lBow->transform().set_local_euler({0, 0, 350});  // reads -10: at the lower limit
  crane->StateLBow = -1;
  steps(1);
  EXPECT_NEAR(boom(), 350.0f, 1e-3f);
  crane->StateLBow = 1;
  steps(1);
  EXPECT_NEAR(boom(), 350.3f, 1e-3f);

  crane->lBow->transform().set_local_euler({0, 0, 69.9f});
  steps(2);
  EXPECT_NEAR(boom(), 70.2f, 1e-3f);  // passed 70 by 0.2, then stopped
}

TEST_F(MobileCrane, SlewsByFourTenthsOfADegreePerStep) {
  crane->StateBody = 1;
  steps(5);
  EXPECT_NEAR(crane->body->transform().local_euler().y, 2.0f, 1e-3f);
  // A state other than -1, 0 or 1 is no faster slew: with 3 the body stays at the 2.0 degrees
  // reached by five steps of 0.4.
  crane->StateBody = 3;
  steps(5);
  EXPECT_NEAR(crane->body->transform().local_euler().y, 2.0f, 1e-3f);
}

// Section1 slides along its local x, which falls from 0 as the telescope extends. Either end may
// be overshot by less than one increment of 0.02, and 20 steps are enough to cross the whole
// range.
TEST_F(MobileCrane, TelescopeStopsAtItsLimitsWithoutEndingTheStep) {
  crane->StateExtexShrink = -1;
  steps(20);
  EXPECT_LE(section_x(), MobileTowerCrane::kTelescopeOut);
  EXPECT_GT(section_x(), MobileTowerCrane::kTelescopeOut - 0.02f - 1e-5f);
  const float out = section_x();

  // The telescope's state is still -1 here, so this step both meets the telescope's limit and pays
  // out 0.0001 of rope. Leaving the step early at the limit would hold the rope back.
  crane->DownUpStat = -1;  // the rope still answers while the telescope stands at its end
  steps(1);
  EXPECT_FLOAT_EQ(section_x(), out);
  EXPECT_NEAR(crane->rope_value(), MobileTowerCrane::kShortestRope + 0.0001f, 1e-7f);

  crane->DownUpStat = 0;
  crane->StateExtexShrink = 1;
  steps(20);
  EXPECT_GE(section_x(), 0.0f);
  EXPECT_LT(section_x(), 0.02f + 1e-5f);
}

TEST_F(MobileCrane, RopeStartsAtItsShortestAndPaysOutInAbout110Steps) {
  // State 1 shortens the rope, which is already at its shortest, so five steps change nothing.
  crane->DownUpStat = 1;
  steps(5);
  EXPECT_FLOAT_EQ(crane->rope_value(), MobileTowerCrane::kShortestRope);

  crane->DownUpStat = -1;
  int moving = 0;
  float last = crane->rope_value();
  // 200 steps are well over the 110 or so needed, so the rope surely reaches its end. Only steps
  // that change the value are counted: 110 of them at 0.0001 pay out about 0.011.
  for (int i = 0; i < 200; ++i) {
    steps(1);
    if (crane->rope_value() != last) ++moving;
    last = crane->rope_value();
  }
  EXPECT_NEAR(moving, 110, 1);
  EXPECT_GE(last, 0.01652665f);
  EXPECT_FLOAT_EQ(crane->rope->transform().local_scale().y, last);
}

TEST_F(MobileCrane, HookTakesTheFollowPointsPoseAndTheRopeHangsStraight) {
  // Raising the boom and turning the body tilts the rope through its parents, so it hangs straight
  // only if the crane corrects it.
  crane->lBow->transform().set_local_euler({0, 0, 40});
  crane->body->transform().set_local_euler({0, 30, 0});
  steps(2);  // the first step turns the rope upright after the hook has followed
  const Transform& hook = crane->hook->transform();
  const Transform& follow = crane->followPoint->transform();
  EXPECT_LT(glm::distance(hook.position(), follow.position()), 1e-4f);
  EXPECT_GT(std::abs(glm::dot(hook.rotation(), follow.rotation())), 0.9999f);
  // Only a turn about the vertical is left on the rope: its long axis points straight down.
  EXPECT_LT(glm::distance(crane->rope->transform().up(), vec3(0, 1, 0)), 1e-4f);
}

TEST_F(MobileCrane, RopeWithNoTurnAboutTheVerticalKeepsItsRotation) {
  // The boom pitched a quarter turn about X only: the rope's rotation has no y part.
  crane->rope->transform().set_parent(nullptr);
  // With no parent, this is the rope's whole rotation: w is about 0.966, x about 0.259, y and z
  // are 0. Such a rope is not straightened, and its quaternion must keep unit length.
  crane->rope->transform().set_rotation(angle_axis(30, kRight));
  steps(1);
  const quat r = crane->rope->transform().rotation();
  EXPECT_GT(std::abs(glm::dot(r, angle_axis(30, kRight))), 0.9999f);
  EXPECT_NEAR(glm::length(r), 1.0f, 1e-5f);
}

TEST_F(MobileCrane, StopFreezesHookAndRope) {
  crane->stop = true;
  crane->DownUpStat = -1;
  crane->StateBody = 1;
  // The hook still stands at the origin, away from the follow point, so even one step that ignored
  // the stop flag would move it.
  const vec3 hook = crane->hook->transform().position();
  steps(10);
  EXPECT_EQ(crane->hook->transform().position(), hook);
  EXPECT_FLOAT_EQ(crane->rope_value(), MobileTowerCrane::kShortestRope);
  EXPECT_FLOAT_EQ(crane->body->transform().local_euler().y, 0.0f);
}

// Targets and loads are paired by index, and each call opens the next pair. With three pairs the
// first two calls open 1 and 2; the other two find nothing to open but are still counted, so
// placed_count() can exceed the number of targets and is no valid index by itself.
TEST_F(MobileCrane, PlaceNextOpensTargetsOneByOneAndThenDoesNothing) {
  for (int i = 0; i < 3; ++i) {
    GameObject& target = make("Target");
    target.set_active(i == 0);
    crane->positions.emplace_back(target);
    GameObject& load = make("Load");
    load.add_component<BoxCollider>().set_enabled(i == 0);
    crane->objects.emplace_back(load);
  }
  crane->PlaceNext();
  EXPECT_TRUE(crane->positions[1]->active_self());
  EXPECT_TRUE(crane->objects[1]->get_component<BoxCollider>()->enabled());
  EXPECT_FALSE(crane->positions[2]->active_self());
  EXPECT_FALSE(crane->objects[2]->get_component<BoxCollider>()->enabled());
  crane->PlaceNext();
  crane->PlaceNext();
  crane->PlaceNext();
  EXPECT_EQ(crane->placed_count(), 4);
  EXPECT_TRUE(crane->positions[2]->active_self());
}

TEST(MobileCranePanel, HiddenAtTheStartOfLevelThreeOnly) {
  for (int level : {2, 3, 5}) {
    // The level is stored before the crane exists, because the panel is shown or hidden when the
    // crane starts, within the first frame.
    store_level(level);
    World world;
    GameObject& panel = world.create("Controls");
    GameObject& part = world.create("Part");
    auto& c = world.create("Crane").add_component<MobileTowerCrane>();
    c.operatingControls = panel;
    // One object stands in for all seven parts, since the crane's first frame uses them but only
    // the panel is checked.
    c.body = c.lBow = c.extendPart1 = c.extendPart2 = c.rope = c.hook = c.followPoint = part;
    world.frame(0.02f);
    EXPECT_EQ(panel.active_self(), level != 3) << "level " << level;
  }
}

}  // namespace
}  // namespace cy::testing
