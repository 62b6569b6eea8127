// The tower crane's control law and the rig bridge, step by step on the deterministic clock.
#include "../core/log_capture.hpp"
#include "machine_world.hpp"
#include "platform/input/axis_bindings.hpp"

namespace cy::testing {
namespace {

class TowerCrane : public MachineWorld {
 protected:
  // A rope as long as the crane's range has room for both ways: the crane starts from its length.
  void SetUp() override {
    crane = &tower_crane();
    crane->rope->transform().set_local_scale({1, 9, 1});
  }
  float slew() const { return crane->rotatPart->transform().local_euler().y; }
  float trolley_z() const { return crane->scrollPart->transform().local_position().z; }
  float rope_scale() const { return crane->rope->transform().local_scale().y; }
  CranController* crane = nullptr;
};

struct SlewCase {
  float start;  // local Y in degrees, [0, 360)
  int32_t command;
  float expected;
};

// The limit is compared before the turn, on the angle read back into (-180, 180].
TEST_F(TowerCrane, SlewLimitIsTestedBeforeTheIncrement) {
  const SlewCase cases[] = {
      {89.9f, 1, 90.3f},     // below the upper limit: one more turn passes it
      {90.0f, 1, 90.0f},     // exactly at the limit: no further
      {270.1f, -1, 269.7f},  // reads -89.9, above the lower limit
      {270.0f, -1, 270.0f},  // reads -90: stops
      {10.0f, 0, 10.0f},     // hold
      {10.0f, 2, 10.0f},     // any other value holds too
  };
  for (const auto& c : cases) {
    crane->rotatPart->transform().set_local_euler({0, c.start, 0});
    crane->StateRotatPart = c.command;
    steps(1);
    EXPECT_NEAR(slew(), c.expected, 1e-3f) << "from " << c.start << " with " << c.command;
  }
}

TEST_F(TowerCrane, ALocalYOf270ReadsMinus90SoAnUpperLimitOf180NeverStopsIt) {
  crane->maxRotatePart = 180;
  crane->rotatPart->transform().set_local_euler({0, 179.8f, 0});
  crane->StateRotatPart = 1;
  steps(1);
  EXPECT_NEAR(crane->slew_angle(), 179.8f, 1e-3f);
  steps(1);  // now 180.2: reads -179.8, still below the limit
  EXPECT_NEAR(crane->slew_angle(), -179.8f, 1e-3f);
  EXPECT_NEAR(slew(), 180.6f, 1e-3f);

  crane->rotatPart->transform().set_local_euler({0, 270, 0});
  crane->StateRotatPart = -1;
  crane->minRotatePart = -100;
  steps(1);
  EXPECT_NEAR(crane->slew_angle(), -90.0f, 1e-3f);
  EXPECT_NEAR(slew(), 269.6f, 1e-3f);
}

TEST_F(TowerCrane, BridgeTruncatesAxisValues) {
  GameObject& bridge = make("Bridge");
  auto& freak = bridge.add_component<FreakManager>();
  freak.Crane = crane;
  freak.mobilerTowerCrane = &mobile_crane();
  const float start_z = trolley_z();

  axes::set("SCranRotateHor", 0.99f);
  axes::set("SCranRotateVer", -0.99f);
  steps(10);
  EXPECT_EQ(crane->StateRotatPart, 0);
  EXPECT_FLOAT_EQ(slew(), 0.0f);
  EXPECT_FLOAT_EQ(trolley_z(), start_z);

  // The bridge writes in the frame call, after that frame's physics steps: the crane moves from
  // the next frame on.
  axes::set("SCranRotateHor", -1);
  axes::set("SCranRotateVer", 1);
  steps(10);
  EXPECT_EQ(crane->StateRotatPart, -1);
  EXPECT_NEAR(slew(), 360.0f - 9 * 0.4f, 1e-3f);
  EXPECT_NEAR(trolley_z(), start_z + 9 * 0.02f * 5, 1e-4f);

  axes::set("MobilerCranRH", 1);
  axes::set("MobilerCraneRV", -1);
  axes::set("MobilerCraneLH", 0.5f);
  axes::set("MobilerCraneLV", -1);
  steps(1);
  const MobileTowerCrane& m = *freak.mobilerTowerCrane;
  EXPECT_EQ(m.StateBody, 1);
  EXPECT_EQ(m.StateLBow, -1);
  EXPECT_EQ(m.StateExtexShrink, 0);
  EXPECT_EQ(m.DownUpStat, -1);
}

TEST_F(TowerCrane, TrolleyLimitEndsTheStepBeforeTheRope) {
  crane->scrollPart->transform().set_local_position({0, 0, CranController::kTrolleyOuter});
  crane->StateScroll = 1;
  crane->DownPointerDown();
  steps(5);
  EXPECT_FLOAT_EQ(trolley_z(), CranController::kTrolleyOuter);
  EXPECT_FLOAT_EQ(crane->rope_value(), 9.0f);

  crane->StateScroll = 0;  // released: the rope answers again
  steps(1);
  EXPECT_NEAR(crane->rope_value(), 8.95f, 1e-5f);
  EXPECT_NEAR(rope_scale(), 8.95f, 1e-5f);

  crane->scrollPart->transform().set_local_position({0, 0, CranController::kTrolleyInner});
  crane->StateScroll = -1;
  steps(1);
  EXPECT_NEAR(crane->rope_value(), 8.95f, 1e-5f);
  crane->StateScroll = 1;  // moving away from the inner end is allowed, and so is the rope
  steps(1);
  EXPECT_NEAR(trolley_z(), CranController::kTrolleyInner + 0.1f, 1e-5f);
  EXPECT_NEAR(crane->rope_value(), 8.90f, 1e-5f);
}

// The rope value starts at the rope's length in the scene, kept within the rope's range.
TEST_F(TowerCrane, RopeStartsAtTheScenesLength) {
  const struct { float scale, expected; } cases[] = {{1, 1}, {4.5f, 4.5f}, {20, 10.61559f}, {0.01f, 0.1f}};
  for (const auto& c : cases) {
    CranController& fresh = tower_crane();
    fresh.rope->transform().set_local_scale({1, c.scale, 1});
    steps(1);
    EXPECT_FLOAT_EQ(fresh.rope_value(), c.expected) << "rope scale " << c.scale;
    if (c.scale != c.expected) continue;  // outside the range: only the value is brought in
    fresh.UpPointerDown();
    steps(1);
    EXPECT_NEAR(fresh.rope->transform().local_scale().y, c.expected + 0.05f, 1e-5f)
        << "one step of paying out from " << c.scale;
  }
}

TEST_F(TowerCrane, RopeStopsAtItsLimits) {
  crane->UpPointerDown();  // pays out from 9
  steps(100);
  EXPECT_GE(crane->rope_value(), 10.61559f);
  EXPECT_LT(crane->rope_value(), 10.61559f + 0.05f);
  crane->UpPointerUp();
  const float longest = crane->rope_value();
  steps(3);
  EXPECT_FLOAT_EQ(crane->rope_value(), longest);

  crane->DownPointerDown();
  steps(400);
  EXPECT_LE(crane->rope_value(), 0.1f);
  EXPECT_GT(crane->rope_value(), 0.1f - 0.05f);
  EXPECT_FLOAT_EQ(rope_scale(), crane->rope_value());
  crane->DownPointerUp();
  EXPECT_EQ(crane->DownUpStat, 0);
}

TEST_F(TowerCrane, HookAndBaseFollowTheirMarkersUnlessStopped) {
  // The hook follows first, then the crane moves: it hangs where the marker was at the step's start.
  crane->StateRotatPart = 1;
  crane->StateScroll = 1;
  steps(1);
  const vec3 marker_before = crane->hookPosition->transform().position();
  steps(1);
  EXPECT_EQ(crane->hook->transform().position(), marker_before);
  crane->StateRotatPart = 0;
  crane->StateScroll = 0;
  steps(1);
  EXPECT_EQ(crane->hook->transform().position(), crane->hookPosition->transform().position());
  EXPECT_EQ(crane->base1->transform().position(), crane->basePoint->transform().position());

  crane->stop = true;
  const vec3 held = crane->hook->transform().position();
  crane->hookPosition->transform().set_local_position({0, -5, 0});
  crane->DownPointerDown();
  steps(20);
  EXPECT_EQ(crane->hook->transform().position(), held);
  EXPECT_FLOAT_EQ(crane->rope_value(), 9.0f);

  crane->stop = false;
  crane->DownPointerUp();
  steps(1);
  EXPECT_EQ(crane->hook->transform().position(), crane->hookPosition->transform().position());
}

TEST_F(TowerCrane, WaitToTrueReleasesAfterTwoSeconds) {
  crane->stop = true;
  crane->start_routine(crane->WaitToTrue());
  world->advance(1.95);
  EXPECT_TRUE(crane->stop);
  world->advance(0.1);
  EXPECT_FALSE(crane->stop);
}

TEST(TowerCranePanel, HiddenAtTheStartOfLevelsTwoToFour) {
  for (int level = 1; level <= 6; ++level) {
    store_level(level);
    World world;
    GameObject& panel = world.create("Controls");
    GameObject& part = world.create("Part");
    auto& c = world.create("Crane").add_component<CranController>();
    c.controls = panel;
    c.rotatPart = c.scrollPart = c.rope = c.hook = c.hookPosition = c.base1 = c.basePoint = part;
    world.frame(0.02f);
    EXPECT_EQ(panel.active_self(), level < 2 || level > 4) << "level " << level;
  }
}

// The bridge reads six rig axes by name: one that no binding of the scene declares would leave a
// crane control dead without a word, so it is named when the bridge starts, with the nearest
// declared name.
TEST_F(TowerCrane, BridgeNamesTheAxesNoBindingDeclares) {
  GameObject& bindings = make("Bindings");
  auto& declared = bindings.add_component<AxisBindings>();
  for (const char* axis : {"SCranRotateHor", "SCranRotateVer", "MobilerCranRH", "MobilerCraneRV"})
    declared.bindings.push_back(AxisBinding{axis});
  declared.bindings.push_back(AxisBinding{"MobilerCraneLv"});  // a slip for MobilerCraneLV
  testing::LogCapture log;
  GameObject& bridge = make("Bridge");
  auto& freak = bridge.add_component<FreakManager>();
  freak.Crane = crane;
  freak.mobilerTowerCrane = &mobile_crane();
  steps(1);
  ASSERT_EQ(log.errors.size(), 2u);
  EXPECT_NE(log.errors[0].find("Bridge: FreakManager: no binding of the scene declares the axis \"MobilerCraneLH\""),
            std::string::npos)
      << log.errors[0];
  EXPECT_NE(log.errors[1].find("\"MobilerCraneLV\"; did you mean \"MobilerCraneLv\"?"), std::string::npos)
      << log.errors[1];
}

}  // namespace
}  // namespace cy::testing
