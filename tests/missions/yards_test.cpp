// The fixture yards played headless under their input scripts: each chain's tasks, instructions
// and hand-overs appear in the trace at their times, and a second run gives the same trace.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "yard_run.hpp"

namespace cy::testing {
namespace {

using ::testing::ElementsAre;

std::vector<std::string> stages(const YardTrace& t) {
  std::vector<std::string> out;
  for (auto& l : t.of("handover")) out.push_back(l["stage"]);
  return out;
}
std::vector<std::string> instructions(const YardTrace& t) {
  std::vector<std::string> out;
  for (auto& l : t.of("instruction")) out.push_back(l["text"]);
  return out;
}
double time_of(const std::vector<nlohmann::json>& lines, size_t i) { return lines.at(i)["t"].get<double>(); }

TEST(Yards, PortChainInLevelNineUnloadsTheShipAndParksTheTruck) {
  const YardTrace run = play_yard("port-chain", 9, "port-chain.input", 16);
  ASSERT_EQ(run.error, "");
  EXPECT_TRUE(run.of("error").empty()) << run.of("error").front().dump();
  ASSERT_EQ(run.of("progress").size(), 2u);
  EXPECT_THAT(stages(run), ElementsAre("SwitchToCrane"));
  EXPECT_THAT(instructions(run), ::testing::Contains("Unload the ship, pick containers and place on the highlighted area"));
  // The hand-over follows the ship's flash by 1.5 s.
  ASSERT_FALSE(run.of("flash").empty());
  EXPECT_NEAR(time_of(run.of("handover"), 0) - time_of(run.of("flash"), 0), 1.5, 0.02);
  EXPECT_EQ(run.of("outcome").size(), 1u);
  EXPECT_EQ(run.text(), play_yard("port-chain", 9, "port-chain.input", 16).text());
}

TEST(Yards, ParkingChainInLevelFourFillsTheDeckAndHandsTheTrailerToTheTowerCrane) {
  const YardTrace run = play_yard("parking-chain", 4, "parking-chain.input", 30);
  ASSERT_EQ(run.error, "");
  EXPECT_TRUE(run.of("error").empty()) << run.of("error").front().dump();
  const auto tasks = run.of("progress");
  ASSERT_EQ(tasks.size(), 4u);
  // Each parking reports 1.5 s after its car reached the marker (player cars flash then).
  const auto flashes = run.of("flash");
  ASSERT_EQ(flashes.size(), 4u);
  EXPECT_NEAR(time_of(tasks, 0) - time_of(flashes, 0), 1.5, 0.02);
  EXPECT_NEAR(time_of(tasks, 1) - time_of(flashes, 1), 1.5, 0.02);
  // The third parking: 3.5 s to the flash, 1.5 s more to the trailer stage.
  EXPECT_NEAR(time_of(flashes, 2) - time_of(tasks, 2), 3.5, 0.02);
  EXPECT_THAT(stages(run), ElementsAre("SwitchToTrailer", "SwitchToTowerCrane"));
  EXPECT_NEAR(time_of(run.of("handover"), 0) - time_of(flashes, 2), 1.5, 0.02);
  EXPECT_THAT(instructions(run), ::testing::IsSupersetOf({"Drive Trailer to the port site", "Pick modules and place on highlighted area"}));
  EXPECT_EQ(run.of("outcome").size(), 1u);
  EXPECT_EQ(run.text(), play_yard("parking-chain", 4, "parking-chain.input", 30).text());
}

}  // namespace
}  // namespace cy::testing
