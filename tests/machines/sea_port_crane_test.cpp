// The sea-port crane reads its two sliders every step.
#include "machine_world.hpp"

namespace cy::testing {
namespace {

// Drives the crane only through its two sliders and its stop flag, then reads back the trolley's
// local Z, the rope value and the state fields after a number of physics steps. Slider values
// persist between steps, so a later phase of a test still runs with what an earlier one set.
class SeaPort : public MachineWorld {
 protected:
  void SetUp() override { crane = &sea_port_crane(); }
  float trolley_z() const { return crane->scrollPart->transform().local_position().z; }
  SeaPortCrane* crane = nullptr;
};

TEST_F(SeaPort, SliderAtHalfHoldsAndAtFullMoves) {
  crane->scrollSlider->set_value(0.5f);
  crane->ropeSlider->set_value(-0.5f);
  steps(10);
  EXPECT_FLOAT_EQ(trolley_z(), 0.0f);
  EXPECT_FLOAT_EQ(crane->rope_value(), 1.0f);

  crane->scrollSlider->set_value(1);  // +1 runs towards local -Z
  crane->ropeSlider->set_value(-1);   // -1 pays out
  steps(10);
  // Ten steps of 0.1 for the trolley and of 0.05 for the rope, which starts at 1.
  EXPECT_NEAR(trolley_z(), -1.0f, 1e-4f);
  EXPECT_NEAR(crane->rope_value(), 1.5f, 1e-4f);
  EXPECT_EQ(crane->StateScroll, 1);
  EXPECT_EQ(crane->DownUpStat, -1);
}

TEST_F(SeaPort, TrackEndBlocksTheRopeUntilTheSliderLeavesIt) {
  crane->scrollPart->transform().set_local_position({0, 0, SeaPortCrane::kTrackLandEnd});
  crane->scrollSlider->set_value(1);
  // Stays at -1 for the whole test, so the rope stands still only because the trolley is being
  // pushed against an end of its track.
  crane->ropeSlider->set_value(-1);
  steps(5);
  EXPECT_FLOAT_EQ(trolley_z(), SeaPortCrane::kTrackLandEnd);
  EXPECT_FLOAT_EQ(crane->rope_value(), 1.0f);
  crane->scrollSlider->set_value(0);
  steps(1);
  EXPECT_NEAR(crane->rope_value(), 1.05f, 1e-5f);

  crane->scrollPart->transform().set_local_position({0, 0, SeaPortCrane::kTrackSeaEnd});
  crane->scrollSlider->set_value(-1);
  steps(5);
  EXPECT_FLOAT_EQ(trolley_z(), SeaPortCrane::kTrackSeaEnd);
  EXPECT_NEAR(crane->rope_value(), 1.05f, 1e-5f);
}

TEST_F(SeaPort, RopeRunsBetweenItsLimits) {
  crane->ropeSlider->set_value(-1);
  steps(200);
  // The limit is tested before a step is added, so the rope may pass 5.3 by less than one step of
  // 0.05.
  EXPECT_GE(crane->rope_value(), 5.3f);
  EXPECT_LT(crane->rope_value(), 5.35f);
  crane->ropeSlider->set_value(1);
  steps(200);
  EXPECT_LE(crane->rope_value(), 0.1f);
  EXPECT_GT(crane->rope_value(), 0.05f);
}

TEST_F(SeaPort, WhileStoppedTheSlidersAreNotReadAndTheHookStays) {
  crane->stop = true;
  crane->StateScroll = 1;
  crane->scrollSlider->set_value(-1);
  steps(5);
  EXPECT_EQ(crane->StateScroll, 1);
  EXPECT_FLOAT_EQ(trolley_z(), 0.0f);
  EXPECT_NE(crane->hook->transform().position(), crane->hookPosition->transform().position());
  crane->stop = false;
  // Read before the step, because the hook is compared with the place the marker had when the step
  // began.
  const vec3 marker = crane->hookPosition->transform().position();
  steps(1);
  EXPECT_EQ(crane->StateScroll, -1);
  EXPECT_EQ(crane->hook->transform().position(), marker);
  EXPECT_NEAR(trolley_z(), 0.1f, 1e-5f);
}

}  // namespace
}  // namespace cy::testing
