// Level 10's last task: the credits timeline instead of the level-complete panel.
#include "shell/credits.hpp"
#include "frontend_fixture.hpp"
#include "shell/game_manager.hpp"
#include "shell/mission_ai.hpp"
#include "shell/progress_bar.hpp"

namespace cy::testing {
namespace {

class CreditsScreen : public FrontEndFixture {
 protected:
  // Level 10 with one task; the task is reported and the credits become active in the next frame.
  void finish_level_ten() {
    set_progress(10, 10);
    world = std::make_unique<World>();
    ASSERT_FALSE(world->scenes().load_now("GamePlay"));
    for (MissionAI* m : world->find_components<MissionAI>(true)) m->taskCounter = 1;
    frames(1);
    world->find_component<ProgressBar>()->Progress(100);
    while (!shown("Canvas/Credits")) frames(1);
    shown_at = now();
  }
  void until(double seconds_after_credits) { advance(shown_at + seconds_after_credits - now()); }
  double shown_at = 0;
};

TEST_F(CreditsScreen, TimelineFlashScrollSecondFlashAndFinalScreen) {
  finish_level_ten();
  EXPECT_FALSE(shown("Canvas/All"));
  struct Moment {
    double t;
    bool panel, flash, final_screen;
  };
  const Moment timeline[] = {{0.4, false, false, false}, {0.6, false, true, false}, {2.9, false, true, false},
                             {3.1, true, true, false},   {5.4, true, true, false},  {5.6, true, false, false},
                             {12.9, true, false, false}, {13.1, true, true, false}, {14.9, true, true, false},
                             {15.1, false, true, true},  {17.9, false, true, true}, {18.2, false, false, true},
                             {30, false, false, true}};
  for (const Moment& m : timeline) {
    until(m.t);
    SCOPED_TRACE(m.t);
    EXPECT_EQ(shown("Canvas/Credits/CreditsPanel"), m.panel);
    EXPECT_EQ(shown("Canvas/Credits/FadeImage"), m.flash);
    EXPECT_EQ(shown("Canvas/Credits/FinalScreen"), m.final_screen);
  }
}

TEST_F(CreditsScreen, NamesAreInPlaceBeforeThePanelShowsAndTheTextScrollsToItsEnd) {
  finish_level_ten();
  until(0.1);  // the component's first frame
  const Credits& c = *world->find_component<Credits>();
  EXPECT_EQ(c.develperName->text, c.developer);
  EXPECT_EQ(c.CGArtistName->text, c.graphicArtist);
  EXPECT_EQ(c.QAEngineerName->text, c.QAEngineer);
  EXPECT_EQ(c.CTOName->text, c.CTO);
  EXPECT_FALSE(c.developer.empty());
  const Transform& text = c.animateText->transform();
  until(8);  // half way, linear
  EXPECT_NEAR(text.local_position().y, (-1000 + 972) / 2.0, 15);
  until(13.1);
  EXPECT_NEAR(text.local_position().y, 972, 0.01);
  // The fade keeps the size of the first flash; the second one only times the clip.
  EXPECT_NEAR(c.fadInFadOutScreen->transform().local_scale().x, 2, 0.01);
}

TEST_F(CreditsScreen, LastTaskOfLevelTenShowsNoLevelCompletePanel) {
  finish_level_ten();
  until(20);
  EXPECT_FALSE(shown("Canvas/pnLevelComplete"));
  EXPECT_FALSE(world->find_component<GameManager>()->completed());
  EXPECT_EQ(Preferences::Instance().LevelUnlock(), 10);
  EXPECT_TRUE(shown("Canvas/Credits/FinalScreen/btn_MainMenu"));
}

}  // namespace
}  // namespace cy::testing
