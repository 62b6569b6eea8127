// The progress bar's counting, labels and the completion it triggers.
#include "shell/level_actions.hpp"
#include "shell_fixture.hpp"

namespace cy::testing {
namespace {

using Progress = GamePlayFixture;

Label& count_label(World& w) { return *w.find("Count")->get_component<Label>(); }

TEST_F(Progress, CountsUpToAQuarterWithinTwoSeconds) {
  start(2, 2, 4);
  EXPECT_EQ(count_label(*world).text, "0%");
  bar->Progress(100);
  EXPECT_EQ(count_label(*world).text, "25");
  advance(1);
  const std::string midway = count_label(*world).text;
  EXPECT_NE(midway, "25%");
  advance(1.05);
  EXPECT_EQ(count_label(*world).text, "25%");
  EXPECT_FLOAT_EQ(bar->fillImage->fillAmount, 0.25f);
}

TEST_F(Progress, LastTaskCompletesTheLevelTwoSecondsLaterAndThePanelThreeAfterThat) {
  start(2, 2, 4);
  for (int i = 0; i < 3; ++i) bar->Progress(100);
  advance(1);
  bar->Progress(100);
  const double last = now();
  advance(1.95);
  EXPECT_FALSE(gm->completed());
  advance(0.1);
  EXPECT_TRUE(gm->completed());
  world->advance(last + 2 + 3 - 0.05 - now());
  EXPECT_FALSE(active("pnLevelComplete"));
  advance(0.1);
  EXPECT_TRUE(active("pnLevelComplete"));
  EXPECT_EQ(Preferences::Instance().LevelUnlock(), 3);
}

// A level that a later stage completes (level 6's well after three of its four tasks) fills the
// bar the rest of the way: the player never sees a completed level at 75 %.
TEST_F(Progress, ALevelCompletedByALaterStageFillsTheBarToAHundred) {
  start(6, 6, 4);
  for (int i = 0; i < 3; ++i) bar->Progress(100);
  advance(2.1);
  ASSERT_EQ(count_label(*world).text, "75%");
  gm->LevelComplete();
  advance(1);
  EXPECT_FLOAT_EQ(bar->fillImage->fillAmount, 1.0f);
  EXPECT_EQ(count_label(*world).text, "100%");
  EXPECT_EQ(bar->currCount, 3) << "only the tasks reported are counted";
  EXPECT_FALSE(active("pnLevelComplete")) << "full before the panel comes";
}

// A task reported with what the player did says so under the bar for a few seconds, and counts as
// any other; a second one within that time says its own words for its own few seconds.
TEST_F(Progress, ATaskDoneSaysWhatUnderTheBar) {
  start(9, 9, 4);
  auto said = [&]() -> std::string {  // what the shown notice says
    GameObject* done = world->find("Done");
    return done ? done->get_component_in_children<Label>()->text : "";
  };
  EXPECT_EQ(said(), "") << "nothing said before a task";
  actions::report_task(*world, "Pallet delivered");
  EXPECT_EQ(bar->currCount, 1);
  EXPECT_EQ(said(), "Pallet delivered");
  advance(ProgressBar::kDoneSeconds - 1);
  actions::report_task(*world, "Load set on its place");
  EXPECT_EQ(said(), "Load set on its place");
  advance(ProgressBar::kDoneSeconds - 0.1);
  EXPECT_EQ(said(), "Load set on its place") << "the first one's time does not cut the second short";
  advance(0.2);
  EXPECT_EQ(said(), "");
  EXPECT_EQ(bar->currCount, 2);
}

// A lost level keeps the bar where the player left it.
TEST_F(Progress, ALostLevelKeepsItsBar) {
  start(6, 6, 4);
  bar->Progress(100);
  advance(2.1);
  gm->GameOver();
  gm->LevelComplete();
  advance(1);
  EXPECT_EQ(count_label(*world).text, "25%");
}

TEST_F(Progress, LevelTenShowsCreditsInsteadOfCompleting) {
  start(10, 10, 4);
  for (int i = 0; i < 4; ++i) bar->Progress(100);
  advance(0.1);
  EXPECT_TRUE(active("Credits"));
  EXPECT_FALSE(active("All"));
  advance(8);
  EXPECT_FALSE(gm->completed());
  EXPECT_FALSE(active("pnLevelComplete"));
  EXPECT_EQ(Preferences::Instance().LevelUnlock(), 10);
}

TEST_F(Progress, ExtraTasksPushPastAHundredAndTheBarStaysFull) {
  start(1, 1, 2);
  for (int i = 0; i < 3; ++i) bar->Progress(100);
  EXPECT_FLOAT_EQ(bar->percentage, 150.0f);
  advance(2.1);
  EXPECT_FLOAT_EQ(bar->fillImage->fillAmount, 1.0f);
  EXPECT_EQ(count_label(*world).text, "100%");
}

TEST_F(Progress, ZeroTasksCompletesOnTheFirstReport) {
  start(1, 1, 0);
  bar->Progress(100);
  EXPECT_EQ(count_label(*world).text, "Infinity");
  advance(2.2);
  EXPECT_TRUE(gm->completed());
}

TEST(PlainDecimal, WritesThePercentageWithoutTrailingZeros) {
  EXPECT_EQ(plain_decimal(25.0f), "25");
  EXPECT_EQ(plain_decimal(100.0f), "100");
  EXPECT_EQ(plain_decimal(12.5f), "12.5");
}

TEST_F(Progress, BriefingShowsTheLevelStoryAndHidesOnClose) {
  start(4, 4);
  GameObject* card = world->find("Card");
  ASSERT_TRUE(card);
  EXPECT_TRUE(active("MissionPanel"));
  EXPECT_EQ(world->find("Story")->get_component<Label>()->text,
            world->find("Level4")->get_component<MissionAI>()->levelStory);
  advance(0.6);
  EXPECT_FLOAT_EQ(card->transform().local_position().y, 0.0f);
  world->time().scale = 0.3f;
  world->find("btn_Close")->get_component<Button>()->click();
  EXPECT_EQ(world->time().scale, 1.0f);
  advance(0.6);
  EXPECT_FALSE(active("MissionPanel"));
  EXPECT_FLOAT_EQ(card->transform().local_position().y, 1601.0f);
}

}  // namespace
}  // namespace cy::testing
