// Dynamic resolution against a frame whose cost grows with its pixels (the square of the scale).
#include "platform/render/dynamic_resolution.hpp"
#include "platform/render/render_error.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace cy::render {
namespace {

// Runs `frames` frames costing `full_ms * scale^2 + fixed_ms`; gives how often the scale changed
// in the last `tail` frames.
int run(DynamicResolution& dynamic, int frames, float full_ms, float fixed_ms = 0.0f, int tail = 0) {
  int changes = 0;
  float scale = dynamic.scale();
  for (int i = 0; i < frames; ++i) {
    const float next = dynamic.update(full_ms * scale * scale + fixed_ms);
    if (next != scale && i >= frames - tail) ++changes;
    scale = next;
  }
  return changes;
}

TEST(DynamicResolution, AFrameOverBudgetShrinksToFitAndHoldsThere) {
  struct Case {
    float full_ms, budget_ms;
  };
  for (const Case& c : {Case{50, 33}, Case{40, 33}, Case{25, 16}, Case{70, 60}}) {
    DynamicResolution dynamic(c.budget_ms);
    EXPECT_EQ(run(dynamic, 600, c.full_ms, 0, 300), 0) << c.full_ms << " ms: the scale settles";
    const float cost = c.full_ms * dynamic.scale() * dynamic.scale();
    EXPECT_LE(cost, c.budget_ms * 1.05f) << c.full_ms << " ms at scale " << dynamic.scale();
    EXPECT_GT(cost, c.budget_ms * 0.6f) << c.full_ms << " ms: not smaller than needed (" << dynamic.scale() << ")";
  }
}

TEST(DynamicResolution, NeverBelowItsLowestScaleAndBackToFullWhenFramesGetCheap) {
  DynamicResolution dynamic(16, 0.5f);
  run(dynamic, 200, 400);  // far too slow for any scale
  EXPECT_EQ(dynamic.scale(), 0.5f);
  run(dynamic, 1200, 8);
  EXPECT_EQ(dynamic.scale(), 1.0f);
}

TEST(DynamicResolution, WithinBudgetStaysAtFullScale) {
  DynamicResolution dynamic(33);
  EXPECT_EQ(run(dynamic, 300, 30, 0, 300), 0);
  EXPECT_EQ(dynamic.scale(), 1.0f);
}

TEST(DynamicResolution, ABadFrameTimeChangesNothingAndBadSettingsAreErrors) {
  DynamicResolution dynamic(33);
  for (int i = 0; i < 50; ++i) dynamic.update(std::nanf(""));
  for (int i = 0; i < 50; ++i) dynamic.update(-1);
  EXPECT_EQ(dynamic.scale(), 1.0f);
  EXPECT_THROW(DynamicResolution(0), RenderError);
  EXPECT_THROW(DynamicResolution(33, 0), RenderError);
  EXPECT_THROW(DynamicResolution(33, 1.5f), RenderError);
}

}  // namespace
}  // namespace cy::render
