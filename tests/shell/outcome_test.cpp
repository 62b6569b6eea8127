// Level outcomes, unlocking and the pause panel in the real game-play scene.
#include "platform/scene/audio_player.hpp"
#include "platform/scene/effects.hpp"
#include "platform/scene/main_camera.hpp"
#include "shell_fixture.hpp"

namespace cy::testing {
namespace {

using Outcome = GamePlayFixture;

TEST_F(Outcome, CompletePanelShowsThreeSecondsLaterAndUnlocksNextLevel) {
  start(3, 3);
  gm->LevelComplete();
  advance(2.9);
  EXPECT_FALSE(active("pnLevelComplete"));
  EXPECT_TRUE(active("pnGamePlay"));
  advance(0.15);
  EXPECT_TRUE(active("pnLevelComplete"));
  EXPECT_FALSE(active("pnGamePlay"));
  EXPECT_FALSE(active("Interal"));
  EXPECT_EQ(Preferences::Instance().LevelUnlock(), 4);
  EXPECT_EQ(SettingsStore::instance().get("levelUnlock"), 4);
}

// Confetti flies with the fanfare, when the panel shows, in front of the camera; losing throws none.
TEST_F(Outcome, ConfettiFliesInViewWithTheFanfareOfACompletedLevel) {
  start(3, 3);
  audio::clear_recorded_plays();
  gm->LevelComplete();
  advance(2.9);
  EXPECT_EQ(effects::particle_count(*world, effects::Kind::confetti), 0u);
  advance(0.15);
  ASSERT_EQ(audio::recorded_plays().size(), 1u);
  EXPECT_EQ(audio::recorded_plays()[0].clip, "audio/level_complete.wav");
  EXPECT_GT(effects::particle_count(*world, effects::Kind::confetti), 0u);
  advance(0.5);
  int in_view = 0;
  for (const effects::LiveParticle& p : effects::live_particles(*world)) {
    const vec3 screen = main_camera::world_to_screen(*world, p.position);
    in_view += screen.z > 0 && screen.x >= 0 && screen.x < 1280 && screen.y >= 0 && screen.y < 720;
  }
  EXPECT_GT(in_view, 20);
}

TEST_F(Outcome, ALostLevelThrowsNoConfetti) {
  start(5, 5);
  gm->GameOver();
  advance(2.5);
  EXPECT_TRUE(active("pnGameOver"));
  EXPECT_EQ(effects::particle_count(*world, effects::Kind::confetti), 0u);
}

TEST_F(Outcome, GameOverPanelShowsTwoSecondsLater) {
  start(5, 5);
  gm->GameOver();
  advance(1.9);
  EXPECT_FALSE(active("pnGameOver"));
  advance(0.15);
  EXPECT_TRUE(active("pnGameOver"));
  EXPECT_FALSE(active("pnGamePlay"));
  EXPECT_EQ(Preferences::Instance().LevelUnlock(), 5);
}

struct UnlockCase {
  int level, unlock, expected;
};
class Unlock : public GamePlayFixture, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(Unlock, RaisesOnlyWhenPlayingTheHighestOpenLevel) {
  const auto c = GetParam();
  start(c.level, c.unlock);
  gm->LevelComplete();
  advance(3.1);
  EXPECT_EQ(Preferences::Instance().LevelUnlock(), c.expected);
}
INSTANTIATE_TEST_SUITE_P(Levels, Unlock,
                         ::testing::Values(UnlockCase{3, 3, 4}, UnlockCase{2, 3, 3}, UnlockCase{10, 10, 10},
                                           UnlockCase{9, 9, 10}));

TEST_F(Outcome, SecondCallsAndLateGameOverChangeNothing) {
  start(4, 4);
  gm->LevelComplete();
  advance(1);
  gm->GameOver();
  gm->LevelComplete();
  advance(3);
  EXPECT_TRUE(active("pnLevelComplete"));
  EXPECT_FALSE(active("pnGameOver"));
  EXPECT_EQ(Preferences::Instance().LevelUnlock(), 5);
  advance(5);
  EXPECT_FALSE(active("pnGameOver"));
}

TEST_F(Outcome, CompleteDuringGameOverWaitShowsNothingMoreButRefusesPause) {
  start(4, 4);
  gm->GameOver();
  advance(1);
  gm->LevelComplete();
  advance(4);
  EXPECT_TRUE(active("pnGameOver"));
  EXPECT_FALSE(active("pnLevelComplete"));
  EXPECT_EQ(Preferences::Instance().LevelUnlock(), 4);
  gm->btn_pause();
  EXPECT_FALSE(active("pnPause"));
}

// With the world's clock stopped the game-over wait stands still behind the pause panel too; it
// runs out after resume, and the game-over panel says why the level was lost.
TEST_F(Outcome, PauseDuringGameOverWaitHoldsItUntilResume) {
  start(2, 2);
  gm->GameOverBecause("The truck went into the water");
  advance(0.5);
  gm->btn_pause();
  frames(240);
  EXPECT_FALSE(active("pnGameOver"));
  EXPECT_TRUE(active("pnPause"));
  gm->btn_resume();
  advance(1.6);
  EXPECT_TRUE(active("pnGameOver"));
  EXPECT_EQ(world->find("Reason")->get_component<Label>()->text, "The truck went into the water");
}

// The pause panel stops the world: its clock and its sound stand still until resume, which gives
// back the speed the game had before (a truck no longer drives into the water while paused).
TEST_F(Outcome, PauseStopsTheWorldsClockAndResumeRestoresItsSpeed) {
  start(2, 2);
  advance(5);
  world->time().scale = 0.3f;
  gm->btn_pause();
  const double paused_at = now();
  frames(180);
  EXPECT_DOUBLE_EQ(now(), paused_at);
  EXPECT_EQ(world->time().scale, 0.0f);
  EXPECT_TRUE(audio::listener_paused());
  gm->btn_pause();  // a second pause keeps the speed to give back
  gm->btn_resume();
  EXPECT_FALSE(audio::listener_paused());
  EXPECT_FLOAT_EQ(world->time().scale, 0.3f);
  frames(60);
  EXPECT_NEAR(now() - paused_at, 0.3, 0.01);
}

// Every button of the pause panel leaves it: Restart plays the level again, Main Menu leaves after
// its half-second wait on the world's clock, which pausing had stopped.
TEST_F(Outcome, PausePanelRestartsAndLeavesForTheMainMenu) {
  const std::pair<const char*, const char*> cases[] = {{"Canvas/pnPause/btn_Replay", "LoadingScene"},
                                                       {"Canvas/pnPause/btn_MainMenu", "MainMenu"}};
  for (auto [button, scene] : cases) {
    SCOPED_TRACE(button);
    start(2, 2);
    gm->btn_pause();
    ASSERT_TRUE(find_by_path(*world, button)->get_component<Button>()->click());
    frames(60);
    EXPECT_EQ(world->scenes().active_scene(), scene);
  }
}

// When a level ends, its outcome panel takes the briefing card away.
TEST_F(Outcome, OutcomePanelsAreNeverDrawnOverABriefing) {
  for (const bool won : {true, false}) {
    SCOPED_TRACE(won ? "complete" : "game over");
    start(2, 2);
    world->find_component<MissionAI>()->ShowBriefening();
    ASSERT_TRUE(active("MissionPanel"));
    won ? gm->LevelComplete() : gm->GameOver();
    advance(3.1);
    EXPECT_TRUE(active(won ? "pnLevelComplete" : "pnGameOver"));
    EXPECT_FALSE(active("MissionPanel"));
  }
}

TEST_F(Outcome, PauseAndResumeToggleThePanelsAndResumeRestoresTimeScale) {
  start(1, 1);
  gm->btn_pause();
  EXPECT_TRUE(active("pnPause"));
  EXPECT_FALSE(active("pnGamePlay"));
  EXPECT_FALSE(active("All"));
  world->time().scale = 0.25f;
  gm->btn_resume();
  EXPECT_FALSE(active("pnPause"));
  EXPECT_TRUE(active("pnGamePlay"));
  EXPECT_TRUE(active("All"));
  EXPECT_EQ(world->time().scale, 1.0f);
}

// The level-complete panel rates the time the level took against its par: three stars within
// par, two within twice par, one after that. Each level keeps its best under keys of its own; the
// progress keys keep their meaning.
TEST_F(Outcome, CompletePanelRatesTheTimeAndKeepsTheBestOfEachLevel) {
  struct Case {
    int level;
    double play;  // seconds of play before the level completes
    int stars, kept_stars, kept_time;
  };
  const Case cases[] = {{4, 60, 3, 3, 60},
                        {4, 200, 2, 3, 60},  // a slower replay keeps the best
                        {2, 200, 2, 2, 200},
                        {2, 140, 3, 3, 140},
                        {2, 400, 1, 3, 140}};
  SettingsStore::instance().delete_all();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " after " + std::to_string(c.play) + " s");
    start(c.level, c.level, 3, false);
    advance(c.play);
    gm->LevelComplete();
    advance(3.1);
    const LevelRating& rating = *world->find_component<LevelRating>();
    EXPECT_EQ(rating.shown_stars(), c.stars);
    for (size_t i = 0; i < rating.stars.size(); ++i)
      EXPECT_EQ(rating.stars[i]->color, static_cast<int>(i) < c.stars ? rating.litColor : rating.unlitColor) << i;
    EXPECT_EQ(SettingsStore::instance().get("stars" + std::to_string(c.level)), c.kept_stars);
    EXPECT_EQ(SettingsStore::instance().get("bestTime" + std::to_string(c.level)), c.kept_time);
    EXPECT_EQ(SettingsStore::instance().get("levelUnlock"), c.level + 1);
    EXPECT_TRUE(rating.timeText->text.starts_with("Time " + rating::clock_text(static_cast<int>(c.play))));
  }
  EXPECT_FALSE(SettingsStore::instance().has("stars3")) << "levels not played keep nothing";
}

