// The front end's screens keep their text and controls clear of the ads and of the activity
// indicator: the splash with its spinner, the level selection and the settings over the banner, the loading
// screen with the banner at the bottom and the native box at the top, at three window shapes and
// while the truck drives across.
#include <set>

#include "../core/temp_dir.hpp"
#include "frontend_fixture.hpp"
#include "monetisation/privacy_consent.hpp"
#include "monetisation/tovik_sdk.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object_path.hpp"
#include "platform/services/ads_runtime.hpp"
#include "platform/ui/activity_indicator.hpp"

namespace cy::testing {
namespace {

bool overlap(const render::Rect& a, const render::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::string describe(const render::Rect& r) {
  return "(" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + ", " + std::to_string(int(r.width)) +
         " x " + std::to_string(int(r.height)) + ")";
}

class ScreenLayout : public FrontEndFixture {
 protected:
  void SetUp() override {
    FrontEndFixture::SetUp();
    log::set_quiet(true);
    SettingsStore::instance().set(kPolicyAgreedKey, 1);
    runtime = &ads::AdsRuntime::configure({dir.path(), {"load_delay=0.05", "auto_close=off"}, {}, false});
    ads_system = runtime;
  }
  void TearDown() override {
    world.reset();
    log::set_quiet(false);
  }

  // The banner and the native box on the screen.
  std::vector<render::Rect> ads_on_screen(glm::ivec2 window) const {
    std::vector<render::Rect> out;
    if (GameObject* overlay = at(ads::AdOverlay::root_name))
      for (const auto& ad : overlay->children()) out.push_back(ui::place(*ad, window)->rect());
    return out;
  }
  // Our text, controls and pictures: every label with text, button and image of the scene's own
  // canvases.
  std::vector<std::pair<std::string, render::Rect>> ours(glm::ivec2 window) const {
    std::vector<std::pair<std::string, render::Rect>> out;
    auto add = [&](const Component& c) {
      const std::string path = path_to(c.game_object());
      if (path.starts_with(ads::AdOverlay::root_name) || !c.enabled()) return;
      if (auto p = ui::place(c.game_object(), window)) out.emplace_back(path, p->rect());
    };
    for (const Label* l : world->find_components<Label>())
      if (!l->text.empty()) add(*l);
    for (const Button* b : world->find_components<Button>()) add(*b);
    for (const Image* i : world->find_components<Image>()) add(*i);  // the bar, the picture, the road
    // A backdrop that fills the window sits under everything by design.
    std::erase_if(out, [&](const auto& o) {
      return o.second.width >= float(window.x) - 1 && o.second.height >= float(window.y) - 1;
    });
    return out;
  }
  // Nothing of ours under an ad, and the spinner (when it shows) clear of our text and of the ads.
  void expect_clear(const std::string& moment) {
    for (glm::ivec2 window : {glm::ivec2(1280, 720), glm::ivec2(1024, 768), glm::ivec2(2560, 1080)}) {
      SCOPED_TRACE(moment + " at " + std::to_string(window.x) + "x" + std::to_string(window.y));
      const std::vector<render::Rect> ads = ads_on_screen(window);
      std::vector<render::Rect> taken = ads;
      if (device::activity_indicator_shown()) taken.push_back(ui::activity_indicator_rect(*world, window));
      for (const auto& [path, rect] : ours(window))
        for (const render::Rect& t : taken)
          EXPECT_FALSE(overlap(rect, t)) << path << " " << describe(rect) << " is under " << describe(t);
      if (device::activity_indicator_shown()) {
        for (const render::Rect& ad : ads)
          EXPECT_FALSE(overlap(ui::activity_indicator_rect(*world, window), ad)) << "the spinner under an ad";
      }
    }
  }

  TempDir dir;
  ads::AdsRuntime* runtime = nullptr;
};

TEST_F(ScreenLayout, TheSplashSpinnerKeepsClearOfTheTitlesAndTheBanner) {
  start("Splash");
  frames(10);
  ASSERT_TRUE(device::activity_indicator_shown());
  ASSERT_EQ(ads_on_screen(kWindow).size(), 1u) << "the banner is up";
  expect_clear("splash");
}

TEST_F(ScreenLayout, TheLoadingScreenLaysItselfOutBetweenTheBannerAndTheNativeBox) {
  set_progress(4, 4);
  device::set_activity_indicator(true);  // as the level selection leaves it
  start("LoadingScene");
  frames(10);
  ASSERT_EQ(ads_on_screen(kWindow).size(), 2u) << "the banner and the native box are up";
  expect_clear("at the start");
  advance(2.5);
  expect_clear("at 2.5 s");
  advance(2.5);
  ASSERT_EQ(scene(), "LoadingScene");
  expect_clear("at 5 s");
}

TEST_F(ScreenLayout, TheLevelSelectionKeepsItsPickersAndCaptionsAboveTheBanner) {
  set_progress(1, 3);
  start("MainMenu");
  ASSERT_TRUE(click("Canvas/MainMenu/btn_Play"));
  frames(30);
  ASSERT_EQ(ads_on_screen(kWindow).size(), 1u) << "the banner is up";
  expect_clear("level selection");
}

TEST_F(ScreenLayout, TheSettingsScreenShrinksAboveTheBannerWithItsTitleClearOfTheTabs) {
  start("MainMenu");
  ASSERT_TRUE(click("Canvas/MainMenu/btn_Settings"));
  frames(30);
  ASSERT_EQ(ads_on_screen(kWindow).size(), 1u) << "the banner is up";
  expect_clear("settings");
  for (glm::ivec2 window : {glm::ivec2(1280, 720), glm::ivec2(1024, 768), glm::ivec2(2560, 1080)}) {
    SCOPED_TRACE(std::to_string(window.x) + "x" + std::to_string(window.y));
    const render::Rect title = ui::place(*at("Canvas/Settings/Title"), window)->rect();
    EXPECT_LE(title.y + title.height, float(window.y)) << "the title runs off the top";
    for (const char* tab : {"Canvas/Settings/btn_General", "Canvas/Settings/btn_Controls"})
      EXPECT_FALSE(overlap(title, ui::place(*at(tab), window)->rect())) << tab << " over the title";
  }
}

// Every machine's on-screen controls, shown in each level with the banner up: none reaches under it.
TEST_F(ScreenLayout, EveryMachinesControlsStayClearOfTheBanner) {
  std::set<std::string> checked;
  for (int level = 1; level <= 10; ++level) {
    set_progress(level, 10);
    start("GamePlay");
    TovikSdk* sdk = world->find_component<TovikSdk>();
    ASSERT_TRUE(sdk);
    sdk->ShowBanner();  // as the pause menu shows it over the level
    frames(30);
    ASSERT_FALSE(ads_on_screen(kWindow).empty()) << "the banner is up in level " << level;
    for (Canvas* canvas : world->find_components<Canvas>(true)) {
      GameObject& controls = canvas->game_object();
      if (!controls.name.ends_with("Controls")) continue;
      for (GameObject* o = &controls; o; o = o->parent()) o->set_active(true);
      checked.insert(controls.name);
    }
    frames(1);
    for (glm::ivec2 window : {glm::ivec2(1280, 720), glm::ivec2(1024, 768), glm::ivec2(2560, 1080)}) {
      SCOPED_TRACE("level " + std::to_string(level) + " at " + std::to_string(window.x) + "x" +
                   std::to_string(window.y));
      for (const auto& [path, rect] : ours(window)) {
        if (path.find("Controls/") == std::string::npos) continue;
        for (const render::Rect& ad : ads_on_screen(window))
          EXPECT_FALSE(overlap(rect, ad)) << path << " " << describe(rect) << " is under " << describe(ad);
      }
    }
  }
  EXPECT_GE(checked.size(), 6u) << "controls found: " << checked.size();
}

}  // namespace
}  // namespace cy::testing
