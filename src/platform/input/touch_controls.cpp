/*
 * Turns presses on overlay widgets into held axis values or event calls. For the buttons, fingers
 * and keys meet in the same handlers: on_frame polls the keys and calls the pointer handlers when
 * their state changes. The stick and the pad measure the pointer from the widget's centre and
 * register their axis values under their own address, which is also what they let go by. Disabling
 * a control runs its release path.
 */
#include "platform/input/touch_controls.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/register.hpp"
#include "platform/input/axes.hpp"
#include "platform/input/axis_name_field.hpp"
#include "platform/input/rig.hpp"
#include "platform/ui/layout.hpp"

namespace cy {
namespace {

// The widget's centre and half-size in window pixels, and its canvas's pixels per reference pixel.
struct Extent {
  vec2 centre{0};
  vec2 half{0};
  float units = 1;
};
std::optional<Extent> extent_of(const GameObject& o, const PointerEvent& e) {
  const auto at = ui::place(o, glm::ivec2(e.window));
  if (!at) return std::nullopt;
  const render::Rect r = at->rect();
  // The rectangle gives a corner, so half its size is added to reach the centre. The scale's sign
  // is dropped to keep units positive for a mirrored widget: 2 units at a scale of -1.5 give 3.
  return Extent{
      {r.x + r.width / 2, r.y + r.height / 2}, {r.width / 2, r.height / 2}, at->units * std::abs(at->scale.x)};
}

std::string need_axis(const std::string& name, const char* field) {
  return name.empty() ? std::string(field) + " must name an axis" : std::string();
}

}  // namespace

// The keys and the pad button merge into one state: pressing a second key while the first is held
// gives 0, and -1 comes only when the last of them is up. The call stores the new state, so it
// belongs once in a frame; a repeat in the same frame would give 0.
int KeyHold::change(const std::vector<std::string>& keys, const std::string& padButton) {
  bool now = !padButton.empty() && rig::pad_button_held(padButton);
  for (const std::string& k : keys) now = now || rig::key_held(k);
  if (now == down) return 0;
  down = now;
  return now ? 1 : -1;
}

std::string KeyHold::problem(const std::vector<std::string>& keys, const std::string& padButton) {
  for (const std::string& k : keys)
    if (auto e = rig::key_name_problem("keys", k); !e.empty()) return e;
  return padButton.empty() ? std::string() : rig::pad_button_problem("padButton", padButton);
}

// A key let go while a finger still holds the control releases it too: one hand is enough to stop.
template <class Control>
void follow_keys(Control& control) {
  // An empty event will do, since the buttons' handlers ignore its contents.
  if (const int change = control.hold.change(control.keys, control.padButton); change > 0)
    control.on_pointer_down(PointerEvent{});
  else if (change < 0) control.on_pointer_up(PointerEvent{});
}

void HoldButton::on_pointer_down(const PointerEvent&) {
  held_ = true;
  axes::hold(this, axis, value);
}
void HoldButton::on_pointer_up(const PointerEvent&) {
  held_ = false;
  axes::let_go(this, axis);
}
void HoldButton::on_frame() { follow_keys(*this); }
void HoldButton::on_disable() {
  // Forgets the keys, so one still held when the button is enabled again counts as a fresh press.
  hold.down = false;
  on_pointer_up(PointerEvent{});
}

void PressButton::on_pointer_down(const PointerEvent&) {
  held_ = true;
  onPress.invoke();
}
void PressButton::on_pointer_up(const PointerEvent&) {
  // on_disable calls this whether or not the button is pressed; without the test, hiding an idle
  // button would run onRelease.
  if (!held_) return;
  // Cleared before the call, so a binding that disables this button does not release it a second
  // time.
  held_ = false;
  onRelease.invoke();
}
void PressButton::on_frame() { follow_keys(*this); }
void PressButton::on_disable() {
  hold.down = false;
  on_pointer_up(PointerEvent{});
}

void Joystick::on_pointer_down(const PointerEvent& e) {
  if (pointer_ != kNoPointer) return;  // another finger already has the stick
  pointer_ = e.pointer_id;
  // Applied at once, so the stick answers the press before any drag arrives.
  follow(e);
}

void Joystick::follow(const PointerEvent& e) {
  // Drags of fingers other than the one that took the stick are ignored.
  if (e.pointer_id != pointer_) return;
  const auto at = extent_of(game_object(), e);
  if (!at || radius <= 0) return;
  // With radius 100 and 2 pixels per unit, full deflection is 200 pixels: 50 pixels off centre
  // gives 0.25, and 300 gives 1.5, clamped to 1. Each axis is clamped by itself.
  const vec2 offset = glm::clamp((e.position - at->centre) / (radius * at->units), vec2(-1), vec2(1));
  axes::hold(this, horizontalAxis, offset.x);
  axes::hold(this, verticalAxis, offset.y);
  // The knob's local position is in reference pixels, so the clamped offset is scaled by radius
  // alone.
  if (GameObject* k = knob.get()) k->transform().set_local_position(vec3(offset * radius, 0));
}

void Joystick::on_pointer_up(const PointerEvent& e) {
  if (e.pointer_id == pointer_) release();
}

// Freeing pointer_ lets the next finger take the stick. Also runs on disabling, when no finger may
// be down.
void Joystick::release() {
  pointer_ = kNoPointer;
  axes::let_go(this, horizontalAxis);
  axes::let_go(this, verticalAxis);
  if (GameObject* k = knob.get()) k->transform().set_local_position(vec3(0));
}

void DirectionPad::follow(const PointerEvent& e) {
  const auto at = extent_of(game_object(), e);
  if (!at || at->half.x <= 0 || at->half.y <= 0) return;
  // Dividing by the half-size puts the edges at -1 and 1 whatever the pad's shape. With a
  // half-size of (100, 50), an offset of (30, 20) pixels becomes (0.3, 0.4), so the vertical axis
  // wins although 30 is the larger pixel distance.
  const vec2 d = (e.position - at->centre) / at->half;
  // Both axes are let go before one is chosen, so sliding from one arrow to another does not leave
  // the old axis held, and sliding into the middle leaves neither.
  release();
  if (std::max(std::abs(d.x), std::abs(d.y)) < deadZone) return;
  // An exact diagonal goes to the horizontal axis.
  if (std::abs(d.x) >= std::abs(d.y)) axes::hold(this, horizontalAxis, d.x > 0 ? 1.0f : -1.0f);
  else axes::hold(this, verticalAxis, d.y > 0 ? 1.0f : -1.0f);
}

void DirectionPad::release() {
  axes::let_go(this, horizontalAxis);
  axes::let_go(this, verticalAxis);
}

CY_COMPONENT(HoldButton, "An on-screen button that holds a value on a rig axis while pressed.") {
  r.field("axis", &HoldButton::axis);
  r.field("value", &HoldButton::value);
  r.field("keys", &HoldButton::keys);
  r.field("padButton", &HoldButton::padButton);
  r.validate([](const HoldButton& b) -> std::string {
    if (auto e = need_axis(b.axis, "axis"); !e.empty()) return e;
    if (auto e = KeyHold::problem(b.keys, b.padButton); !e.empty()) return e;
    return b.value == 1 || b.value == -1 ? "" : "value must be 1 or -1";
  });
}
CY_COMPONENT(PressButton, "An on-screen button that calls bindings when pressed and when released.") {
  r.field("onPress", &PressButton::onPress);
  r.field("onRelease", &PressButton::onRelease);
  r.field("keys", &PressButton::keys);
  r.field("padButton", &PressButton::padButton);
  r.validate([](const PressButton& b) { return KeyHold::problem(b.keys, b.padButton); });
}
CY_COMPONENT(Joystick, "An on-screen stick that writes two rig axes.") {
  r.field("horizontalAxis", &Joystick::horizontalAxis);
  r.field("verticalAxis", &Joystick::verticalAxis);
  r.field("radius", &Joystick::radius);
  r.field("knob", &Joystick::knob).optional();
  r.validate([](const Joystick& j) -> std::string {
    if (auto e = need_axis(j.horizontalAxis, "horizontalAxis") + need_axis(j.verticalAxis, "verticalAxis"); !e.empty())
      return e;
    // follow divides by the radius.
    return j.radius > 0 ? "" : "radius must be positive";
  });
}
CY_COMPONENT(DirectionPad, "An on-screen pad that writes -1, 0 or +1 to two rig axes.") {
  r.field("horizontalAxis", &DirectionPad::horizontalAxis);
  r.field("verticalAxis", &DirectionPad::verticalAxis);
  r.field("deadZone", &DirectionPad::deadZone);
  r.validate([](const DirectionPad& p) -> std::string {
    if (auto e = need_axis(p.horizontalAxis, "horizontalAxis") + need_axis(p.verticalAxis, "verticalAxis"); !e.empty())
      return e;
    // The pad's edge lies at 1, so a dead zone of 1 would leave no working area inside it.
    return p.deadZone >= 0 && p.deadZone < 1 ? "" : "deadZone must be from 0 up to 1";
  });
}

}  // namespace cy