TEST_F(Outcome, NextButtonHiddenFromLevelTen) {
  start(10, 10);
  gm->LevelComplete();
  advance(3.1);
  EXPECT_TRUE(active("pnLevelComplete"));
  EXPECT_FALSE(active("btn_Next"));
}

TEST_F(Outcome, NextRaisesLevelAndLoadsTheLoadingScene) {
  start(6, 6);
  gm->btn_Next();
  EXPECT_EQ(Preferences::Instance().Level(), 7);
  EXPECT_EQ(SettingsStore::instance().get("level"), 7);
}

TEST_F(Outcome, NextOnTheLastLevelKeepsIt) {
  start(10, 10);
  gm->btn_Next();
  EXPECT_EQ(Preferences::Instance().Level(), 10);
}

struct ShipCase {
  int level;
  bool ship_shown;
};
class SeaShip : public GamePlayFixture, public ::testing::WithParamInterface<ShipCase> {};
TEST_P(SeaShip, HiddenInLevelsFourAndTen) {
  start(GetParam().level, GetParam().level);
  EXPECT_EQ(active("SeaShip"), GetParam().ship_shown);
  EXPECT_TRUE(active(("Level" + std::to_string(GetParam().level)).c_str()));
}
INSTANTIATE_TEST_SUITE_P(Levels, SeaShip,
                         ::testing::Values(ShipCase{1, true}, ShipCase{4, false}, ShipCase{7, true},
                                           ShipCase{10, false}));

