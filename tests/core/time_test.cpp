// The clocks: physics steps from an accumulator of scaled time, the time scale, the delta cap.
#include <gtest/gtest.h>

#include "platform/core/register.hpp"
#include "platform/core/world.hpp"

namespace cy {
namespace {

struct TestStepCounter : Component {
  int steps = 0;
  int frames = 0;
  bool step_saw_step_length = true;  // every on_step saw delta == step and in_step
  void on_step() override {
    ++steps;
    const Time& t = world().time();
    step_saw_step_length = step_saw_step_length && t.in_step && t.delta == t.step;
  }
  void on_frame() override { ++frames; }
};
CY_COMPONENT(TestStepCounter, "a test fixture") {}

class Clock : public ::testing::Test {
 protected:
  World world;
  TestStepCounter& counter = world.create("Counter").add_component<TestStepCounter>();
};

TEST_F(Clock, FiftyStepsPerGameSecondAtSixtyFrames) {
  for (int i = 0; i < 60; ++i) world.frame(1.0f / 60);
  EXPECT_EQ(counter.frames, 60);
  EXPECT_EQ(counter.steps, 50);
  EXPECT_TRUE(counter.step_saw_step_length);
  EXPECT_NEAR(world.time().time, 1.0, 1e-5);
  EXPECT_EQ(world.time().frame, 60u);
  EXPECT_FALSE(world.time().in_step);
  EXPECT_FLOAT_EQ(world.time().delta, 1.0f / 60);  // restored after the steps

  world.advance(2.0);
  EXPECT_EQ(counter.steps, 150);
  EXPECT_NEAR(world.time().time, 3.0, 1e-5);
}

// Which frames step (1 or 0 times at 60 frames against 50 steps) depends on the accumulator's
// phase; a newly loaded scene must see the pattern of a run that began with it.
TEST_F(Clock, ASceneReplacementStartsTheStepsInPhaseWithItsFirstFrame) {
  auto pattern = [](World& w) {
    std::string steps;
    auto& c = w.create("Counter").add_component<TestStepCounter>();
    for (int i = 0; i < 12; ++i) {
      const int before = c.steps;
      w.frame(1.0f / 60);
      steps += std::to_string(c.steps - before);
    }
    return steps;
  };
  World fresh;
  const std::string first = pattern(fresh);
  for (int i = 0; i < 7; ++i) world.frame(1.0f / 60);  // leaves part of a step in the accumulator
  world.clear_scene();
  EXPECT_EQ(pattern(world), first);
}

struct ScaleCase {
  float scale;
  int steps_per_real_second;
};

class ClockScale : public Clock, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ClockScale, StepsFollowScaledTime) {
  world.time().scale = GetParam().scale;
  for (int i = 0; i < 60; ++i) world.frame(1.0f / 60);
  EXPECT_EQ(counter.steps, GetParam().steps_per_real_second);
  EXPECT_EQ(counter.frames, 60);  // frames go on whatever the scale
  EXPECT_NEAR(world.time().time, GetParam().scale, 1e-5);
  EXPECT_NEAR(world.time().real_time, 1.0, 1e-5);
  EXPECT_FLOAT_EQ(world.time().unscaled_delta, 1.0f / 60);
}

INSTANTIATE_TEST_SUITE_P(Clock, ClockScale,
                         ::testing::Values(ScaleCase{1, 50}, ScaleCase{0.5f, 25}, ScaleCase{2, 100}, ScaleCase{0, 0}));

TEST_F(Clock, ALongFrameIsCappedAtTheMaximumDelta) {
  world.frame(5.0f);
  EXPECT_FLOAT_EQ(world.time().unscaled_delta, world.time().max_delta);
  EXPECT_NEAR(world.time().time, 1.0 / 3.0, 1e-6);
  EXPECT_EQ(counter.steps, 16);  // 0.333 s of 0.02 s steps, the rest carried over

  world.time().max_delta = 0.1f;
  world.frame(1.0f);
  EXPECT_NEAR(world.time().time, 1.0 / 3.0 + 0.1, 1e-6);
  EXPECT_EQ(counter.steps, 21);
}

TEST_F(Clock, AdvanceRunsWholeFramesUpToTheGameTime) {
  world.time().scale = 0.5f;
  world.advance(1.0);  // two real seconds
  EXPECT_EQ(counter.frames, 120);
  EXPECT_NEAR(world.time().time, 1.0, 1e-5);
}

}  // namespace
}  // namespace cy
