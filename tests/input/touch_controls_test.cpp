// The on-screen rig controls write their axes exactly while a pointer holds them.
#include "platform/input/touch_controls.hpp"
#include "input_world.hpp"
#include "platform/core/registry.hpp"

namespace cy::testing {
namespace {

// The tests place controls on a canvas, drive them by mouse, touch or key, and read back the named
// axes or count the press and release callbacks. A control takes hold when a pointer or key goes
// down on it, and must let go exactly once, whether by release or by being hidden. Widgets are
// placed by their centre, and y grows upwards for the mouse helpers. The axes are shared by name,
// so a control that failed to return its axis to 0 would show up in the next check.
class TouchControls : public InputWorld {};

TEST_F(TouchControls, HoldButtonsGiveExactlyTheirValueWhileHeldAndZeroAfter) {
  GameObject& ui = canvas();
  for (float value : {1.0f, -1.0f}) {
    GameObject& button = widget(ui, value > 0 ? "Out" : "In", {100, 100}, {80, 80});
    auto& hold = button.add_component<HoldButton>();
    hold.axis = "SCranRotateVer";
    hold.value = value;
    // The button is 80 wide around (100, 100), so it covers 60 to 140 each way; this press and the
    // move to (120, 110) are both inside.
    mouse_down({110, 95});
    EXPECT_EQ(axes::get("SCranRotateVer"), value) << "while held";
    mouse_move({120, 110});
    EXPECT_EQ(axes::get("SCranRotateVer"), value) << "moving inside keeps it";
    mouse_up({120, 110});
    EXPECT_EQ(axes::get("SCranRotateVer"), 0.0f) << "after release";
    // Both buttons have the same place on the same canvas, so the first is hidden before the
    // second is pressed there.
    button.set_active(false);
  }
}

TEST_F(TouchControls, HidingAHeldControlReleasesItsAxis) {
  GameObject& button = widget(canvas(), "Out", {100, 100}, {80, 80});
  auto& hold = button.add_component<HoldButton>();
  hold.axis = "MobilerCranRH";
  // The value is left at its default, which the next check shows to be 1.
  mouse_down({100, 100});
  ASSERT_EQ(axes::get("MobilerCranRH"), 1.0f);
  button.set_active(false);
  EXPECT_EQ(axes::get("MobilerCranRH"), 0.0f);
}

TEST_F(TouchControls, PressButtonCallsPressAndReleaseOnceEach) {
  GameObject& button = widget(canvas(), "RopeDown", {100, 100}, {80, 80});
  auto& rope = button.add_component<PressButton>();
  int presses = 0, releases = 0;
  rope.onPress.add_listener([&] { ++presses; });
  rope.onRelease.add_listener([&] { ++releases; });
  mouse_down({100, 100});
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(releases, 0);
  mouse_up({300, 300});  // released away from the button: still its release
  EXPECT_EQ(releases, 1);
  // This second press ends by hiding instead of by a mouse-up, which brings the releases to 2; the
  // late mouse-up must find nothing left to release.
  mouse_down({100, 100});
  button.set_active(false);  // the crane's panel is hidden while the rope runs
  EXPECT_EQ(releases, 2);
  mouse_up({100, 100});
  EXPECT_EQ(releases, 2) << "no second release for the same press";
}

TEST_F(TouchControls, PressButtonIsHeldByItsKeyAsByAFinger) {
  GameObject& button = widget(canvas(), "Raise", {100, 100}, {80, 80});
  auto& rope = button.add_component<PressButton>();
  rope.keys = {"R"};
  int presses = 0, releases = 0;
  rope.onPress.add_listener([&] { ++presses; });
  rope.onRelease.add_listener([&] { ++releases; });
  sink.key("R", true);
  // Several frames pass with the key down, since a press counted per frame would give 5 here
  // instead of 1.
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(presses, 1) << "one press for as long as the key is held";
  EXPECT_TRUE(rope.held());
  sink.key("R", false);
  frame();
  EXPECT_EQ(releases, 1);
  EXPECT_FALSE(rope.held());

  // This is the second press, so presses already stands at 2 before the button is hidden; the last
  // check expects the same 2 because the key is up when the button shows again.
  sink.key("R", true);
  frame();
  button.set_active(false);  // hidden while held: released once, and not again when the key goes up
  sink.key("R", false);
  frame();
  EXPECT_EQ(releases, 2);
  button.set_active(true);
  frame();
  EXPECT_EQ(presses, 2) << "showing it again does not press it";
}

TEST_F(TouchControls, HoldButtonHoldsItsAxisWhileItsKeyIsDown) {
  GameObject& button = widget(canvas(), "Boom", {100, 100}, {80, 80});
  auto& hold = button.add_component<HoldButton>();
  hold.axis = "MobilerCranRH";
  hold.value = -1;
  hold.keys = {"U", "Y"};
  // Only the second key of the list goes down, so any one of them is enough to hold the axis.
  sink.key("Y", true);
  frame();
  EXPECT_EQ(axes::get("MobilerCranRH"), -1.0f);
  sink.key("Y", false);
  frame();
  EXPECT_EQ(axes::get("MobilerCranRH"), 0.0f);
}

TEST(TouchControlKeys, UnknownKeyOrPadButtonNamesAreRefusedWhenTheSceneLoads) {
  PressButton press;
  HoldButton hold;
  hold.axis = "Boom";
  const TypeInfo* press_type = Registry::find("PressButton");
  const TypeInfo* hold_type = Registry::find("HoldButton");
  EXPECT_EQ(press_type->validate(press), "");
  // One good name beside the bad one does not save the list, and the message has to name the bad
  // one.
  press.keys = {"R", "NoSuchKey"};
  EXPECT_NE(press_type->validate(press).find("NoSuchKey"), std::string::npos);
  hold.padButton = "leftshoulder";
  EXPECT_EQ(hold_type->validate(hold), "");
  hold.padButton = "triangle";
  EXPECT_NE(hold_type->validate(hold).find("triangle"), std::string::npos);
}

struct PadCase {
  vec2 at;  // offset from the pad's centre, in pixels (the pad is 200 x 200)
  float horizontal, vertical;
};

// The larger offset picks the axis and the other stays 0: at (60, 10) Horizontal is a full 1, not
// 0.6, and Vertical is 0. A press near the middle, as at (10, 10), gives nothing on either axis.
TEST_F(TouchControls, DirectionPadWritesOneAxisAtFullDeflection) {
  GameObject& pad = widget(canvas(), "Pad", {200, 200}, {200, 200});
  pad.add_component<DirectionPad>();
  for (const PadCase& c : {PadCase{{60, 10}, 1, 0}, PadCase{{-60, 10}, -1, 0}, PadCase{{5, 80}, 0, 1},
                           PadCase{{-10, -70}, 0, -1}, PadCase{{10, 10}, 0, 0}}) {
    mouse_down(vec2(200) + c.at);
    EXPECT_EQ(axes::get("Horizontal"), c.horizontal) << c.at.x << ", " << c.at.y;
    EXPECT_EQ(axes::get("Vertical"), c.vertical) << c.at.x << ", " << c.at.y;
    mouse_up(vec2(200) + c.at);
    EXPECT_EQ(axes::get("Horizontal"), 0.0f);
    EXPECT_EQ(axes::get("Vertical"), 0.0f);
  }
}

TEST_F(TouchControls, DraggingOnTheDirectionPadChangesDirection) {
  GameObject& pad = widget(canvas(), "Pad", {200, 200}, {200, 200});
  pad.add_component<DirectionPad>();
  mouse_down({260, 200});
  ASSERT_EQ(axes::get("Horizontal"), 1.0f);
  // Offsets from the centre go from (50, 30) through (20, 70) to (0, 80), so the larger part
  // changes from x to y without a release. Horizontal must drop to 0 as Vertical takes over, or
  // both would stay on.
  for (vec2 p : {vec2{250, 230}, vec2{220, 270}, vec2{200, 280}}) mouse_move(p);
  EXPECT_EQ(axes::get("Horizontal"), 0.0f);
  EXPECT_EQ(axes::get("Vertical"), 1.0f);
}

TEST_F(TouchControls, JoystickSaturatesEachAxisAtItsRadius) {
  GameObject& stick = widget(canvas(), "Stick", {200, 200}, {300, 300});
  GameObject& knob = widget(stick, "Knob", {150, 150}, {60, 60});
  auto& joystick = stick.add_component<Joystick>();
  joystick.horizontalAxis = "SCranRotateHor";
  joystick.verticalAxis = "SCranRotateVer";
  joystick.radius = 100;
  joystick.knob = knob;
  // The press is 50 right of the centre with a radius of 100, which gives 0.5.
  mouse_down({250, 200});
  EXPECT_FLOAT_EQ(axes::get("SCranRotateHor"), 0.5f);
  EXPECT_EQ(axes::get("SCranRotateVer"), 0.0f);
  // The offset is (140, -140). Each axis is cut to the radius by itself, giving 1 and -1 and the
  // knob at (100, -100), where a limit on the distance would give about 0.71 on each.
  mouse_move({340, 60});  // beyond the radius, diagonally
  EXPECT_EQ(axes::get("SCranRotateHor"), 1.0f);
  EXPECT_EQ(axes::get("SCranRotateVer"), -1.0f);
  EXPECT_EQ(knob.transform().local_position(), vec3(100, -100, 0));
  mouse_up({340, 60});
  EXPECT_EQ(axes::get("SCranRotateHor"), 0.0f);
  EXPECT_EQ(axes::get("SCranRotateVer"), 0.0f);
  EXPECT_EQ(knob.transform().local_position(), vec3(0));
}

TEST_F(TouchControls, ASecondFingerDoesNotTakeTheJoystick) {
  GameObject& stick = widget(canvas(), "Stick", {200, 200}, {300, 300});
  stick.add_component<Joystick>();
  // Touch y is counted from the other edge of the window than the mouse helpers' y, so it is
  // turned over to meet the stick's centre line at 200.
  sink.touch(0, "began", 300, float(kWindow.y) - 200);
  frame();
  // This finger lands 100 left of the centre and would pull Horizontal to -1 if the stick took it.
  sink.touch(1, "began", 100, float(kWindow.y) - 200);
  frame();
  EXPECT_EQ(axes::get("Horizontal"), 1.0f) << "the first finger still holds it";
  // Lifting the second finger must not zero the axis; only the end of the finger that took the
  // stick does.
  sink.touch(1, "ended", 100, float(kWindow.y) - 200);
  frame();
  EXPECT_EQ(axes::get("Horizontal"), 1.0f);
  sink.touch(0, "ended", 300, float(kWindow.y) - 200);
  frame();
  EXPECT_EQ(axes::get("Horizontal"), 0.0f);
}

}  // namespace
}  // namespace cy::testing
