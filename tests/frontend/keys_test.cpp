// Desktop keys: the slow-motion digits, Escape as the pause, back and quit buttons, and the level
// grid from the arrows and Enter.
#include "frontend_fixture.hpp"
#include "platform/core/registry.hpp"
#include "shell/game_manager.hpp"
#include "shell/key_binding.hpp"
#include "shell/level_grid_keys.hpp"

namespace cy::testing {
namespace {

class Keys : public FrontEndFixture {
 protected:
  // A button of the first gamepad goes down or up; a frame runs.
  void pad(const char* button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = 3;
    e.cbutton.button = static_cast<Uint8>(devices::gamepad_button_from_name(button));
    input->handle_event(e);
    frames(1);
  }
};

TEST_F(Keys, DigitKeysSetTheTimeScale) {
  start("MainMenu");
  const std::pair<const char*, float> cases[] = {{"7", 0.0f}, {"0", 1.0f}, {"8", 0.05f}, {"9", 0.3f}, {"0", 1.0f}};
  for (auto [key, scale] : cases) {
    SCOPED_TRACE(key);
    tap(key);
    EXPECT_FLOAT_EQ(world->time().scale, scale);
  }
  tap("5");
  EXPECT_FLOAT_EQ(world->time().scale, 1.0f);
}

TEST_F(Keys, SevenFreezesTheGameAcrossTheLoadIntoGamePlay) {
  start("Consent");
  tap("7");
  const double frozen_at = now();
  frames(30);
  EXPECT_DOUBLE_EQ(now(), frozen_at);
  tap("0");
  frames(30);
  EXPECT_GT(now(), frozen_at + 0.4);
}

// Escape clicks the pause button (the same panels as a click, and refused where a click is), and
// the resume button while paused.
TEST_F(Keys, EscapeInGamePlayIsThePauseButton) {
  set_progress(2, 2);
  auto panels = [&] {
    return std::string(shown("Canvas/pnPause") ? "pause " : "") + (shown("Canvas/pnGamePlay") ? "play " : "") +
           (shown("Canvas/All") ? "all" : "");
  };
  start("GamePlay");
  ASSERT_TRUE(click("Canvas/pnGamePlay/btn_pause"));
  const std::string clicked = panels();
  start("GamePlay");
  tap("Escape");
  EXPECT_EQ(panels(), clicked);
  EXPECT_EQ(panels(), "pause ");
  tap("Escape");  // with the pause button hidden, Escape resumes
  EXPECT_EQ(panels(), "play all");
  world->find_component<GameManager>()->LevelComplete();
  tap("Escape");  // refused, as btn_pause is during the completion wait
  EXPECT_EQ(panels(), "play all");
}

// A pad button bound beside the key clicks the same button, once for each press.
TEST_F(Keys, APadButtonClicksItsButtonWhenItGoesDown) {
  set_progress(2, 2);
  start("GamePlay", [&] { at("Keys")->get_component<KeyBinding>()->padButton = "start"; });
  pad("start", true);
  EXPECT_TRUE(shown("Canvas/pnPause"));
  ASSERT_TRUE(click("Canvas/pnPause/btn_resume"));
  frames(3);
  EXPECT_FALSE(shown("Canvas/pnPause")) << "a button held down clicks no more";
  pad("start", false);
  pad("a", true);
  EXPECT_FALSE(shown("Canvas/pnPause")) << "another pad button";
  pad("start", true);
  EXPECT_TRUE(shown("Canvas/pnPause"));
}

TEST_F(Keys, AMisspeltPadButtonStopsTheSceneLoadNamingIt) {
  const TypeInfo& type = *Registry::find("KeyBinding");
  KeyBinding binding;
  binding.padButton = "strat";
  EXPECT_EQ(type.validate(binding), "padButton: no gamepad button is named \"strat\"");
  binding.padButton = "rightshoulder";
  EXPECT_EQ(type.validate(binding), "");
  binding.key = "Spcae";
  EXPECT_EQ(type.validate(binding), "key: no key is named \"Spcae\"");
}

TEST_F(Keys, EscapeOnTheMainMenuAsksToQuitAndGoesBackFromEachPanel) {
  start("MainMenu");
  tap("Escape");
  EXPECT_TRUE(shown("Canvas/pnExit"));
  EXPECT_FALSE(shown("Canvas/MainMenu"));
  tap("Escape");
  EXPECT_TRUE(shown("Canvas/MainMenu"));
  EXPECT_FALSE(shown("Canvas/pnExit"));
  ASSERT_TRUE(click("Canvas/MainMenu/btn_Play"));
  tap("Escape");
  EXPECT_TRUE(shown("Canvas/MainMenu"));
  EXPECT_FALSE(shown("Canvas/pnLevel"));
  EXPECT_FALSE(shown("Canvas/pnExit"));
  EXPECT_FALSE(world->quit_requested());
}

TEST_F(Keys, ArrowsMoveTheFocusOverTheGridAndEnterStartsAnOpenLevel) {
  set_progress(1, 3);
  start("MainMenu");
  ASSERT_TRUE(click("Canvas/MainMenu/btn_Play"));
  frames(1);
  const LevelGridKeys& grid = *world->find_component<LevelGridKeys>();
  const std::pair<const char*, int> moves[] = {{"Left", 0}, {"Up", 0},    {"Down", 5},  {"Down", 5}, {"Right", 6},
                                               {"Up", 1},   {"Right", 2}, {"Right", 3}, {"Left", 2}};
  for (auto [key, focus] : moves) {
    tap(key);
    EXPECT_EQ(grid.focused(), focus) << key;
  }
  const vec2 frame = at("Canvas/pnLevel/Grid/Focus")->get_component<UiRect>()->anchoredPosition;
  EXPECT_EQ(frame, at("Canvas/pnLevel/Grid/Level3")->get_component<UiRect>()->anchoredPosition);
  tap("Down");  // level 8 is locked: Enter does nothing
  tap("Return");
  frames(1);
  EXPECT_EQ(scene(), "MainMenu");
  tap("Up");
  tap("Return");
  frames(1);
  EXPECT_EQ(scene(), "LoadingScene");
  EXPECT_EQ(Preferences::Instance().Level(), 3);
}

}  // namespace
}  // namespace cy::testing
