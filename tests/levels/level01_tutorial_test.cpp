// Level 1's nine tutorial messages follow the real steps of the level: the recorded play is
// replayed and each step must come once, in order, at the moment of the event it is bound to.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "level_run.hpp"

namespace {

struct Trace {
  std::vector<int> steps;           // tutorial steps in the order they were done
  std::map<int, double> step_time;  // step -> game time
  std::vector<double> tasks, flashes;
  double hand_over = -1;  // the carrier truck handed over
};

Trace replay() {
  const cy::testing::LevelRun level(1, "level1-tutorial");
  const auto run = level.play("level01.input", 60);
  EXPECT_EQ(run.code, 0) << run.output;
  Trace t;
  for (const auto& e : level.trace()) {
    const std::string kind = e["event"];
    const double at = e["t"];
    if (kind == "tutorial") {
      t.steps.push_back(e["step"]);
      t.step_time[e["step"]] = at;
    }
    if (kind == "progress") t.tasks.push_back(at);
    if (kind == "flash") t.flashes.push_back(at);
    if (kind == "handover" && e["stage"] == "SwitchToTrailer") t.hand_over = at;
  }
  return t;
}

TEST(LevelOneTutorial, EachMessageStaysUntilTheStepItNamesIsDone) {
  const Trace t = replay();

  const std::vector<int> all = {0, 1, 2, 3, 4, 5, 6, 7, 8};
  ASSERT_EQ(t.steps, all) << "every step once, in order";
  ASSERT_EQ(t.tasks.size(), 4u);
  // Flashes: the two player cars parking, then the carrier's hand-over.
  ASSERT_EQ(t.flashes.size(), 3u);
  constexpr double kFrame = 1.0 / 60;
  constexpr double kPark = 1.5;  // a parked car is set on its place and counted 1.5 s after it stops

  // The first car: moving off and reaching the ramp before it parks at the front marker.
  EXPECT_LT(t.step_time.at(1), t.step_time.at(2));
  EXPECT_NEAR(t.step_time.at(2), t.flashes[0], kFrame);
  EXPECT_NEAR(t.tasks[0] - t.step_time.at(2), kPark, kFrame);
  // The second car moves off once it has control, and parks behind the first.
  EXPECT_GT(t.step_time.at(3), t.tasks[0]);
  EXPECT_NEAR(t.step_time.at(4), t.flashes[1], kFrame);
  EXPECT_NEAR(t.tasks[1] - t.step_time.at(4), kPark, kFrame);
  // The lift rises 2 s after the second car is counted, for 3 s; then the computer car rolls and parks.
  EXPECT_GT(t.step_time.at(5), t.tasks[1] + 5.0);
  EXPECT_NEAR(t.tasks[2] - t.step_time.at(6), kPark, kFrame);
  // The carrier truck is handed over, and its arrival at the port is the last step and task.
  EXPECT_NEAR(t.step_time.at(7), t.hand_over, kFrame);
  EXPECT_NEAR(t.step_time.at(8), t.tasks[3], kFrame);
}

}  // namespace
