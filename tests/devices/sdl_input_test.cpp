// SDL events built by hand and fed through the translation, no window or device needed.
#include "platform/devices/sdl_input.hpp"

#include <gtest/gtest.h>

#include "sdl_event_builders.hpp"
#include "touch_checks.hpp"

namespace cy::devices {
namespace {

using namespace cy::sdl_events;

// `pad` is SDL's joystick instance id, not a slot number. The tests pass 42 and 7 so that an id
// can't be mistaken for slot 0 or 1.
SDL_Event pad_axis(SDL_JoystickID pad, SDL_GameControllerAxis axis, Sint16 value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = pad;
  e.caxis.axis = static_cast<Uint8>(axis);
  e.caxis.value = value;
  return e;
}

// Press and release differ only in `type`; `cbutton.state` is left unset, so nothing here depends
// on it.
SDL_Event pad_button(Uint32 type, SDL_JoystickID pad, SDL_GameControllerButton button) {
  SDL_Event e{};
  e.type = type;
  e.cbutton.which = pad;
  e.cbutton.button = static_cast<Uint8>(button);
  return e;
}

// For a size change `data1` and `data2` carry the new width and height; events without a payload
// keep the zeros.
SDL_Event window_event(SDL_WindowEventID id, int data1 = 0, int data2 = 0) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = static_cast<Uint8>(id);
  e.window.data1 = data1;
  e.window.data2 = data2;
  return e;
}

// GoogleTest builds a new fixture for each test, so touch ids and pad slots start out free every
// time.
class SdlEvents : public testing::Test {
 protected:
  // Must stay declared before `sdl`, which is constructed from it: members initialise in
  // declaration order.
  InputState input;
  // The window size turns SDL's 0..1 finger coordinates into pixels until a resize event replaces
  // it.
  SdlInput sdl{input, glm::vec2(800, 600)};
};

TEST_F(SdlEvents, KeysByNameAcrossFramesIgnoringRepeats) {
  // Only the first entry spells out `std::pair`; the element type is deduced from it and the bare
  // braces convert to it.
  for (auto [key, name] :
       {std::pair{SDLK_LEFT, "Left"}, {SDLK_a, "A"}, {SDLK_ESCAPE, "Escape"}, {SDLK_F11, "F11"}, {SDLK_1, "1"}}) {
    SCOPED_TRACE(name);
    input.begin_frame();
    EXPECT_TRUE(sdl.feed(key_event(SDL_KEYDOWN, key)));
    EXPECT_TRUE(input.key_went_down(name));
    input.begin_frame();
    // A repeat of a key already down is no new press, but the key still counts as held.
    sdl.feed(key_event(SDL_KEYDOWN, key, 1));
    EXPECT_FALSE(input.key_went_down(name));
    EXPECT_TRUE(input.key_held(name));
    input.begin_frame();
    sdl.feed(key_event(SDL_KEYUP, key));
    EXPECT_TRUE(input.key_went_up(name));
    EXPECT_FALSE(input.key_held(name));
  }
}

TEST_F(SdlEvents, MouseButtonsAndMotionButNotMouseMadeFromFingers) {
  sdl.feed(mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 120, 80));
  EXPECT_TRUE(input.mouse_went_down(MouseButton::right));
  EXPECT_EQ(input.pointer_position(), glm::vec2(120, 80));

  // SDL also reports a touch as a mouse event under this id. Taking it would count the finger
  // twice, so both the button and the pointer position stay as they were.
  EXPECT_FALSE(sdl.feed(mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5, SDL_TOUCH_MOUSEID)));
  EXPECT_FALSE(input.mouse_held(MouseButton::left));
  EXPECT_EQ(input.pointer_position(), glm::vec2(120, 80));

  input.begin_frame();
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 300;
  motion.motion.y = 200;
  sdl.feed(motion);
  // The release carries its own position, so the pointer ends at 310, 210 and not at the motion's
  // 300, 200.
  sdl.feed(mouse_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 310, 210));
  EXPECT_TRUE(input.mouse_went_up(MouseButton::right));
  EXPECT_EQ(input.pointer_position(), glm::vec2(310, 210));
}

