// The ads at the moments of play, in the real game-play scene on the local ad services: an outcome
// panel's ad comes when the player leaves the panel, never over it; a level that restarts under a
// card shows no second card, "Please wait..." shows only while the opening ad is up,
// a click on a card's close button reaches nothing beneath it, and Escape closes the card without
// resuming the game under it.
#include "../core/temp_dir.hpp"
#include "frontend_fixture.hpp"
#include "monetisation/privacy_consent.hpp"
#include "monetisation/tovik_sdk.hpp"
#include "platform/core/log.hpp"
#include "platform/services/ads_runtime.hpp"
#include "shell/game_manager.hpp"

namespace cy::testing {
namespace {

class AdMomentsTest : public FrontEndFixture {
 protected:
  void SetUp() override {
    FrontEndFixture::SetUp();
    log::set_quiet(true);
    web::WebSettings web;
    web.connect_timeout = std::chrono::milliseconds(1000);
    web.total_timeout = std::chrono::milliseconds(1500);
    runtime = &ads::AdsRuntime::configure({dir.path(), {"load_delay=0.05", "auto_close=off"}, web, false});
    ads_system = runtime;
  }
  void TearDown() override {
    world.reset();
    log::set_quiet(false);
  }

  // Level 1 in a run whose player accepted the privacy policy; the ads have loaded.
  void start_level() {
    set_progress(1, 1);
    SettingsStore::instance().set(kPolicyAgreedKey, 1);
    start("GamePlay");
    frames(10);
  }
  // The full-screen ads on the screen, of every service.
  int cards() const {
    int n = runtime->video().on_screen() ? 1 : 0;
    for (const sdk::ShownAd& ad : runtime->mobile_ads().on_screen()) n += ad.has_close_button ? 1 : 0;
    return n;
  }
  // Pause, then restart from the pause panel while its ad is still up, until the level's first frame.
  void restart_under_the_pause_card() {
    ASSERT_TRUE(click("Canvas/pnGamePlay/btn_pause"));
    frames(10);  // the pause's ad is up and a fresh one has loaded behind it
    ASSERT_EQ(cards(), 1);
    ASSERT_TRUE(click("Canvas/pnPause/btn_Replay"));
    for (int i = 0; i < 2000 && scene() != "LoadingScene"; ++i) frames(1);
    for (int i = 0; i < 2000 && scene() != "GamePlay"; ++i) frames(1);
    ASSERT_EQ(scene(), "GamePlay");
    frames(2);
  }
  GameManager* manager() const { return world->find_component<GameManager>(); }
  // The mouse pressed and released over the middle of `o`, a frame each, as a player clicks it.
  void mouse_click(GameObject& o) {
    const render::Rect r = ui::place(o, kWindow)->rect();
    const float x = r.x + r.width / 2, y = float(kWindow.y) - (r.y + r.height / 2);
    keys.pointer("down", x, y);
    frames(1);
    keys.pointer("up", x, y);
    frames(1);
  }
  // The close button, once the card may be closed.
  GameObject* close_button() {
    for (int i = 0; i < 600 && !world->find("Close"); ++i) frames(1);
    return world->find("Close");
  }

