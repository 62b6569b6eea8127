// Synthetic SDL events become the rig's keys, mouse, touches and pointer with the right phases.
#include "../core/log_capture.hpp"
#include "input_world.hpp"
#include "sdl_event_builders.hpp"

namespace cy::testing {
namespace {

using namespace cy::sdl_events;

// Each test hands made-up SDL events to handle_event, runs a frame and then asks the rig what it
// sees. The order matters, as an event shows in the rig's state only once the next frame has
// begun. Went-down and went-up answers last a single frame, while held answers last from press to
// release. Fingers are checked both as touches and through the pointer, which mouse and finger
// share.
class SdlEvents : public InputWorld {};

TEST_F(SdlEvents, KeyWentDownOnlyInTheFrameItWasPressed) {
  input.handle_event(key_event(SDL_KEYDOWN, SDLK_ESCAPE));
  frame();
  EXPECT_TRUE(rig::key_went_down("Escape"));
  EXPECT_TRUE(rig::key_held("Escape"));
  // A repeat arrives as another key-down, so it must keep the key held without counting as a new
  // press.
  input.handle_event(key_event(SDL_KEYDOWN, SDLK_ESCAPE, 1));  // the key repeating
  frame();
  EXPECT_FALSE(rig::key_went_down("Escape"));
  EXPECT_TRUE(rig::key_held("Escape"));
  input.handle_event(key_event(SDL_KEYUP, SDLK_ESCAPE));
  frame();
  EXPECT_FALSE(rig::key_held("Escape"));
}

TEST_F(SdlEvents, AnUnknownKeyNameReadsAsNeverPressedAndIsReportedOnce) {
  LogCapture log;
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(rig::key_went_down("NoSuchKey"));
    EXPECT_FALSE(rig::key_held("NoSuchKey"));
    frame();
  }
  // Two look-ups in each of three frames ask for the bad name six times, yet one error is logged.
  // The ASSERT also guards the errors[0] below against an empty list.
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_NE(log.errors[0].find("NoSuchKey"), std::string::npos);
}

TEST_F(SdlEvents, MouseButtonPhasesFollowTheFrames) {
  input.handle_event(mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 120, 80));
  frame();
  EXPECT_TRUE(rig::pointer_went_down());
  EXPECT_TRUE(rig::pointer_held());
  EXPECT_EQ(rig::pointer_position(), vec2(120, 80));
  frame();
  EXPECT_FALSE(rig::pointer_went_down());
  EXPECT_TRUE(rig::pointer_held());
  input.handle_event(mouse_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 130, 90));
  frame();
  EXPECT_TRUE(rig::pointer_went_up());
  EXPECT_FALSE(rig::pointer_held());
  frame();
  EXPECT_FALSE(rig::pointer_went_up());
}

TEST_F(SdlEvents, FingersBecomeTouchesWithPhasesAndStableIds) {
  // The finger lands at a quarter of the width and half of the height, which in a window of 800 x
  // 600 is pixel (200, 300).
  input.handle_event(finger(SDL_FINGERDOWN, 41, 0.25f, 0.5f, 7));
  frame();
  ASSERT_EQ(rig::touch_count(), 1);
  auto t = rig::touch(0);
  EXPECT_EQ(t->phase, devices::TouchPhase::began);
  EXPECT_EQ(t->position, vec2(200, 300)) << "normalised finger positions scale to the window";
  EXPECT_TRUE(rig::pointer_went_down());
  // The id is kept to compare after the move; the test asks only that it stays the same, not that
  // it equals SDL's 41.
  const int id = t->id;

  frame();
  EXPECT_EQ(rig::touch(0)->phase, devices::TouchPhase::stationary);
  EXPECT_TRUE(rig::pointer_held());

  input.handle_event(finger(SDL_FINGERMOTION, 41, 0.5f, 0.5f, 7));
  frame();
  t = rig::touch(0);
  EXPECT_EQ(t->phase, devices::TouchPhase::moved);
  EXPECT_EQ(t->id, id);
  EXPECT_EQ(t->delta, vec2(200, 0));
  EXPECT_EQ(rig::pointer_position(), vec2(400, 300)) << "the pointer follows the first touch";

  // A lifted finger is still listed for one frame with the phase ended, so touch(0) can be read
  // here; the frame after that drops it.
  input.handle_event(finger(SDL_FINGERUP, 41, 0.5f, 0.5f, 7));
  frame();
  EXPECT_EQ(rig::touch(0)->phase, devices::TouchPhase::ended);
  EXPECT_TRUE(rig::pointer_went_up());
  frame();
  EXPECT_EQ(rig::touch_count(), 0);
}

TEST_F(SdlEvents, EventsOfAFrameBelongToTheNextBeginFrame) {
  // The app polls events between frames; they must count as "this frame" in the frame that follows.
  frame();
  input.handle_event(key_event(SDL_KEYDOWN, SDLK_a));
  EXPECT_FALSE(rig::key_held("A")) << "nothing changes before the frame starts";
  frame();
  EXPECT_TRUE(rig::key_went_down("A"));
}

TEST_F(SdlEvents, HighDpiMousePointsBecomeDrawablePixels) {
  // The drawable is twice the window in each direction, so the mouse point (100, 50) must come out
  // as pixel (200, 100).
  input.set_window_size({1600, 1200}, kWindow);
  input.handle_event(mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50));
  frame();
  EXPECT_EQ(rig::pointer_position(), vec2(200, 100));
}

TEST_F(SdlEvents, LosingFocusReleasesHeldKeysAndButtons) {
  input.handle_event(key_event(SDL_KEYDOWN, SDLK_d));
  input.handle_event(mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10));
  frame();
  EXPECT_EQ(axes::get("Horizontal"), 1.0f);
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  // No key-up or button-up is sent; the lost focus alone has to end both, and the axis that D held
  // at 1 falls back to 0.
  input.handle_event(focus);
  frame();
  EXPECT_FALSE(rig::key_held("D"));
  EXPECT_TRUE(rig::pointer_went_up());
  EXPECT_EQ(axes::get("Horizontal"), 0.0f);
}

}  // namespace
}  // namespace cy::testing
