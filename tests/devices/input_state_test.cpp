/*
 * Feeds made-up key, mouse, touch and gamepad changes to an input state and checks what it
 * reports, frame by frame. Each test follows the same cycle: begin_frame opens a new frame,
 * changes are fed, then the state is asked. A press or release shows as an edge only in the frame
 * it was fed, while held lasts until the release. A new state takes changes at once, so the first
 * frame needs no begin_frame.
 */
#include "platform/devices/input_state.hpp"

#include <gtest/gtest.h>

#include "touch_checks.hpp"

#include <functional>
#include <vector>

namespace cy::devices {
namespace {

// What a key reports in one frame after that frame's changes were fed.
struct KeyFrame {
  // Called after begin_frame; the three answers below are what Escape must then report.
  std::function<void(InputState&)> feed;
  bool went_down;
  bool held;
  bool went_up;
};

struct KeyStory {
  const char* name;
  std::vector<KeyFrame> frames;
};

void press(InputState& s) { s.press_key("Escape"); }
void release(InputState& s) { s.release_key("Escape"); }
void nothing(InputState&) {}
// Both edges fall in the same frame, so the key reports down and up at once although it is no
// longer held.
void tap(InputState& s) {
  s.press_key("Escape");
  s.release_key("Escape");
}

class KeyStories : public testing::TestWithParam<KeyStory> {};

TEST_P(KeyStories, ReportEachChangeInExactlyItsFrame) {
  InputState input;
  int frame = 0;
  for (const KeyFrame& f : GetParam().frames) {
    // Has to come before the feed: it ends the last frame's edges, and whatever is fed afterwards
    // belongs to the new frame.
    input.begin_frame();
    f.feed(input);
    SCOPED_TRACE(testing::Message() << "frame " << frame++);
    EXPECT_EQ(input.key_went_down("Escape"), f.went_down);
    EXPECT_EQ(input.key_held("Escape"), f.held);
    EXPECT_EQ(input.key_went_up("Escape"), f.went_up);
  }
}

// Each row gives the feed, then went down, held and went up. A second press of a held key, as from
// key repeat, gives no new edge, and a release without a press gives none at all.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyStories,
    testing::Values(KeyStory{"PressHoldRelease",
                             {{press, true, true, false},
                              {nothing, false, true, false},
                              {release, false, false, true},
                              {nothing, false, false, false}}},
                    KeyStory{"TapWithinOneFrame", {{tap, true, false, true}, {nothing, false, false, false}}},
                    KeyStory{"RepeatedPressIsNoNewPress", {{press, true, true, false}, {press, false, true, false}}},
                    KeyStory{"ReleaseOfAnUnheldKeyIsNothing", {{release, false, false, false}}}),
    [](const testing::TestParamInfo<KeyStory>& story) { return story.param.name; });

TEST(InputKeys, NamesFollowSdlWithoutRegardToCase) {
  InputState input;
  // Fed in one case and asked in the other, so both sides must ignore case.
  input.press_key("a");
  input.press_key("escape");
  input.press_key("F11");
  input.press_key("1");
  EXPECT_TRUE(input.key_held("A"));
  EXPECT_TRUE(input.key_held("Escape"));
  EXPECT_TRUE(input.key_held("f11"));
  EXPECT_TRUE(input.key_held("1"));
  EXPECT_FALSE(input.key_held("Left"));
  EXPECT_FALSE(input.key_held("2"));
}

TEST(InputKeys, UnknownKeyNameIsAnErrorNamingIt) {
  InputState input;
  try {
    input.press_key("Lft");
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("\"Lft\""), std::string::npos) << e.what();
  }
  // Asking about an unknown key fails as well, so a misspelt name cannot pass for a key that is
  // never pressed.
  EXPECT_THROW((void)input.key_went_down("Escap"), std::invalid_argument);
}

TEST(InputMouse, ButtonsAreStampedByFrameAndMoveThePointer) {
  InputState input;
  input.pointer_down(120, 80);
  EXPECT_TRUE(input.mouse_went_down());
  EXPECT_TRUE(input.mouse_held());
  EXPECT_FALSE(input.mouse_held(MouseButton::right));
  EXPECT_EQ(input.pointer_position(), glm::vec2(120, 80));

  input.begin_frame();
  input.pointer_move(130, 90);
  // The right button goes down while the left is held from the frame before, so the two must keep
  // separate frames.
  input.pointer_down(131, 91, MouseButton::right);
  EXPECT_FALSE(input.mouse_went_down());
  EXPECT_TRUE(input.mouse_held());
  EXPECT_TRUE(input.mouse_went_down(MouseButton::right));

  input.begin_frame();
  input.pointer_up(140, 95);
  EXPECT_TRUE(input.mouse_went_up());
  EXPECT_FALSE(input.mouse_held());
  EXPECT_TRUE(input.mouse_held(MouseButton::right));
  // The release carries a position too, and the pointer takes it.
  EXPECT_EQ(input.pointer_position(), glm::vec2(140, 95));
}

