// The guide's next move from the hook towards a load or target, seen from the crane's pivot.
#include <gtest/gtest.h>

#include <optional>

#include "machines/crane_guide.hpp"

namespace cy::testing {
namespace {

using Move = GuideStep::Move;

// One situation for the guide: slews is false for a crane that can only run along its track, and
// resting means the hook or its load lies on something, so it is raised before it goes sideways
// unless it is already over the target.
struct StepCase {
  const char* what;
  bool slews;
  vec3 hook, target;
  bool resting;
  Move expected;
};
// Without this overload gtest would print a failing case as raw bytes. It is found through the
// argument's type, so it stays in the same namespace as the struct.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.what; }

class GuideSteps : public ::testing::TestWithParam<StepCase> {};

// The pivot at the origin, out along +Z for the crane on a track; +X is to the right of +Z.
TEST_P(GuideSteps, NextMove) {
  const StepCase& c = GetParam();
  const GuideStep step = guide_step(vec3(0, 40, 0), vec3(0, 0, 1), c.slews, c.hook, c.target, c.resting, 1.2f);
  EXPECT_EQ(static_cast<int>(step.move), static_cast<int>(c.expected)) << c.what;
  // The distance is measured level, leaving out the height, whichever move is named: a quarter
  // turn from (0, 20) to (20, 0) gives the straight 28.3 m, not the arc.
  EXPECT_NEAR(step.metres, glm::length(glm::vec2(c.target.x - c.hook.x, c.target.z - c.hook.z)), 1e-4f);
}

// On a track, in and out follow the +Z axis and not the distance from the pivot: from z = -5 to z
// = -20 the hook gets farther from the pivot, yet the move is in. Cases are named by index because
// gtest refuses the spaces and colons of the descriptions in a test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, GuideSteps,
    ::testing::Values(StepCase{"over it: lower", true, {0, 30, 20}, {0.5f, 1, 20.8f}, false, Move::lower},
                      StepCase{"over it while resting: still lower", true, {0, 3, 20}, {0, 1, 20}, true, Move::lower},
                      StepCase{"resting away from it: raise first", true, {0, 3, 20}, {20, 1, 0}, true, Move::raise},
                      StepCase{"a quarter turn to the right", true, {0, 30, 20}, {20, 1, 0}, false, Move::slew_right},
                      StepCase{"a quarter turn to the left", true, {0, 30, 20}, {-20, 1, 0}, false, Move::slew_left},
                      StepCase{"on its line, further out", true, {0, 30, 20}, {0, 1, 30}, false, Move::out},
                      StepCase{"on its line, nearer in", true, {0, 30, 20}, {0, 1, 8}, false, Move::in},
                      StepCase{"slewed within a metre of the line", true, {0, 30, 20}, {0.8f, 1, 35}, false, Move::out},
                      StepCase{"on a track, to sea", false, {0, 30, -10}, {3, 1, 10}, false, Move::out},
                      StepCase{
                          "on a track, behind the pivot, to land", false, {0, 30, -5}, {0, 1, -20}, false, Move::in}),
    [](const auto& case_info) { return "case" + std::to_string(case_info.index); });

struct CourseCase {
  const char* what;
  // Empty when the guide has named no move yet, so there is no course to hold.
  std::optional<Move> previous;
  vec3 target;  // the hook at (0, 30, 20), 20 m out from the pivot
  Move expected;
};
void PrintTo(const CourseCase& c, std::ostream* os) { *os << c.what; }

class GuideCourse : public ::testing::TestWithParam<CourseCase> {};

// With the move named before, a small miss does not turn the guide back the other way.
TEST_P(GuideCourse, HoldsItsCourseOverASmallMiss) {
  const CourseCase& c = GetParam();
  const GuideStep step =
      guide_step(vec3(0, 40, 0), vec3(0, 0, 1), true, {0, 30, 20}, c.target, false, 1.2f, c.previous);
  EXPECT_EQ(static_cast<int>(step.move), static_cast<int>(c.expected)) << c.what;
}

// The target is to the right of the hook, so without a course the answer is slew_right. After
// slew_left the hook has passed the line: a miss of 1.8 m is left for later, 3 m turns it back. A
// target at (1.8, 20) is 20.1 m out against the hook's 20, so no run is left and the slew is
// finished.
INSTANTIATE_TEST_SUITE_P(
    Cases, GuideCourse,
    ::testing::Values(
        CourseCase{"nothing named yet, 1.8 m off the line", std::nullopt, {1.8f, 1, 30}, Move::slew_right},
        CourseCase{"slewed 1.8 m past the line: run out first", Move::slew_left, {1.8f, 1, 30}, Move::out},
        CourseCase{"slewed 3 m past the line: back", Move::slew_left, {3, 1, 30}, Move::slew_right},
        CourseCase{"running out, 1.8 m off the line", Move::out, {1.8f, 1, 30}, Move::out},
        CourseCase{"run out, 1.8 m off the line: the last of the slew", Move::out, {1.8f, 1, 20}, Move::slew_right},
        CourseCase{"lowering, 2 m off", Move::lower, {2, 1, 20}, Move::lower},
        CourseCase{"lowering, 3 m off", Move::lower, {3, 1, 20}, Move::slew_right}),
    [](const auto& case_info) { return "case" + std::to_string(case_info.index); });

}  // namespace
}  // namespace cy::testing
