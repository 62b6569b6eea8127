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
  EXPECT_THAT(instructions(run),
              ::testing::Contains("Unload the ship, pick containers and place on the highlighted area"));
  // The hand-over follows the ship's flash by 1.5 s.
  ASSERT_FALSE(run.of("flash").empty());
  EXPECT_NEAR(time_of(run.of("handover"), 0) - time_of(run.of("flash"), 0), 1.5, 0.02);
  EXPECT_TRUE(run.of("outcome").empty());  // the quay crane's placements are still to come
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
  EXPECT_THAT(instructions(run), ::testing::IsSupersetOf({"Drive the carrier truck to the port",
                                                          "Pick modules and place on highlighted area"}));
  EXPECT_EQ(run.of("outcome").size(), 1u);
  EXPECT_EQ(run.text(), play_yard("parking-chain", 4, "parking-chain.input", 30).text());
}

TEST(Yards, LoaderChainInLevelThreeTipsAndCompletesNineSecondsAfterArrival) {
  const YardTrace run = play_yard("loader-chain", 3, "loader-chain.input", 14);
  ASSERT_EQ(run.error, "");
  EXPECT_TRUE(run.of("error").empty()) << run.of("error").front().dump();
  ASSERT_EQ(run.of("flash").size(), 1u);
  ASSERT_EQ(run.of("outcome").size(), 1u);
  EXPECT_THAT(stages(run), ElementsAre("WaitToUnload"));
  EXPECT_NEAR(time_of(run.of("handover"), 0) - time_of(run.of("flash"), 0), 1.5, 0.02);
  EXPECT_NEAR(time_of(run.of("outcome"), 0) - time_of(run.of("flash"), 0), 9, 0.1);
  EXPECT_TRUE(run.of("progress").empty());  // the pour does nothing in level 3
}

TEST(Yards, LoaderChainInLevelNineRaisesTheReceiverAndReportsFifteenSecondsAfterTheFirstGrains) {
  const YardTrace run = play_yard("loader-chain", 9, "loader-chain.input", 20);
  ASSERT_EQ(run.error, "");
  EXPECT_TRUE(run.of("flash").empty());
  ASSERT_EQ(run.of("progress").size(), 1u);
  // The grains fall about 1.5 s before they hit; the receiver then rises for 15 s.
  EXPECT_GT(time_of(run.of("progress"), 0), 15);
  EXPECT_LT(time_of(run.of("progress"), 0), 18);
  EXPECT_EQ(run.text(), play_yard("loader-chain", 9, "loader-chain.input", 20).text());
}

TEST(Yards, PlacementChainInLevelTenOpensTheSecondGroup) {
  const YardTrace run = play_yard("placement-chain", 10, "placement-chain.input", 14);
  ASSERT_EQ(run.error, "");
  EXPECT_TRUE(run.of("error").empty()) << run.of("error").front().dump();
  ASSERT_EQ(run.of("flash").size(), 1u);
  // Three parts of one second each from the click at 1 s; the next group 2.5 s after the flash.
  EXPECT_NEAR(time_of(run.of("flash"), 0), 4, 0.05);
  EXPECT_THAT(stages(run), ElementsAre("WaitForAnother"));
  EXPECT_NEAR(time_of(run.of("handover"), 0), 6.5, 0.05);
  EXPECT_THAT(instructions(run), ::testing::Contains("Place next parts"));
}

TEST(Yards, BricksChainLaysFourBricksDraggedByThePointer) {
  const YardTrace run = play_yard("bricks-chain", 4, "bricks-chain.input", 11);
  ASSERT_EQ(run.error, "");
  EXPECT_TRUE(run.of("error").empty()) << run.of("error").front().dump();
  ASSERT_EQ(run.of("progress").size(), 4u);
  ASSERT_EQ(run.of("outcome").size(), 1u);
  EXPECT_EQ(run.text(), play_yard("bricks-chain", 4, "bricks-chain.input", 11).text());
}

TEST(Yards, WellChainFinishesTwentyFourPiecesEarlierInLevelSix) {
  const YardTrace full = play_yard("well-chain", 4, "well-chain.input", 110);
  const YardTrace early = play_yard("well-chain", 6, "well-chain.input", 110);
  ASSERT_EQ(full.error, "");
  ASSERT_EQ(full.of("outcome").size(), 1u);
  ASSERT_EQ(early.of("outcome").size(), 1u);
  EXPECT_TRUE(full.of("error").empty()) << full.of("error").front().dump();
  EXPECT_NEAR(time_of(full.of("outcome"), 0) - time_of(early.of("outcome"), 0), 24 * 0.5, 0.05);
}

}  // namespace
}  // namespace cy::testing