TEST(InputTouches, PhasesAcrossFramesAndStationaryWhenUnmoved) {
  InputState input;
  input.touch(0, TouchPhase::began, 10, 20);
  input.touch(0, TouchPhase::moved, 12, 20);  // began wins in its first frame
  // Ends the test here if the touch is missing, as the checks below need it.
  ASSERT_NE(input.find_touch(0), nullptr);
  EXPECT_EQ(touch_at(input, 0).phase, TouchPhase::began);
  // The move in the first frame still updates the position, though the phase stays began.
  EXPECT_EQ(touch_at(input, 0).position, glm::vec2(12, 20));

  input.begin_frame();
  // Stationary is never fed: it is what a touch reports in a frame that brought it no change of
  // place.
  EXPECT_EQ(touch_at(input, 0).phase, TouchPhase::stationary);
  EXPECT_EQ(touch_at(input, 0).delta, glm::vec2(0, 0));

  input.begin_frame();
  input.touch(0, TouchPhase::moved, 15, 24);
  input.touch(0, TouchPhase::moved, 18, 25);
  EXPECT_EQ(touch_at(input, 0).phase, TouchPhase::moved);
  // The delta covers the whole frame, not just the last move: from (12, 20) to (18, 25) is (6, 5).
  EXPECT_EQ(touch_at(input, 0).delta, glm::vec2(6, 5));

  input.begin_frame();
  input.touch(0, TouchPhase::moved, 18, 25);  // same place: no move
  EXPECT_EQ(touch_at(input, 0).phase, TouchPhase::stationary);

  input.begin_frame();
  input.touch(0, TouchPhase::ended, 19, 25);
  // An ended touch stays listed for the frame of its end, so readers can see it, and is gone in
  // the next.
  EXPECT_EQ(touch_at(input, 0).phase, TouchPhase::ended);

  input.begin_frame();
  EXPECT_EQ(input.find_touch(0), nullptr);
  EXPECT_TRUE(input.touches().empty());
}

TEST(InputTouches, TouchThatBeganAndEndedInOneFrameShowsBothPhases) {
  InputState input;
  input.touch(3, TouchPhase::began, 5, 5);
  // Accepted now but shown a frame later, so that a reader polling once a frame misses neither the
  // beginning nor the end.
  input.touch(3, TouchPhase::cancelled, 6, 5);
  EXPECT_EQ(touch_at(input, 3).phase, TouchPhase::began);
  // The touch still shows began, yet its end has been fed, so it takes no further changes.
  EXPECT_THROW(input.touch(3, TouchPhase::moved, 7, 5), std::invalid_argument);
  input.begin_frame();
  EXPECT_EQ(touch_at(input, 3).phase, TouchPhase::cancelled);
  EXPECT_EQ(touch_at(input, 3).position, glm::vec2(6, 5));
  input.begin_frame();
  EXPECT_EQ(input.find_touch(3), nullptr);
}

TEST(InputTouches, StayInTheOrderTheyBeganWithStableIds) {
  InputState input;
  input.touch(7, TouchPhase::began, 1, 1);
  input.touch(2, TouchPhase::began, 2, 2);
  input.begin_frame();
  input.touch(7, TouchPhase::ended, 1, 1);
  input.touch(5, TouchPhase::began, 3, 3);
  // Touch 7 ended in this frame but keeps its place until the next, so there are three.
  ASSERT_EQ(input.touches().size(), 3u);
  EXPECT_EQ(input.touches()[0].id, 7);
  EXPECT_EQ(input.touches()[1].id, 2);
  EXPECT_EQ(input.touches()[2].id, 5);
  input.begin_frame();
  ASSERT_EQ(input.touches().size(), 2u);
  // With 7 gone the others move up. An index is good only within a frame, while the id stays with
  // the touch.
  EXPECT_EQ(input.touches()[0].id, 2);
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::stationary);
}

TEST(InputTouches, ChangesThatDoNotFitATouchsLifeAreErrors) {
  InputState input;
  input.touch(1, TouchPhase::began, 0, 0);
  // The id is still in use by a live touch.
  EXPECT_THROW(input.touch(1, TouchPhase::began, 0, 0), std::invalid_argument);
  EXPECT_THROW(input.touch(1, TouchPhase::stationary, 0, 0), std::invalid_argument);
  // Touch 9 never began.
  EXPECT_THROW(input.touch(9, TouchPhase::moved, 0, 0), std::invalid_argument);
  input.begin_frame();
  input.touch(1, TouchPhase::ended, 0, 0);
  // A touch can end only once, even within the frame where it is still listed.
  EXPECT_THROW(input.touch(1, TouchPhase::ended, 0, 0), std::invalid_argument);
  try {
    input.touch(1, TouchPhase::moved, 4, 4);
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("touch 1 moved"), std::string::npos) << e.what();
  }
}