TEST_F(SdlEvents, FingersBecomeTouchesWithSmallStableIdsInPixels) {
  // Ids are handed out from 0 whatever SDL's finger id is. Positions scale by the window: 0.5 *
  // 800 = 400 and 0.5 * 600 = 300.
  sdl.feed(finger(SDL_FINGERDOWN, 90001, 0.5f, 0.5f));
  sdl.feed(finger(SDL_FINGERDOWN, 123456789, 0.25f, 0.75f));
  ASSERT_EQ(input.touches().size(), 2u);
  EXPECT_EQ(input.touches()[0].id, 0);
  EXPECT_EQ(input.touches()[0].position, glm::vec2(400, 300));
  EXPECT_EQ(input.touches()[1].id, 1);
  EXPECT_EQ(input.touches()[1].position, glm::vec2(200, 450));

  input.begin_frame();
  // The delta is in pixels too: (0.5 - 0.25) * 800 = 200. The other finger sent nothing this
  // frame, so it turns stationary.
  sdl.feed(finger(SDL_FINGERMOTION, 123456789, 0.5f, 0.75f));
  EXPECT_EQ(touch_at(input, 0).phase, TouchPhase::stationary);
  EXPECT_EQ(touch_at(input, 1).phase, TouchPhase::moved);
  EXPECT_EQ(touch_at(input, 1).delta, glm::vec2(200, 0));

  input.begin_frame();
  // An ended touch keeps its id until the next `begin_frame`, so with 0 and 1 both taken the new
  // finger gets 2.
  sdl.feed(finger(SDL_FINGERUP, 90001, 0.5f, 0.5f));
  sdl.feed(finger(SDL_FINGERDOWN, 777, 0.1f, 0.1f));  // id 0 is still listed as ended
  EXPECT_EQ(touch_at(input, 0).phase, TouchPhase::ended);
  EXPECT_EQ(touch_at(input, 2).phase, TouchPhase::began);

  input.begin_frame();
  sdl.feed(finger(SDL_FINGERDOWN, 778, 0.1f, 0.1f));  // now id 0 is free again
  EXPECT_EQ(touch_at(input, 0).phase, TouchPhase::began);
  EXPECT_EQ(touch_at(input, 1).phase, TouchPhase::stationary);
}

TEST_F(SdlEvents, FingersMadeFromTheMouseAndUnknownFingersAreSkipped) {
  EXPECT_FALSE(sdl.feed(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)));
  // Finger 42 never went down, so there is no touch to move or end, and `feed` returns false.
  EXPECT_FALSE(sdl.feed(finger(SDL_FINGERMOTION, 42, 0.5f, 0.5f)));
  EXPECT_FALSE(sdl.feed(finger(SDL_FINGERUP, 42, 0.5f, 0.5f)));
  EXPECT_TRUE(input.touches().empty());
}

