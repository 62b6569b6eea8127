#pragma once
// On-screen controls of the touch-control rig, placed on overlay widgets in scenes. Each writes
// its named axes as a held source (axes.hpp) while a pointer presses it and lets go on release or
// when it is disabled, so the axis returns to 0. A pressed control gives exactly +1 or -1, which is
// what the machines need: they truncate axis values towards zero.
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/event.hpp"
#include "platform/input/axis_name.hpp"
#include "platform/ui/pointer.hpp"

namespace cy {

// Holds `axis` at `value` (+1 or -1) while pressed.
// Desktop keys (SDL names) and a gamepad button (SDL's name, "leftshoulder"; empty: none) that
// hold an on-screen control down as a finger would.
struct KeyHold {
  bool down = false;  // held by them as of the last frame
  // +1 in the frame they went down, -1 in the frame they were let go, else 0.
  int change(const std::vector<std::string>& keys, const std::string& pad_button);
  static std::string problem(const std::vector<std::string>& keys, const std::string& pad_button);
};

class HoldButton : public Component, public PointerHandler {
 public:
  AxisName axis;
  float value = 1;
  std::vector<std::string> keys;
  std::string padButton;
  KeyHold hold;

  void on_pointer_down(const PointerEvent&) override;
  void on_pointer_up(const PointerEvent&) override;
  void on_frame() override;
  void on_disable() override;
  bool shows_pressed() const override { return held_; }

 private:
  bool held_ = false;
};

// Calls its bindings when pressed and when released (the crane's rope buttons). Disabling it while
// it is held counts as a release, so nothing keeps running after its panel is hidden.
class PressButton : public Component, public PointerHandler {
 public:
  Event onPress;
  Event onRelease;
  std::vector<std::string> keys;
  std::string padButton;
  KeyHold hold;

  bool held() const { return held_; }
  bool shows_pressed() const override { return held_; }
  void on_pointer_down(const PointerEvent&) override;
  void on_pointer_up(const PointerEvent&) override;
  void on_frame() override;
  void on_disable() override;

 private:
  bool held_ = false;
};

// A stick: the offset of the pressing pointer from the widget's centre writes two axes, each
// reaching exactly -1 or +1 at `radius` reference pixels (a square gate, so a full diagonal gives
// ±1 on both). `knob`, when set, is moved by its local position to show the offset.
class Joystick : public Component, public PointerHandler {
 public:
  AxisName horizontalAxis = "Horizontal";
  AxisName verticalAxis = "Vertical";
  float radius = 100;
  Ref<GameObject> knob;

  void on_pointer_down(const PointerEvent& e) override;
  void on_drag(const PointerEvent& e) override { follow(e); }
  void on_pointer_up(const PointerEvent& e) override;
  void on_disable() override { release(); }
  bool shows_pressed() const override { return pointer_ != kNoPointer; }

 private:
  void follow(const PointerEvent& e);
  void release();
  int pointer_ = kNoPointer;
  static constexpr int kNoPointer = -1000;
};

// Four arrows in one widget: the side of the centre the pointer is on writes exactly -1 or +1 on
// one of two axes; the middle `deadZone` share of the half-size writes nothing.
class DirectionPad : public Component, public PointerHandler {
 public:
  AxisName horizontalAxis = "Horizontal";
  AxisName verticalAxis = "Vertical";
  float deadZone = 0.25f;

  void on_pointer_down(const PointerEvent& e) override { follow(e); }
  void on_drag(const PointerEvent& e) override { follow(e); }
  void on_pointer_up(const PointerEvent&) override { release(); }
  void on_disable() override { release(); }

 private:
  void follow(const PointerEvent& e);
  void release();
};

}  // namespace cy
