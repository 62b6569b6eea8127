// Wait routines and delayed calls by name on the deterministic clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "log_capture.hpp"
#include "platform/core/register.hpp"
#include "platform/core/world.hpp"

namespace cy {
namespace {

// Owns routines and offers operations to call later by name.
struct TestRoutineHost : Component {
  // Static, so it can still be read after a host is freed. It is not reset between tests, so a
  // test compares it with a value taken beforehand.
  static inline int pings_everywhere = 0;  // counts calls that reached any host, freed or not
  int pings = 0;
  // Game time of the latest ping, or -1 before the first.
  double pinged_at = -1;
  void ping() {
    ++pings_everywhere;
    ++pings;
    pinged_at = world().time().time;
  }
  // Exists for its parameter: a delayed call by name has no argument to give it, so it must be
  // refused.
  void ping_with(int) {}
};
CY_COMPONENT(TestRoutineHost, "a test fixture") {
  r.op("ping", &TestRoutineHost::ping);
  r.op("ping_with", &TestRoutineHost::ping_with);
}

// When a routine got past its wait.
struct Stamp {
  bool done = false;
  double game = 0, real = 0;
  uint64_t frame = 0;
};
// Takes the clock from World::current(), because the routines below are free functions with no
// component to ask.
void stamp(Stamp& s) {
  const Time& t = World::current()->time();
  s = {true, t.time, t.real_time, t.frame};
}

// The wait is taken by value and so lives in the coroutine's frame. The stamp is only referred to
// and must outlive the routine.
Routine stamp_after(Wait wait, Stamp& out) {
  co_await wait;
  stamp(out);
}

// Sets a flag when the coroutine's frame is freed.
struct FreedFlag {
  bool* freed;
  ~FreedFlag() { *freed = true; }
};

// The loop has no end, so the flag can be destroyed only when the routine is stopped from outside.
// That makes freed a proof that the coroutine's frame was released, not merely left waiting.
Routine tick_every_frame(int& ticks, bool& freed) {
  FreedFlag flag{&freed};
  for (;;) {
    co_await next_frame();
    ++ticks;
  }
}

constexpr float kFrame = 1.0f / 60;

class Routines : public ::testing::Test {
 protected:
  // The limit turns a routine that never resumes into a failure instead of a hang. The slowest
  // wait in these tests needs 360 frames, well inside it. A failed ASSERT leaves only this helper,
  // so the caller's own checks still run.
  void run_until(const Stamp& s, int max_frames = 2000) {
    for (int i = 0; i < max_frames && !s.done; ++i) world.frame(kFrame);
    ASSERT_TRUE(s.done) << "the routine never resumed";
  }
  World world;
  GameObject& yard = world.create("Yard");
  GameObject& crane = world.create("Crane", &yard);
  // Sits one level below Yard, so tests can switch off or destroy either the owner's object or its
  // parent.
  TestRoutineHost& host = crane.add_component<TestRoutineHost>();
};

// The expected frame is seconds / scale * 60. Three seconds at scale 0.5 take 6 real seconds,
// which is frame 360; at scale 2 they take 1.5, which is frame 90.
struct GameWaitCase {
  float scale;
  double seconds;
  uint64_t frame;  // the first frame whose game time reaches the wait
};

class GameWait : public Routines, public ::testing::WithParamInterface<GameWaitCase> {};

TEST_P(GameWait, ResumesInTheFrameThatReachesItsGameTime) {
  const GameWaitCase& c = GetParam();
  world.time().scale = c.scale;
  Stamp s;
  host.start_routine(stamp_after(wait_seconds(c.seconds), s));
  run_until(s);
  EXPECT_EQ(s.frame, c.frame);
  EXPECT_NEAR(s.game, c.seconds, 1e-5);
  // Real time runs on unscaled, so it is the game wait divided by the scale.
  EXPECT_NEAR(s.real, c.seconds / c.scale, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Routines, GameWait,
                         ::testing::Values(GameWaitCase{1, 3, 180}, GameWaitCase{0.5f, 3, 360}, GameWaitCase{2, 3, 90},
                                           GameWaitCase{1, 0.5, 30}));

class RealWait : public Routines, public ::testing::WithParamInterface<float> {};

TEST_P(RealWait, IgnoresTheTimeScale) {
  world.time().scale = GetParam();
  Stamp s;
  host.start_routine(stamp_after(wait_real_seconds(2), s));
  run_until(s);
  // Two seconds are 120 frames at any scale, including zero, where game time stays at 0
  // throughout.
  EXPECT_EQ(s.frame, 120u);
  EXPECT_NEAR(s.real, 2.0, 1e-5);
  EXPECT_NEAR(s.game, 2.0 * GetParam(), 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Routines, RealWait, ::testing::Values(0.0f, 0.5f, 1.0f, 2.0f));

TEST_F(Routines, GameWaitDoesNotEndWhileTheTimeScaleIsZero) {
  world.time().scale = 0;
  Stamp s;
  host.start_routine(stamp_after(wait_seconds(0.1), s));
  // Ten real seconds pass with game time standing still, far beyond the 0.1 asked for.
  for (int i = 0; i < 600; ++i) world.frame(kFrame);
  EXPECT_FALSE(s.done);
  world.time().scale = 1;
  run_until(s);
  // 600 frozen frames, then 0.1 s * 60 = 6 running ones.
  EXPECT_EQ(s.frame, 606u);
}

TEST_F(Routines, RunAtOnceUpToTheirFirstWaitThenOncePerNextFrame) {
  std::vector<uint64_t> frames;
  // The vector is a parameter, not a capture: a reference parameter is kept in the coroutine's
  // frame, while captures stay in the lambda object and would depend on its lifetime.
  auto record = [](std::vector<uint64_t>& out) -> Routine {
    out.push_back(World::current()->time().frame);
    for (int i = 0; i < 3; ++i) {
      co_await next_frame();
      out.push_back(World::current()->time().frame);
    }
  };
  world.advance(5 * kFrame);
  host.start_routine(record(frames));
  // Frame 5 is recorded inside start_routine itself, before another frame runs.
  EXPECT_EQ(frames, (std::vector<uint64_t>{5}));
  world.advance(10 * kFrame);
  // Ten frames pass but the loop waits three times, so the routine ends in frame 8 and is no
  // longer counted.
  EXPECT_EQ(frames, (std::vector<uint64_t>{5, 6, 7, 8}));
  EXPECT_EQ(world.routine_count(), 0u);
}

TEST_F(Routines, WaitUntilResumesInTheFirstFrameTheConditionHolds) {
  bool loaded = false;
  Stamp s;
  // The condition refers to the local flag and is asked again as frames pass, so setting the flag
  // is enough to release the wait.
  host.start_routine(stamp_after(wait_until([&] { return loaded; }), s));
  world.advance(1.0);
  EXPECT_FALSE(s.done);
  loaded = true;
  world.frame(kFrame);
  EXPECT_TRUE(s.done);
  // One second is 60 frames, and the flag is set after the last of them.
  EXPECT_EQ(s.frame, 61u);
}

using Journal = std::vector<std::string>;

Routine inner_routine(Journal& j) {
  j.push_back("inner begins");
  co_await wait_seconds(1);
  j.push_back("inner ends");
}

Routine outer_routine(Journal& j, Stamp& s) {
  j.push_back("outer begins");
  // Awaiting a routine starts it at once and holds this one until it has ended.
  co_await inner_routine(j);
  j.push_back("outer resumes");
  stamp(s);
}

TEST_F(Routines, OuterRoutineWaitsForTheNestedOne) {
  Journal j;
  Stamp s;
  host.start_routine(outer_routine(j, s));
  // Both beginnings are there before any frame has run, so nesting costs no frame at the start.
  EXPECT_EQ(j, (Journal{"outer begins", "inner begins"}));
  world.advance(0.9);
  EXPECT_EQ(j.size(), 2u);
  run_until(s);
  EXPECT_EQ(j, (Journal{"outer begins", "inner begins", "inner ends", "outer resumes"}));
  EXPECT_GE(s.game, 1.0 - 1e-6);
  EXPECT_LE(s.frame, 61u);  // in the frame the inner one ends, or the next
}

TEST_F(Routines, NestedRoutineEndsWithTheOwnerToo) {
  Journal j;
  Stamp s;
  host.start_routine(outer_routine(j, s));
  world.advance(0.5);
  crane.set_active(false);
  // Already zero without another frame: switching the object off ends the inner routine along with
  // the outer one. The two seconds that follow would otherwise be enough for the inner wait to
  // finish.
  EXPECT_EQ(world.routine_count(), 0u);
  world.advance(2);
  EXPECT_EQ(j.size(), 2u);
  EXPECT_FALSE(s.done);
}

// The ways an owner can go away: switched off or destroyed, itself or through its parent.
enum class OwnerFate { object_deactivated, parent_deactivated, object_destroyed, parent_destroyed };

class RoutineOwner : public Routines, public ::testing::WithParamInterface<OwnerFate> {};

TEST_P(RoutineOwner, RoutineEndsAndIsFreedWithItsOwnersObject) {
  int ticks = 0;
  bool freed = false;
  host.start_routine(tick_every_frame(ticks, freed));
  world.advance(10 * kFrame);
  // Proves the routine was running before its owner is taken away.
  ASSERT_EQ(ticks, 10);

  switch (GetParam()) {
    case OwnerFate::object_deactivated:
      crane.set_active(false);
      break;
    case OwnerFate::parent_deactivated:
      yard.set_active(false);
      break;
    case OwnerFate::object_destroyed:
      world.destroy(crane);
      break;
    case OwnerFate::parent_destroyed:
      world.destroy(yard);
      break;
  }
  world.frame(kFrame);  // a destroyed object still runs this frame
  const int final_ticks = ticks;
  // Switching off stops it at 10 ticks; destruction allows the one more of the owner's last frame.
  EXPECT_LE(final_ticks, 11);
  EXPECT_TRUE(freed);
  EXPECT_EQ(world.routine_count(), 0u);

  // Limited to the switched-off cases, because after destruction and a frame these references no
  // longer lead to live objects.
  if (GetParam() == OwnerFate::object_deactivated || GetParam() == OwnerFate::parent_deactivated) {
    yard.set_active(true);
    crane.set_active(true);  // coming back does not revive the routine
  }
  world.advance(0.5);
  EXPECT_EQ(ticks, final_ticks);
}

INSTANTIATE_TEST_SUITE_P(Routines, RoutineOwner,
                         ::testing::Values(OwnerFate::object_deactivated, OwnerFate::parent_deactivated,
                                           OwnerFate::object_destroyed, OwnerFate::parent_destroyed));

TEST_F(Routines, DisablingTheComponentAloneKeepsItsRoutinesRunning) {
  int ticks = 0;
  bool freed = false;
  host.start_routine(tick_every_frame(ticks, freed));
  // Disables the component while its object stays active; routines depend on the object, not on
  // this setting.
  host.set_enabled(false);
  world.advance(10 * kFrame);
  EXPECT_EQ(ticks, 10);
  // Stopping frees the coroutine's frame at once. It is also needed for cleanup: ticks and freed
  // are locals that end before the fixture's world, and a live routine would still point at them.
  host.stop_routines();
  EXPECT_TRUE(freed);
}

TEST_F(Routines, StartingOnAnInactiveObjectIsRefusedWithAnError) {
  testing::LogCapture log;
  int ticks = 0;
  bool freed = false;
  crane.set_active(false);
  host.start_routine(tick_every_frame(ticks, freed));
  EXPECT_EQ(world.routine_count(), 0u);
  crane.set_active(true);
  // Six frames after the object is back show that the refused routine was dropped, not held until
  // it could start.
  world.advance(0.1);
  EXPECT_EQ(ticks, 0);
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_NE(log.errors[0].find("Yard/Crane"), std::string::npos) << log.errors[0];
}

TEST_F(Routines, DelayedCallByNameRunsOnceAtItsTime) {
  world.advance(0.5);
  host.invoke_later("ping", 1.5f);
  // The delay counts from the call, so it is due at 0.5 + 1.5 = 2.0 s. This stops one frame short
  // of that.
  world.advance(1.5 - kFrame);
  EXPECT_EQ(host.pings, 0);
  world.frame(kFrame);
  EXPECT_EQ(host.pings, 1);
  EXPECT_NEAR(host.pinged_at, 2.0, 1e-5);
  // Longer than the delay itself, so a call that repeated would show up.
  world.advance(2);
  EXPECT_EQ(host.pings, 1);
}

TEST_F(Routines, DelayedCallFollowsGameTime) {
  world.time().scale = 0.5f;
  host.invoke_later("ping", 1);
  // One game second at half speed is 120 frames; after 119 it must still be waiting.
  for (int i = 0; i < 119; ++i) world.frame(kFrame);
  EXPECT_EQ(host.pings, 0);
  world.frame(kFrame);
  EXPECT_EQ(host.pings, 1);
}

TEST_F(Routines, DelayedCallOfADestroyedOwnerNeverRuns) {
  // The host is gone by the end of this test, so the shared counter is read instead of its own.
  const int before = TestRoutineHost::pings_everywhere;
  host.invoke_later("ping", 0.5f);
  world.destroy(crane);
  world.advance(1);
  EXPECT_EQ(TestRoutineHost::pings_everywhere, before);
}

class DelayedCallError : public Routines, public ::testing::WithParamInterface<const char*> {};

TEST_P(DelayedCallError, LogsAnErrorNamingTheOperationAndTheObject) {
  testing::LogCapture log;
  host.invoke_later(GetParam(), 0.1f);
  // The error comes from invoke_later itself, not when the call falls due. The single error at the
  // end shows that nothing was left scheduled to fail again.
  ASSERT_EQ(log.errors.size(), 1u);
  const std::string& line = log.errors[0];
  EXPECT_NE(line.find(std::string("\"") + GetParam() + "\""), std::string::npos) << line;
  EXPECT_NE(line.find("TestRoutineHost"), std::string::npos) << line;
  EXPECT_NE(line.find("Yard/Crane"), std::string::npos) << line;
  world.advance(1);
  EXPECT_EQ(host.pings, 0);
  EXPECT_EQ(log.errors.size(), 1u);
}

// An operation that needs an argument cannot be called later by name either.
INSTANTIATE_TEST_SUITE_P(Routines, DelayedCallError, ::testing::Values("pong", "", "ping_with"));

}  // namespace
}  // namespace cy
