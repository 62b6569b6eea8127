// Splash, main menu panels, the level grid and the loading screen, in the real scene files.
#include "frontend_fixture.hpp"
#include "shell/level_selection.hpp"
#include "shell/list_position_ctrl.hpp"
#include "shell/loading.hpp"

namespace cy::testing {
namespace {

using Menu = FrontEndFixture;

TEST_F(Menu, SplashSpinsTheIndicatorAndOpensTheMainMenuAfterThreeSeconds) {
  start("Splash");
  EXPECT_TRUE(device::activity_indicator_shown());
  advance(2.95);
  EXPECT_EQ(scene(), "Splash");
  frames(4);
  EXPECT_EQ(scene(), "MainMenu");
}

TEST_F(Menu, ButtonsMoveBetweenTheThreePanelsWithAClickEach) {
  start("MainMenu");
  struct Step {
    const char* button;
    bool menu, levels, quit;
  };
  const Step steps[] = {{"Canvas/MainMenu/btn_Play", false, true, false},
                        {"Canvas/pnLevel/btn_back", true, false, false},
                        {"Canvas/MainMenu/btn_Exit", false, false, true},
                        {"Canvas/pnExit/btn_Exit_No", true, false, false}};
  size_t clicks = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.button);
    ASSERT_TRUE(click(s.button));
    EXPECT_EQ(audio::recorded_plays().size(), ++clicks);
    EXPECT_EQ(shown("Canvas/MainMenu"), s.menu);
    EXPECT_EQ(shown("Canvas/pnLevel"), s.levels);
    EXPECT_EQ(shown("Canvas/pnExit"), s.quit);
  }
  EXPECT_EQ(audio::recorded_plays().back().clip, "audio/ui_click.wav");
  ASSERT_TRUE(click("Canvas/MainMenu/btn_Exit"));
  ASSERT_TRUE(click("Canvas/pnExit/btn_Exit_Yes"));
  EXPECT_TRUE(world->quit_requested());
}

TEST_F(Menu, PlayButtonPulsesBetweenNinetyPercentAndFullSize) {
  start("MainMenu");
  const Transform& play = at("Canvas/MainMenu/btn_Play")->transform();
  float smallest = 1, largest = 0;
  for (int i = 0; i < 150; ++i) {  // 2.5 s: four pulses
    frames(1);
    smallest = std::min(smallest, play.local_scale().x);
    largest = std::max(largest, play.local_scale().x);
  }
  EXPECT_NEAR(smallest, 0.9f, 0.005f);
  EXPECT_NEAR(largest, 1.0f, 0.005f);
  advance(0.6 - std::fmod(now(), 0.6) + 0.3);  // the end of a shrink
  EXPECT_NEAR(play.local_scale().x, 0.9f, 0.02f);
}

TEST_F(Menu, LevelGridOpensTheUnlockedLevelsAndLocksTheRest) {
  set_progress(1, 3);
  start("MainMenu");
  const LevelSelection* grid = world->find_component<LevelSelection>();
  ASSERT_EQ(grid->levels.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i + 1);
    const Button& b = *grid->levels[static_cast<size_t>(i)];
    GameObject& lock = *b.transform().child(0);
    const bool open = i < 3;
    EXPECT_EQ(b.interactable, open);
    EXPECT_EQ(lock.active_self(), !open);
    EXPECT_EQ(lock.get_component<Image>()->enabled(), !open);
  }
  ASSERT_TRUE(click("Canvas/MainMenu/btn_Play"));
  EXPECT_FALSE(click("Canvas/pnLevel/Grid/Level4"));
  frames(1);
  EXPECT_EQ(scene(), "MainMenu");
}

