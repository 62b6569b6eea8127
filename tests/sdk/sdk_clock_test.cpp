// The SDK clock: actions run when the caller's time reaches them, in a fixed order.
#include "platform/sdk/sdk_clock.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cy::sdk {
namespace {

// Advances add up, so the steps of 0.4 and 0.6 bring the clock to 1.0. Nothing is due at 0.4; at
// 1.0 the action at 0.5 runs first, then the two due exactly then, "b" before "c" because it was
// scheduled first.
TEST(SdkClock, RunsActionsInTimeOrderTiesInSchedulingOrder) {
  SdkClock clock;
  std::vector<std::string> ran;
  clock.after(1.0, [&] { ran.push_back("b@1"); });
  clock.after(0.5, [&] { ran.push_back("a@0.5"); });
  clock.after(1.0, [&] { ran.push_back("c@1"); });
  clock.advance(0.4);
  EXPECT_TRUE(ran.empty());
  clock.advance(0.6);
  EXPECT_EQ(ran, (std::vector<std::string>{"a@0.5", "b@1", "c@1"}));
  EXPECT_DOUBLE_EQ(clock.now(), 1.0);
  EXPECT_EQ(clock.pending(), 0u);
}

TEST(SdkClock, ActionsScheduledByActionsRunWhenDueInTheSameAdvance) {
  SdkClock clock;
  std::vector<double> seen_at;
  clock.after(0.2, [&] {
    seen_at.push_back(clock.now());
    clock.after(0.3, [&] { seen_at.push_back(clock.now()); });
    // Scheduled at 0.2, this falls due at 5.2, past the advance to 1.0, and is the one action
    // still pending at the end.
    clock.after(5.0, [&] { seen_at.push_back(clock.now()); });
  });
  clock.advance(1.0);
  ASSERT_EQ(seen_at.size(), 2u);
  EXPECT_DOUBLE_EQ(seen_at[0], 0.2);
  EXPECT_DOUBLE_EQ(seen_at[1], 0.5);
  EXPECT_EQ(clock.pending(), 1u);
}

TEST(SdkClock, TimeNeverRunsBackwards) {
  SdkClock clock;
  clock.advance(2.0);
  clock.advance(-1.0);
  EXPECT_DOUBLE_EQ(clock.now(), 2.0);
  bool ran = false;
  // A negative delay is due at once, so even an advance of zero runs it.
  clock.after(-3.0, [&] { ran = true; });
  clock.advance(0.0);
  EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace cy::sdk