TEST(InputState, ReleaseAllLiftsKeysButtonsAndCancelsTouches) {
  InputState input;
  input.press_key("Left");
  input.pointer_down(1, 1);
  input.press_gamepad_button(0, "a");
  input.touch(0, TouchPhase::began, 1, 1);
  // Makes the key, the button and touch 0 older than the release, while touch 1 begins in the same
  // frame as it.
  input.begin_frame();
  input.touch(1, TouchPhase::began, 2, 2);
  input.release_all();
  EXPECT_TRUE(input.key_went_up("Left"));
  EXPECT_TRUE(input.mouse_went_up());
  EXPECT_TRUE(input.gamepad_went_up(0, "a"));
  EXPECT_EQ(touch_at(input, 0).phase, TouchPhase::cancelled);
  EXPECT_EQ(touch_at(input, 1).phase, TouchPhase::began);  // its cancel shows next frame
  input.begin_frame();
  EXPECT_EQ(touch_at(input, 1).phase, TouchPhase::cancelled);
  EXPECT_FALSE(input.key_held("Left"));
}

struct DeadZoneCase {
  const char* axis;
  float raw;
  float reads;
};

class GamepadDeadZone : public testing::TestWithParam<DeadZoneCase> {};

// What lies beyond the zone is stretched back to the full range: (0.6 - 0.2) / (1 - 0.2) = 0.5,
// with the sign kept. A value on the edge, as -0.2, reads 0, and a raw 4 is cut to 1.
TEST_P(GamepadDeadZone, ZeroInsideAndRescaledOutside) {
  InputState input;
  input.gamepads().set_dead_zone(0.2f);
  input.set_gamepad_axis(1, GetParam().axis, GetParam().raw);
  EXPECT_NEAR(input.gamepad_axis(1, GetParam().axis), GetParam().reads, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Axes, GamepadDeadZone,
                         testing::Values(DeadZoneCase{"leftx", 0.0f, 0.0f}, DeadZoneCase{"leftx", 0.19f, 0.0f},
                                         DeadZoneCase{"lefty", -0.2f, 0.0f}, DeadZoneCase{"rightx", 0.6f, 0.5f},
                                         DeadZoneCase{"righty", -0.6f, -0.5f}, DeadZoneCase{"leftx", 1.0f, 1.0f},
                                         DeadZoneCase{"leftx", -1.0f, -1.0f}, DeadZoneCase{"leftx", 4.0f, 1.0f},
                                         DeadZoneCase{"righttrigger", 0.6f, 0.5f}),
                         [](const testing::TestParamInfo<DeadZoneCase>& c) {
                           // Several cases share an axis, so the index keeps the test names
                           // unique.
                           return std::string(c.param.axis) + "_" + std::to_string(c.index);
                         });

TEST(InputGamepads, ButtonsByFrameAndDisconnectReleasesEverything) {
  InputState input;
  // A slot without a gamepad can be asked without error and reads as idle.
  EXPECT_FALSE(input.gamepad_connected(0));
  EXPECT_EQ(input.gamepad_axis(0, "leftx"), 0.0f);
  input.press_gamepad_button(0, "a");
  input.set_gamepad_axis(0, "leftx", -0.9f);
  // No connect call was made: the first change fed for a slot connects it.
  EXPECT_TRUE(input.gamepad_connected(0));
  EXPECT_TRUE(input.gamepad_went_down(0, "a"));
  input.begin_frame();
  EXPECT_FALSE(input.gamepad_went_down(0, "a"));
  EXPECT_TRUE(input.gamepad_held(0, "a"));
  EXPECT_FALSE(input.gamepad_held(0, "b"));
  input.disconnect_gamepad(0);
  EXPECT_FALSE(input.gamepad_connected(0));
  // The held button still reports its release after the gamepad is gone, so a reader waiting for
  // it is not left hanging.
  EXPECT_TRUE(input.gamepad_went_up(0, "a"));
  EXPECT_EQ(input.gamepad_axis(0, "leftx"), 0.0f);
}

TEST(InputGamepads, BadNamesSlotsAndDeadZonesAreErrors) {
  InputState input;
  EXPECT_THROW(input.set_gamepad_axis(0, "leftz", 1.0f), std::invalid_argument);
  EXPECT_THROW(input.press_gamepad_button(0, "q"), std::invalid_argument);
  EXPECT_THROW(input.press_gamepad_button(-1, "a"), std::invalid_argument);
  // Slots count from 0, so the maximum itself is the first one out of range.
  EXPECT_THROW(input.press_gamepad_button(kMaxGamepads, "a"), std::invalid_argument);
  // A zone of 1 would leave no range to rescale, since 1 - 1 = 0 would be the divisor.
  EXPECT_THROW(input.gamepads().set_dead_zone(1.0f), std::invalid_argument);
  EXPECT_THROW(input.gamepads().set_dead_zone(-0.1f), std::invalid_argument);
}

}  // namespace
}  // namespace cy::devices