TEST_F(Outcome, OnlyTheCurrentLevelIsActive) {
  start(6, 6);
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(active(("Level" + std::to_string(i)).c_str()), i == 6) << i;
}

struct ClampCase {
  int stored, played;
};
class StoredLevelOutOfRange : public GamePlayFixture, public ::testing::WithParamInterface<ClampCase> {};
TEST_P(StoredLevelOutOfRange, IsClampedAndLogged) {
  std::vector<std::string> errors;
  cy::log::set_quiet(true);
  cy::log::set_sink([&](cy::log::Level l, std::string_view m) {
    if (l == cy::log::Level::error) errors.emplace_back(m);
  });
  start(GetParam().stored, 1);
  cy::log::set_sink(nullptr);
  cy::log::set_quiet(false);
  EXPECT_TRUE(active(("Level" + std::to_string(GetParam().played)).c_str()));
  EXPECT_EQ(Preferences::Instance().Level(), GetParam().played);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("outside 1 to 10"), std::string::npos);
}
INSTANTIATE_TEST_SUITE_P(Levels, StoredLevelOutOfRange,
                         ::testing::Values(ClampCase{0, 1}, ClampCase{-3, 1}, ClampCase{11, 10}));

TEST_F(Outcome, MainMenuWaitsHalfASecondBehindPleaseWait) {
  start(1, 1);
  advance(4.2);
  gm->btn_MainMenu();
  EXPECT_TRUE(active("pnPleaseWait"));
  EXPECT_EQ(world->scenes().active_scene(), "GamePlay");
}

TEST_F(Outcome, BlinkingScreenShowsTheFadeAndHidesItAfterFourSeconds) {
  start(1, 1);
  gm->BlinkingScreen();
  EXPECT_TRUE(active("FadeScreen"));
  advance(3.9);
  EXPECT_TRUE(active("FadeScreen"));
  advance(0.2);
  EXPECT_FALSE(active("FadeScreen"));
}

}  // namespace
}  // namespace cy::testing
