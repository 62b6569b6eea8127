// The settings screen in the real scenes: opened from the pause panel and the main menu, its
// controls take effect at once and are kept, and Back (or Escape) returns where it was opened from.
#include "shell/settings_screen.hpp"
#include "frontend_fixture.hpp"
#include "platform/input/orbit_gesture.hpp"
#include "platform/render/quality.hpp"
#include "shell/game_manager.hpp"

namespace cy::testing {
namespace {

class Settings : public FrontEndFixture {
 protected:
  void TearDown() override {
    audio::set_volumes({});
    OrbitGesture::set_sensitivity(1);
    device::set_fullscreen(false);
    (void)render::take_quality_request();
  }
  void pause_and_open_settings() {
    set_progress(2, 2);
    start("GamePlay");
    advance(4.5);  // past the "please wait" panel
    pointer_click("Canvas/pnGamePlay/btn_pause");
    ASSERT_TRUE(shown("Canvas/pnPause"));
    pointer_click("Canvas/pnPause/btn_Settings");
    ASSERT_TRUE(shown("Canvas/Settings"));
  }
  SettingsStore& store() { return SettingsStore::instance(); }
};

// Opened from the pause panel the world stays stopped; Back shows the pause panel again, still
// paused, and Resume then plays on.
TEST_F(Settings, FromThePausePanelTheClockStaysStoppedAndBackReturnsToIt) {
  pause_and_open_settings();
  EXPECT_FALSE(shown("Canvas/pnPause")) << "the pause panel gives way to the settings";
  const double paused_at = now();
  frames(120);
  EXPECT_DOUBLE_EQ(now(), paused_at);
  EXPECT_EQ(world->time().scale, 0.0f);
  EXPECT_TRUE(audio::listener_paused());
  pointer_click("Canvas/Settings/btn_Back");
  EXPECT_FALSE(shown("Canvas/Settings"));
  EXPECT_TRUE(shown("Canvas/pnPause"));
  EXPECT_TRUE(world->find_component<GameManager>()->paused());
  frames(60);
  EXPECT_DOUBLE_EQ(now(), paused_at);
  pointer_click("Canvas/pnPause/btn_resume");
  frames(60);
  EXPECT_GT(now(), paused_at + 0.9);
}

// Escape on the settings screen is its Back button: it does not also resume the level.
TEST_F(Settings, EscapeGoesBackToThePausePanelWithoutResuming) {
  pause_and_open_settings();
  tap("Escape");
  EXPECT_FALSE(shown("Canvas/Settings"));
  EXPECT_TRUE(shown("Canvas/pnPause"));
  EXPECT_TRUE(world->find_component<GameManager>()->paused());
  tap("Escape");  // and from the pause panel Escape resumes, as before
  EXPECT_FALSE(shown("Canvas/pnPause"));
  EXPECT_FALSE(world->find_component<GameManager>()->paused());
}

// The sliders move the mixer's volumes and the camera's sensitivity at once; closing the screen
// keeps them, and the next run reads them back.
TEST_F(Settings, SlidersApplyAtOnceAndAreKeptWhenTheScreenCloses) {
  start("MainMenu");
  pointer_click("Canvas/MainMenu/btn_Settings");
  ASSERT_TRUE(shown("Canvas/Settings"));
  EXPECT_FALSE(shown("Canvas/MainMenu"));
  pointer_click("Canvas/Settings/General/MasterVolume");  // the middle of the track
  EXPECT_NEAR(audio::volumes().master, 0.5f, 0.02f);
  EXPECT_EQ(at("Canvas/Settings/General/MasterValue")->get_component<Label>()->text, "50%");
  pointer_click("Canvas/Settings/General/Sensitivity");
  EXPECT_NEAR(OrbitGesture::sensitivity(), 1.62f, 0.03f) << "the middle of 25..300 %";
  EXPECT_FALSE(store().has("masterVolume")) << "not saved at every step of a drag";
  pointer_click("Canvas/Settings/btn_Back");
  EXPECT_TRUE(shown("Canvas/MainMenu"));
  EXPECT_NEAR(store().get("masterVolume"), 50, 1);
  EXPECT_NEAR(store().get("controlSensitivity"), 162, 2);
  EXPECT_EQ(store().get("musicVolume"), 80) << "untouched values are written with their defaults";
}

TEST_F(Settings, QualityButtonsReachTheRendererAndTheStore) {
  start("MainMenu");
  render::set_active_quality(render::Quality::high);
  ASSERT_TRUE(click("Canvas/MainMenu/btn_Settings"));
  const std::pair<const char*, render::Quality> cases[] = {{"btn_QualityLow", render::Quality::low},
                                                           {"btn_QualityMedium", render::Quality::medium},
                                                           {"btn_QualityHigh", render::Quality::high}};
  auto* screen = world->find_component<SettingsScreen>();
  for (auto [button, quality] : cases) {
    SCOPED_TRACE(button);
    ASSERT_TRUE(click(std::string("Canvas/Settings/General/") + button));
    EXPECT_EQ(render::take_quality_request(), quality) << "the render system applies it before its next frame";
    EXPECT_EQ(render::active_quality(), quality);
    for (size_t i = 0; i < screen->qualityButtons.size(); ++i)
      EXPECT_EQ(screen->qualityButtons[i]->color,
                static_cast<int>(i) == static_cast<int>(quality) ? screen->chosenColor : screen->otherColor);
  }
  ASSERT_TRUE(click("Canvas/Settings/General/btn_QualityLow"));
  ASSERT_TRUE(click("Canvas/Settings/btn_Back"));
  EXPECT_EQ(store().get(render::quality_setting_key), 0);
}

TEST_F(Settings, FullscreenToggleFollowsTheWindowWishAndIsKept) {
  start("MainMenu");
  ASSERT_TRUE(click("Canvas/MainMenu/btn_Settings"));
  Label* text = at("Canvas/Settings/General/btn_Fullscreen/Text")->get_component<Label>();
  const Image* button = at("Canvas/Settings/General/btn_Fullscreen")->get_component<Image>();
  const auto* screen = world->find_component<SettingsScreen>();
  EXPECT_EQ(text->text, "Off");
  EXPECT_EQ(button->color, screen->otherColor) << "an off switch is drawn unlit";
  ASSERT_TRUE(click("Canvas/Settings/General/btn_Fullscreen"));
  EXPECT_TRUE(device::fullscreen());
  EXPECT_EQ(text->text, "On");
  EXPECT_EQ(button->color, screen->chosenColor);
  ASSERT_TRUE(click("Canvas/Settings/btn_Back"));
  EXPECT_EQ(store().get("fullscreen"), 1);
}

// The controls page shows one machine at a time, read from the bindings; the arrows go round.
TEST_F(Settings, ControlsPageGoesRoundTheMachines) {
  start("MainMenu");
  ASSERT_TRUE(click("Canvas/MainMenu/btn_Settings"));
  ASSERT_TRUE(click("Canvas/Settings/btn_Controls"));
  EXPECT_FALSE(shown("Canvas/Settings/General"));
  auto* screen = world->find_component<SettingsScreen>();
  const size_t count = screen->machines().size();
  ASSERT_GE(count, 7u);
  Label* name = at("Canvas/Settings/Controls/Machine")->get_component<Label>();
  Label* keys = at("Canvas/Settings/Controls/Keys")->get_component<Label>();
  std::vector<std::string> names;
  for (size_t i = 0; i < count; ++i) {
    names.push_back(name->text);
    EXPECT_FALSE(keys->text.empty()) << name->text;
    ASSERT_TRUE(click("Canvas/Settings/Controls/btn_NextMachine"));
  }
  EXPECT_EQ(name->text, names.front()) << "round to the first";
  ASSERT_TRUE(click("Canvas/Settings/Controls/btn_PreviousMachine"));
  EXPECT_EQ(name->text, names.back());
  EXPECT_NE(std::find(names.begin(), names.end(), "Tower crane"), names.end());
}

}  // namespace
}  // namespace cy::testing
