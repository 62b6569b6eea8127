// Tweens on the deterministic clock: timing, eases, start values, time scale, lost targets.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/register.hpp"
#include "platform/core/world.hpp"

namespace cy {
namespace {

// A fill amount to animate, as an overlay image has.
struct TestFill : Component {
  float amount = 0;
};
CY_COMPONENT(TestFill, "a test fixture") {}

// Sixty of these steps make one second. The frame counts in the tests below all rest on that.
constexpr float kFrame = 1.0f / 60;

class Tweening : public ::testing::Test {
 protected:
  // The hook stays at the origin here, so the crate's local and world positions agree, and a tween
  // along x starts from 1 unless a test moves the crate.
  Tweening() { crate.transform().set_local_position({1, 0, 0}); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.frame(kFrame);
  }
  // Declared in the order they depend on each other: the hook lives in the world, the crate under
  // the hook and the fill on the crate.
  World world;
  GameObject& hook = world.create("Hook");
  GameObject& crate = world.create("Crate", &hook);
  TestFill& fill = crate.add_component<TestFill>();
};

// One kind of tween: how to start it towards its end, and how far the value still is from that end.
struct TweenKind {
  // Also becomes part of the test's name, so it may hold only letters, digits and underscores.
  std::string name;
  // Returns the tween itself, so the test can chain its callbacks onto any kind.
  std::function<Tween&(GameObject&, TestFill&, float seconds)> start;
  std::function<float(GameObject&, TestFill&)> distance_to_end;
};

// In degrees; from the rotation between them, which stays exact for tiny angles (acos of a dot does not).
float angle_between(quat a, quat b) {
  // The rotation that leads from a to b. Its vector part has the length of the sine of half the
  // angle and w is the cosine, so atan2 gives the half angle. Taking w without its sign picks the
  // shorter way round, as d and -d are the same rotation.
  const quat d = glm::inverse(a) * b;
  return glm::degrees(2.0f * std::atan2(glm::length(vec3(d.x, d.y, d.z)), std::abs(d.w)));
}

TweenKind kinds[] = {
    {"move",
     [](GameObject& o, TestFill&, float s) -> Tween& {
       return tween::move(o, {4, 5, 6}, s);
     },
     [](GameObject& o, TestFill&) { return glm::distance(o.transform().position(), vec3(4, 5, 6)); }},
    {"move_local",
     [](GameObject& o, TestFill&, float s) -> Tween& {
       return tween::move_local(o, {-3, 2, 8}, s);
     },
     [](GameObject& o, TestFill&) { return glm::distance(o.transform().local_position(), vec3(-3, 2, 8)); }},
    {"move_axis", [](GameObject& o, TestFill&, float s) -> Tween& { return tween::move_axis(o, 1, 7, s); },
     [](GameObject& o, TestFill&) {
       // Axis 1 is y. The x term catches a tween that disturbs the other axis: the crate must stay
       // at the hook's 10 plus its own 1.
       return std::abs(o.transform().position().y - 7) + std::abs(o.transform().position().x - 11);
     }},
    {"scale", [](GameObject& o, TestFill&, float s) -> Tween& { return tween::scale(o, 3.0f, s); },
     [](GameObject& o, TestFill&) { return glm::distance(o.transform().local_scale(), vec3(3)); }},
    {"scale_axis", [](GameObject& o, TestFill&, float s) -> Tween& { return tween::scale_axis(o, 2, 0.25f, s); },
     [](GameObject& o, TestFill&) { return glm::distance(o.transform().local_scale(), vec3(1, 1, 0.25f)); }},
    {"rotate",
     [](GameObject& o, TestFill&, float s) -> Tween& {
       return tween::rotate(o, {0, 90, 0}, s);
     },
     [](GameObject& o, TestFill&) {
       return angle_between(o.transform().rotation(), from_euler({0, 90, 0}));
     }},
    {"rotate_local",
     [](GameObject& o, TestFill&, float s) -> Tween& {
       return tween::rotate_local(o, {30, 0, 200}, s);
     },
     [](GameObject& o, TestFill&) {
       return angle_between(o.transform().local_rotation(), from_euler({30, 0, 200}));
     }},
    {"value",
     [](GameObject&, TestFill& f, float s) -> Tween& {
       // The component is passed as the target besides being captured, which ties the tween's life
       // to it; the getter supplies the start value and the setter receives each step.
       return tween::value(
           f, [&f] { return f.amount; }, [&f](float v) { f.amount = v; }, 1, s);
     },
     [](GameObject&, TestFill& f) { return std::abs(f.amount - 1); }},
};

class TweenKinds : public Tweening, public ::testing::WithParamInterface<TweenKind> {
 protected:
  // Runs after the base fixture's constructor, so the crate starts at world (11, 0, 0) but local
  // (1, 0, 0). A tween that mixed up the two spaces would end in the wrong place.
  TweenKinds() { hook.transform().set_local_position({10, 0, 0}); }  // world and local differ for the crate
};

TEST_P(TweenKinds, ReachTheirEndExactlyAtTheDuration) {
  const TweenKind& kind = GetParam();
  int completions = 0;
  kind.start(crate, fill, 1.0f).on_complete([&] { ++completions; });
  // Read before any frame has run, so this is the full distance.
  const float at_start = kind.distance_to_end(crate, fill);
  frames(59);
  const float one_frame_before = kind.distance_to_end(crate, fill);
  // One frame early the value must still be visibly short of its end. With the default ease the
  // rest is (1/60) squared, about 2.8e-4 of the way, which is why the bound is as small as 1e-4.
  EXPECT_GT(one_frame_before, 1e-4f * at_start);
  EXPECT_LT(one_frame_before, at_start);
  EXPECT_EQ(completions, 0);
  frames(1);
  EXPECT_NEAR(kind.distance_to_end(crate, fill), 0, 1e-4f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(world.tweens().count(), 0u);
  // Further frames must neither move the value nor complete the tween again.
  frames(10);
  EXPECT_NEAR(kind.distance_to_end(crate, fill), 0, 1e-4f);
  EXPECT_EQ(completions, 1);
}

INSTANTIATE_TEST_SUITE_P(Tweening, TweenKinds, ::testing::ValuesIn(kinds), [](const auto& p) { return p.param.name; });

struct EaseCase {
  const char* name;
  std::optional<Ease> ease;  // none: the default
  float midpoint;            // of a move from 0 to 10
};

class EaseMidpoint : public Tweening, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(EaseMidpoint, HalfwayValue) {
  crate.transform().set_local_position({0, 0, 0});
  Tween& t = tween::move_local_axis(crate, 0, 10, 1);
  // With no ease in the case, the call is left out, so the tween's own default is what gets
  // measured.
  if (GetParam().ease) t.ease(*GetParam().ease);
  frames(30);
  EXPECT_NEAR(crate.transform().local_position().x, GetParam().midpoint, 1e-3f);
}

// Halfway through, out_quad has covered 1 - 0.5 * 0.5 = 0.75 of the way, in_quad 0.25 and
// out_cubic 1 - 0.125 = 0.875, each times 10.
INSTANTIATE_TEST_SUITE_P(Tweening, EaseMidpoint,
                         ::testing::Values(EaseCase{"default_out_quad", std::nullopt, 7.5f},
                                           EaseCase{"linear", Ease::linear, 5},
                                           EaseCase{"in_quad", Ease::in_quad, 2.5f},
                                           EaseCase{"in_out_sine", Ease::in_out_sine, 5},
                                           EaseCase{"out_cubic", Ease::out_cubic, 8.75f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Eases, AllBeginAtZeroAndEndAtOne) {
  for (const char* name : {"linear", "in_quad", "out_quad", "in_out_quad", "in_cubic", "out_cubic", "in_out_cubic",
                           "in_sine", "out_sine", "in_out_sine", "in_expo", "out_expo", "out_back", "out_bounce"}) {
    const auto ease = ease_from_name(name);
    // Stops here for an unknown name, because the lines below read the optional.
    ASSERT_TRUE(ease) << name;
    // Looser than at the end, as the usual exponential ease-in does not start at exactly 0 but at
    // 2^-10, about 0.00098.
    EXPECT_NEAR(apply_ease(*ease, 0), 0, 1e-3f) << name;
    EXPECT_NEAR(apply_ease(*ease, 1), 1, 1e-5f) << name;
  }
  // Names are matched in snake case only; this one gives an empty result.
  EXPECT_FALSE(ease_from_name("outQuad"));
}

TEST_F(Tweening, StartValueIsReadWhenTheTweenStarts) {
  tween::move_local_axis(crate, 0, 10, 1).ease(Ease::linear);
  crate.transform().set_local_position({6, 0, 0});  // moved after creation, before the first frame
  frames(30);
  // From 6 to 10, halfway is 8. A start value taken at creation would give 5.5.
  EXPECT_NEAR(crate.transform().local_position().x, 8, 1e-3f);
}

TEST_F(Tweening, DelayedTweenReadsItsStartWhenTheDelayEnds) {
  tween::move_local_axis(crate, 0, 10, 1).ease(Ease::linear).delay(0.5f);
  // Half of the delay, which lasts 30 frames: the tween must not have touched the crate yet.
  frames(15);
  EXPECT_FLOAT_EQ(crate.transform().local_position().x, 1);
  crate.transform().set_local_position({2, 0, 0});
  frames(15 + 30);  // the delay ends, then half the duration
  // The move made during the delay counts as the start: halfway from 2 to 10 is 6.
  EXPECT_NEAR(crate.transform().local_position().x, 6, 1e-3f);
  frames(30);
  EXPECT_FLOAT_EQ(crate.transform().local_position().x, 10);
}

TEST_F(Tweening, RealTimeTweenRunsWhileTheGameIsStopped) {
  GameObject& other = world.create("Other");
  // Game time stands still at scale 0, so only the tween on real time can advance.
  world.time().scale = 0;
  tween::move_local_axis(crate, 0, 10, 1).real_time();
  tween::move_local_axis(other, 0, 10, 1);
  frames(60);
  EXPECT_FLOAT_EQ(crate.transform().local_position().x, 10);
  EXPECT_FLOAT_EQ(other.transform().local_position().x, 0);
  // The one left is the other object's, still waiting for game time.
  EXPECT_EQ(world.tweens().count(), 1u);
}

TEST_F(Tweening, GameTimeTweenStretchesWithTheTimeScale) {
  world.time().scale = 0.5f;
  int completions = 0;
  tween::move_local_axis(crate, 0, 10, 1).on_complete([&] { ++completions; });
  // Each frame brings only 1/120 of a second of game time, so a one second tween needs 120 frames.
  frames(119);
  EXPECT_EQ(completions, 0);
  frames(1);
  EXPECT_EQ(completions, 1);
}

enum class Loss { object_destroyed, parent_destroyed, component_destroyed };

class LostTarget : public Tweening, public ::testing::WithParamInterface<Loss> {};

TEST_P(LostTarget, TweenIsDroppedSilentlyWithoutCompletion) {
  int completions = 0, updates = 0;
  // One tween belongs to the object, the next to its component, so the cases can tell which of the
  // two was lost.
  tween::move(crate, {0, 9, 0}, 1).on_complete([&] { ++completions; }).on_update([&] { ++updates; });
  tween::value(
      fill, [this] { return fill.amount; }, [this](float v) { fill.amount = v; }, 1, 1)
      .on_complete([&] { ++completions; })
      .on_update([&] { ++updates; });
  frames(30);
  // Two tweens over 30 frames. The totals below start from this number, so the test stops if it is
  // wrong.
  ASSERT_EQ(updates, 60);
  switch (GetParam()) {
    case Loss::object_destroyed:
      world.destroy(crate);
      break;
    case Loss::parent_destroyed:
      // The crate is the hook's child and goes with it, taking its component along.
      world.destroy(hook);
      break;
    case Loss::component_destroyed:
      world.destroy(fill);
      break;
  }
  frames(60);
  // Both ran in the frame of the destroy call; without its component, the crate's own move goes on.
  const bool only_fill_lost = GetParam() == Loss::component_destroyed;
  // Destroying takes effect only after the next frame's tweens have run. The fill's tween thus
  // gets 30 + 1 updates, and the move runs its full 60 when only the component is gone. If the
  // object goes, both stop at 31.
  EXPECT_EQ(updates, only_fill_lost ? 31 + 60 : 62);
  EXPECT_EQ(completions, only_fill_lost ? 1 : 0);
  EXPECT_EQ(world.tweens().count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Tweening, LostTarget,
                         ::testing::Values(Loss::object_destroyed, Loss::parent_destroyed, Loss::component_destroyed));

TEST_F(Tweening, UpdateRunsEveryFrameAndCompletionOnceAtTheEndValue) {
  int updates = 0;
  std::vector<float> at_completion;
  tween::move_local_axis(crate, 0, 10, 0.5f).on_update([&] { ++updates; }).on_complete([&] {
    // Records the value seen inside the callback, which shows that the end is written before
    // completion is reported.
    at_completion.push_back(crate.transform().local_position().x);
  });
  // Twice the duration of 30 frames, so updates or completions that came too late would be
  // counted.
  frames(60);
  EXPECT_EQ(updates, 30);
  EXPECT_EQ(at_completion, std::vector<float>{10});
}

TEST_F(Tweening, KillDropsATargetsTweensWithoutCompletion) {
  int completions = 0;
  tween::move_local_axis(crate, 0, 10, 1).on_complete([&] { ++completions; });
  tween::scale(crate, 2.0f, 1).on_complete([&] { ++completions; });
  frames(10);
  world.tweens().kill(crate);
  // Killing leaves the value part of the way, neither at the start nor at the end; nothing may
  // write to it afterwards, hence the exact comparison below.
  const float x = crate.transform().local_position().x;
  frames(60);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(crate.transform().local_position().x, x);
}

TEST_F(Tweening, ShakeRotationMovesAndComesBackToTheStart) {
  // A start other than zero, so that coming back to no rotation at all would not pass.
  crate.transform().set_local_euler({10, 20, 30});
  const quat start = crate.transform().local_rotation();
  tween::shake_rotation(crate, 0.5f, vec3(20), 10, 90);
  float largest = 0;
  // 29 of the 30 frames that half a second takes; the last one is run on its own below because it
  // must restore the start.
  for (int i = 0; i < 29; ++i) {
    world.frame(kFrame);
    largest = std::max(largest, angle_between(crate.transform().local_rotation(), start));
  }
  EXPECT_GT(largest, 5.0f);
  EXPECT_LT(largest, 60.0f);  // at most the three strengths together
  world.frame(kFrame);
  EXPECT_LT(angle_between(crate.transform().local_rotation(), start), 1e-3f);
  EXPECT_EQ(world.tweens().count(), 0u);
}

TEST_F(Tweening, TweenCreatedInACallbackStartsNextFrame) {
  int second_updates = 0;
  tween::move_local_axis(crate, 0, 5, 0.1f).on_complete([&] {
    // Made while the world is still running its tweens. It reads its start at its first frame,
    // when x is 5, and goes back to 0.
    tween::move_local_axis(crate, 0, 0, 0.1f).on_update([&] { ++second_updates; });
  });
  frames(6);
  // The sixth frame completed the first tween, and the new one must not have run in that same
  // frame.
  EXPECT_EQ(second_updates, 0);
  EXPECT_FLOAT_EQ(crate.transform().local_position().x, 5);
  frames(6);
  EXPECT_EQ(second_updates, 6);
  EXPECT_FLOAT_EQ(crate.transform().local_position().x, 0);
}

TEST_F(Tweening, KillingFromACallbackDropsEvenTheRunningTween) {
  int completions = 0, updates = 0;
  tween::scale(crate, 2.0f, 1).on_complete([&] { ++completions; });
  tween::move_local_axis(crate, 0, 10, 1)
      .on_update([&] {
        // Kills from inside the tween that is running at that moment. Its tenth update must be its
        // last, and the scale tween on the same target goes with it.
        if (++updates == 10) world.tweens().kill(crate);
      })
      .on_complete([&] { ++completions; });
  frames(60);
  EXPECT_EQ(updates, 10);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(world.tweens().count(), 0u);
}

}  // namespace
}  // namespace cy