  TempDir dir;
  ads::AdsRuntime* runtime = nullptr;
};

TEST_F(AdMomentsTest, PleaseWaitStaysHiddenWhenNoAdIsPending) {
  start_level();  // the first request of the run's opening sequence is swallowed: no ad
  EXPECT_EQ(cards(), 0);
  EXPECT_FALSE(shown("Canvas/pnPleaseWait"));
}

TEST_F(AdMomentsTest, ARestartUnderACardShowsNoSecondCardAndWaitsBehindTheOne) {
  start_level();
  restart_under_the_pause_card();
  EXPECT_EQ(cards(), 1) << "the restarted level's opening ad stacked on the pause's";
  EXPECT_TRUE(shown("Canvas/pnPleaseWait")) << "the level starts behind a card";
  runtime->mobile_ads().on_screen().front().view->close();
  frames(2);
  EXPECT_EQ(cards(), 0);
  EXPECT_FALSE(shown("Canvas/pnPleaseWait"));
}

TEST_F(AdMomentsTest, PleaseWaitBehindACardGoesAfterFourSecondsOfRealTimeAtMost) {
  start_level();
  restart_under_the_pause_card();  // two frames of the level have run
  world->time().scale = 0.5f;      // real time: the slowed clock does not stretch it
  frames(228);                     // 3.8 s
  EXPECT_TRUE(shown("Canvas/pnPleaseWait"));
  frames(12);
  EXPECT_EQ(cards(), 1) << "the card stays until it is closed";
  EXPECT_FALSE(shown("Canvas/pnPleaseWait"));
}

TEST_F(AdMomentsTest, AClickOnTheCloseButtonReachesNothingBeneath) {
  start_level();
  TovikSdk::Instance()->ShowSequence(1);  // the level's opening ad, as on the second level of a run
  GameObject* close = close_button();
  ASSERT_NE(close, nullptr);
  const render::Rect x = ui::place(*close, kWindow)->rect();
  const vec2 middle{x.x + x.width / 2, x.y + x.height / 2};
  for (Button* b : world->find_components<Button>()) {
    if (b->game_object().path().starts_with(ads::AdOverlay::root_name) || !b->accepts_pointer()) continue;
    const render::Rect r = ui::place(b->game_object(), kWindow)->rect();
    EXPECT_FALSE(middle.x >= r.x && middle.x <= r.x + r.width && middle.y >= r.y && middle.y <= r.y + r.height)
        << "the close button sits over " << b->game_object().path();
  }
  mouse_click(*close);
  frames(2);
  EXPECT_EQ(cards(), 0);
  ASSERT_NE(manager(), nullptr);
  EXPECT_FALSE(manager()->paused()) << "the click went through to the pause button";
  EXPECT_FALSE(shown("Canvas/pnPause"));
}

TEST_F(AdMomentsTest, EscapeClosesTheCardAndLeavesThePausePanelUp) {
  start_level();
  ASSERT_TRUE(click("Canvas/pnGamePlay/btn_pause"));
  ASSERT_NE(close_button(), nullptr);
  tap("Escape");
  frames(2);
  EXPECT_EQ(cards(), 0);
  EXPECT_TRUE(manager()->paused()) << "Escape resumed the game under the card";
  EXPECT_TRUE(shown("Canvas/pnPause"));
  tap("Escape");  // with the card gone, Escape is the game's again
  EXPECT_FALSE(manager()->paused());
}

struct Leaving {
  const char* name;
  bool won;            // the level-complete panel, else the game-over one
  const char* button;  // on that panel
  const char* next_scene;
};
class LeavingAnOutcomePanel : public AdMomentsTest, public ::testing::WithParamInterface<Leaving> {};

TEST_P(LeavingAnOutcomePanel, ItsAdComesWithThePanelGoneAndTheSceneChangesAfterIt) {
  const Leaving& c = GetParam();
  start_level();
  if (c.won) manager()->LevelComplete();
  else manager()->GameOver();
  const std::string panel = c.won ? "Canvas/pnLevelComplete" : "Canvas/pnGameOver";
  frames(200);  // the panel comes 3 s (2 s) after the outcome
  ASSERT_TRUE(shown(panel));
  frames(300);
  EXPECT_EQ(cards(), 0) << "an ad came over the panel";
  ASSERT_TRUE(click(panel + "/" + c.button));
  frames(2);
  EXPECT_FALSE(shown(panel)) << "the panel stays under the ad";
  EXPECT_EQ(cards(), 1) << "the ad comes as the player leaves";
  frames(120);
  EXPECT_EQ(scene(), "GamePlay") << "the next scene loaded under the ad";
  for (const sdk::ShownAd& ad : runtime->mobile_ads().on_screen())
    if (ad.has_close_button) ad.view->close();  // the card, not the banner
  for (int i = 0; i < 120 && scene() != c.next_scene; ++i) frames(1);
  EXPECT_EQ(scene(), c.next_scene);
}
INSTANTIATE_TEST_SUITE_P(Buttons, LeavingAnOutcomePanel,
                         ::testing::Values(Leaving{"CompleteNext", true, "btn_Next", "LoadingScene"},
                                           Leaving{"CompleteMainMenu", true, "btn_MainMenu", "MainMenu"},
                                           Leaving{"CompleteReplay", true, "btn_Replay", "LoadingScene"},
                                           Leaving{"OverReplay", false, "btn_Replay", "LoadingScene"}),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

}  // namespace
}  // namespace cy::testing