// The mouse on the tiles as a player clicks them: the focus frame over the first tile lets the
// pointer through, an open tile looks pressed while held and starts its level on release.
TEST_F(Menu, PointerClickOnAnOpenTileStartsItsLevel) {
  struct Case {
    const char* tile;
    int level;
    bool open;
  };
  for (const Case& c : {Case{"Level1", 1, true}, Case{"Level3", 3, true}, Case{"Level4", 4, false}}) {
    SCOPED_TRACE(c.tile);
    set_progress(1, 3);
    start("MainMenu");
    ASSERT_TRUE(click("Canvas/MainMenu/btn_Play"));
    frames(1);
    const std::string tile = std::string("Canvas/pnLevel/Grid/") + c.tile;
    pointer_press(tile);
    EXPECT_EQ(at(tile)->get_component<Button>()->pressed(), c.open) << "the pressed look while held";
    pointer_release(tile);
    frames(1);
    EXPECT_EQ(scene(), c.open ? "LoadingScene" : "MainMenu");
    EXPECT_EQ(Preferences::Instance().Level(), c.open ? c.level : 1);
  }
}

// A tap on a locked tile is answered: the tile shakes sideways and comes back to rest, and the
// locked sound plays; an open tile plays only the click. The same from Enter on the grid and from
// the carousel's Play button while it shows a locked level.
TEST_F(Menu, LockedTileAnswersATapWithAShakeAndASound) {
  struct Case {
    const char* name;
    const char* tile;  // the object that shakes
    std::function<void()> tap;
    bool locked;
  };
  const Case cases[] = {
      {"click on level 4", "Canvas/pnLevel/Grid/Level4", [this] { pointer_click("Canvas/pnLevel/Grid/Level4"); }, true},
      {"Enter on level 4", "Canvas/pnLevel/Grid/Level4",
       [this] {
         for (const char* key : {"Right", "Right", "Right", "Return"}) tap(key);
       },
       true},
      {"carousel at level 10", "Canvas/pnLevel/btn_PlayCarousel",
       [this] {
         world->find_component<ListPositionCtrl>()->lastContent();  // 10 slides into the centre
         advance(1);
         pointer_click("Canvas/pnLevel/btn_PlayCarousel");
       },
       true},
      {"click on level 3", "Canvas/pnLevel/Grid/Level3", [this] { pointer_click("Canvas/pnLevel/Grid/Level3"); },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set_progress(1, 3);
    start("MainMenu");
    ASSERT_TRUE(click("Canvas/MainMenu/btn_Play"));
    frames(1);
    audio::clear_recorded_plays();
    const Ref<GameObject> tile = at(c.tile);  // an open tile goes with the menu
    const vec3 rest = tile->transform().local_position();
    c.tap();
    float widest = 0;
    for (int i = 0; i < 30 && tile; ++i, frames(1))
      widest = std::max(widest, std::abs(tile->transform().local_position().x - rest.x));
    EXPECT_EQ(widest > 4, c.locked) << "widest swing " << widest;
    if (tile) {
      EXPECT_EQ(tile->transform().local_position(), rest);
    }
    const bool locked_sound = std::any_of(audio::recorded_plays().begin(), audio::recorded_plays().end(),
                                          [](const PlayRequest& p) { return p.clip == "audio/ui_locked.wav"; });
    EXPECT_EQ(locked_sound, c.locked);
    EXPECT_EQ(scene(), c.locked ? "MainMenu" : "LoadingScene");
  }
}

// The carousel's boxes show their lock while they hold a level above the unlocked one.
TEST_F(Menu, CarouselBoxesOfLockedLevelsShowTheirLock) {
  set_progress(1, 2);
  start("MainMenu");
  ASSERT_TRUE(click("Canvas/MainMenu/btn_Play"));
  for (int step = 0; step < 3; ++step) {
    frames(1);
    for (int b = 0; b < 5; ++b) {
      const std::string box = "Canvas/pnLevel/Carousel/Box" + std::to_string(b);
      const int level = std::stoi(at(box + "/Number")->get_component<Label>()->text);
      SCOPED_TRACE(box + " level " + std::to_string(level));
      EXPECT_EQ(shown(box + "/Lock"), level > 2);
    }
    world->find_component<ListPositionCtrl>()->nextContent();
    advance(1);
  }
}

TEST_F(Menu, ChoosingLevelFiveStoresItBeforeTheLoadingSceneAndPlaysIt) {
  set_progress(1, 5);
  start("MainMenu");
  int stored_at_load = 0;
  world->scenes().on_loaded = [&](const std::string& name) {
    if (name == "LoadingScene") stored_at_load = SettingsStore::instance().get("level");
  };
  ASSERT_TRUE(click("Canvas/MainMenu/btn_Play"));
  ASSERT_TRUE(click("Canvas/pnLevel/Grid/Level5"));
  EXPECT_TRUE(device::activity_indicator_shown());
  frames(1);
  EXPECT_EQ(scene(), "LoadingScene");
  EXPECT_EQ(stored_at_load, 5);
  advance(6);
  EXPECT_EQ(scene(), "GamePlay");
  EXPECT_TRUE(shown("Levels/Level5"));
  EXPECT_FALSE(shown("Levels/Level1"));
}

// The indicator spins over the screens that wait for a load and is gone in the first frame of the
// loaded scene: the splash waits for the menu, the level grid and the loading screen for game play.
TEST_F(Menu, ActivityIndicatorSpinsUntilTheLoadedSceneIsActive) {
  struct Road {
    const char* first;
    const char* choose;  // a button of the first scene, or none
    const char* loaded;
  };
  for (const Road& road :
       {Road{"Splash", nullptr, "MainMenu"}, Road{"MainMenu", "Canvas/pnLevel/Grid/Level1", "GamePlay"}}) {
    SCOPED_TRACE(road.loaded);
    device::set_activity_indicator(false);
    start(road.first);
    if (road.choose) {
      ASSERT_TRUE(click("Canvas/MainMenu/btn_Play"));
      ASSERT_TRUE(click(road.choose));
    }
    std::vector<std::string> waited_in;
    while (scene() != road.loaded && now() < 12) {
      ASSERT_TRUE(device::activity_indicator_shown()) << "in " << scene();
      if (waited_in.empty() || waited_in.back() != scene()) waited_in.push_back(scene());
      frames(1);
    }
    ASSERT_EQ(scene(), road.loaded);
    EXPECT_FALSE(device::activity_indicator_shown());
    if (road.choose) {
      EXPECT_EQ(waited_in, (std::vector<std::string>{"MainMenu", "LoadingScene"}));
    }
  }
}

// The background load is ready in its first frame; the bar still takes one 1 s step and the
// closing 4 s fill before the game-play scene shows.
TEST_F(Menu, LoadThatFinishesAtOnceStillShowsTheFourSecondFill) {
  start("LoadingScene");
  const Ref<Image> fill = world->find_component<Loading>()->fillImage;
  double started_filling = -1;
  float fill_at_5_3 = -1;
  while (scene() == "LoadingScene" && now() < 10) {
    if (started_filling < 0 && fill->fillAmount > 0) started_filling = now();
    if (now() < 5.3) fill_at_5_3 = fill->fillAmount;
    frames(1);
  }
  EXPECT_EQ(scene(), "GamePlay");
  EXPECT_NEAR(started_filling, 1.5, 0.05);  // 1 s step to the first reading (0), then 0.5 s
  EXPECT_GT(fill_at_5_3, 0.9f);
  EXPECT_LT(fill_at_5_3, 1.0f);
  EXPECT_NEAR(now(), 5.5, 0.05);
}

TEST_F(Menu, CarDrivesAcrossWhileLoading) {
  start("LoadingScene");
  const Transform& car = at("Canvas/Content/Road/Car")->transform();
  const float start_x = car.local_position().x;
  advance(3);
  EXPECT_GT(car.local_position().x, start_x + 100);
  EXPECT_LT(car.local_position().x, 1268);
}

TEST_F(Menu, ReturningToAScenesWithASecondStayAwakeKeepsTheFirst) {
  start("Consent");
  const auto first = world->find_components<StayAwake>();
  ASSERT_EQ(first.size(), 1u);
  const ObjectId kept = first[0]->id();
  EXPECT_FALSE(device::screen_sleep_allowed());
  for (const char* next : {"Splash", "MainMenu", "Consent"}) {
    SCOPED_TRACE(next);
    world->scenes().load(next);
    frames(2);
    const auto awake = world->find_components<StayAwake>();
    ASSERT_EQ(awake.size(), 1u);
    EXPECT_EQ(awake[0]->id(), kept);
  }
  EXPECT_FALSE(device::screen_sleep_allowed());
}

}  // namespace
}  // namespace cy::testing