TEST_F(SdlEvents, WindowResizeRescalesLaterFingers) {
  EXPECT_TRUE(sdl.feed(window_event(SDL_WINDOWEVENT_SIZE_CHANGED, 1920, 1080)));
  // The same 0.5, 0.5 now lands at 0.5 * 1920 = 960 and 0.5 * 1080 = 540.
  sdl.feed(finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
  EXPECT_EQ(touch_at(input, 0).position, glm::vec2(960, 540));
}

TEST_F(SdlEvents, FocusLossLiftsKeysAndCancelsTouches) {
  sdl.feed(key_event(SDL_KEYDOWN, SDLK_SPACE));
  sdl.feed(finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
  input.begin_frame();
  // The one event stands in for the key-up and finger-up that never came. The touch is cancelled
  // rather than ended, so the two can be told apart.
  sdl.feed(window_event(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_TRUE(input.key_went_up("Space"));
  EXPECT_EQ(touch_at(input, 0).phase, TouchPhase::cancelled);
  // The lifted finger is forgotten: its late events report nothing.
  EXPECT_FALSE(sdl.feed(finger(SDL_FINGERUP, 5, 0.5f, 0.5f)));
}

TEST_F(SdlEvents, ControllerAxesAndButtonsLandOnPadSlots) {
  // A pad takes the lowest free slot at its first event, with no device-added event needed: 42
  // gets slot 0, then 7 gets slot 1.
  sdl.feed(pad_axis(42, SDL_CONTROLLER_AXIS_LEFTX, 32767));
  // The raw range is lopsided, yet both ends must reach full scale: -32768 / 32767 would give
  // about -1.00003, too far off for `EXPECT_FLOAT_EQ`.
  sdl.feed(pad_axis(42, SDL_CONTROLLER_AXIS_LEFTY, -32768));
  // About 0.09 of full scale, which must read as exactly zero.
  sdl.feed(pad_axis(42, SDL_CONTROLLER_AXIS_RIGHTX, 3000));  // resting stick noise
  sdl.feed(pad_axis(7, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767));
  EXPECT_TRUE(input.gamepad_connected(0));
  EXPECT_TRUE(input.gamepad_connected(1));
  EXPECT_FLOAT_EQ(input.gamepad_axis(0, "leftx"), 1.0f);
  EXPECT_FLOAT_EQ(input.gamepad_axis(0, "lefty"), -1.0f);
  EXPECT_EQ(input.gamepad_axis(0, "rightx"), 0.0f);
  EXPECT_FLOAT_EQ(input.gamepad_axis(1, "righttrigger"), 1.0f);
  EXPECT_EQ(input.gamepad_axis(1, "leftx"), 0.0f);

  input.begin_frame();
  sdl.feed(pad_button(SDL_CONTROLLERBUTTONDOWN, 7, SDL_CONTROLLER_BUTTON_A));
  EXPECT_TRUE(input.gamepad_went_down(1, "a"));
  EXPECT_FALSE(input.gamepad_held(0, "a"));
  input.begin_frame();
  sdl.feed(pad_button(SDL_CONTROLLERBUTTONUP, 7, SDL_CONTROLLER_BUTTON_A));
  EXPECT_TRUE(input.gamepad_went_up(1, "a"));
}

TEST_F(SdlEvents, RemovedControllerIsDisconnectedAndItsSlotReused) {
  sdl.feed(pad_button(SDL_CONTROLLERBUTTONDOWN, 42, SDL_CONTROLLER_BUTTON_START));
  sdl.feed(pad_axis(42, SDL_CONTROLLER_AXIS_LEFTX, 20000));
  // Puts the press in an earlier frame, so the release seen below can only come from the removal.
  input.begin_frame();
  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  removed.cdevice.which = 42;
  EXPECT_TRUE(sdl.feed(removed));
  EXPECT_FALSE(input.gamepad_connected(0));
  EXPECT_TRUE(input.gamepad_went_up(0, "start"));
  EXPECT_EQ(input.gamepad_axis(0, "leftx"), 0.0f);

  // A button event claims a slot just as an axis event does, and the new id 43 gets the freed slot
  // 0.
  sdl.feed(pad_button(SDL_CONTROLLERBUTTONDOWN, 43, SDL_CONTROLLER_BUTTON_B));
  EXPECT_TRUE(input.gamepad_connected(0));
  EXPECT_TRUE(input.gamepad_held(0, "b"));
}

TEST_F(SdlEvents, OtherEventsAreNotInput) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_FALSE(sdl.feed(quit));
  // Shares its SDL type with the resize and focus events that are taken, so the inner window event
  // id has to decide.
  EXPECT_FALSE(sdl.feed(window_event(SDL_WINDOWEVENT_EXPOSED)));
}

}  // namespace
}  // namespace cy::devices
