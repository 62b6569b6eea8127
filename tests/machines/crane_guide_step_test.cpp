// The guide's next move from the hook towards a load or target, seen from the crane's pivot.
#include <gtest/gtest.h>

#include "machines/crane_guide.hpp"

namespace cy::testing {
namespace {

using Move = GuideStep::Move;

struct StepCase {
  const char* what;
  bool slews;
  vec3 hook, target;
  bool resting;
  Move expected;
};
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.what; }

class GuideSteps : public ::testing::TestWithParam<StepCase> {};

// The pivot at the origin, out along +Z for the crane on a track; +X is to the right of +Z.
TEST_P(GuideSteps, NextMove) {
  const StepCase& c = GetParam();
  const GuideStep step = guide_step(vec3(0, 40, 0), vec3(0, 0, 1), c.slews, c.hook, c.target, c.resting, 1.2f);
  EXPECT_EQ(static_cast<int>(step.move), static_cast<int>(c.expected)) << c.what;
  EXPECT_NEAR(step.metres, glm::length(glm::vec2(c.target.x - c.hook.x, c.target.z - c.hook.z)), 1e-4f);
}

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

}  // namespace
}  // namespace cy::testing
