/*
 * Answers questions about the player's live input by asking the current InputSystem afresh on each
 * call, so no input state is kept here between frames. With no current system the answers are
 * those of idle input: false, a count of 0, no touch, position (0, 0). Key and plain button
 * questions pass through ask_key, which turns an unknown name into false plus one log line.
 * Pointer questions look at the first touch as well as the mouse. The name checks for scenes ask
 * the device name tables and need no running system.
 */
#include "platform/input/rig.hpp"

#include <set>
#include <stdexcept>

#include "platform/core/log.hpp"
#include "platform/devices/gamepads.hpp"
#include "platform/devices/key_names.hpp"
#include "platform/input/input_system.hpp"

namespace cy::rig {
namespace {

const devices::InputState* input() {
  const InputSystem* s = InputSystem::current();
  return s ? &s->state() : nullptr;
}

// The set lasts as long as the program, so a wrong name polled each frame is logged once. It is
// keyed by the name alone: a second, different problem under the same name stays silent.
void report_once(std::string_view name, const char* problem) {
  static std::set<std::string, std::less<>> reported;
  if (reported.insert(std::string(name)).second) log::error(problem);
}

// A key or pad button name the devices do not know is the scene's mistake: said once, then read as
// never pressed.
template <class Query>
bool ask_key(std::string_view name, Query query) {
  const devices::InputState* in = input();
  if (!in) return false;
  try {
    return query(*in);
  } catch (const std::invalid_argument& e) {
    report_once(name, e.what());
    return false;
  }
}

bool keyboard_taken() {
  const InputSystem* s = InputSystem::current();
  return s && s->keyboard_taken();
}

// The result points into the input system's own touch list, so it is used at once and not kept.
const devices::Touch* first_touch() {
  const devices::InputState* in = input();
  return in && !in->touches().empty() ? &in->touches().front() : nullptr;
}

bool finished(devices::TouchPhase p) { return p == devices::TouchPhase::ended || p == devices::TouchPhase::cancelled; }

}  // namespace

// While the keyboard is taken the key reads as up and its name is not looked up, so a wrong name
// goes unreported until then.
bool key_went_down(std::string_view key) {
  return !keyboard_taken() && ask_key(key, [&](const devices::InputState& in) { return in.key_went_down(key); });
}
bool key_held(std::string_view key) {
  return !keyboard_taken() && ask_key(key, [&](const devices::InputState& in) { return in.key_held(key); });
}
bool pad_button_went_down(std::string_view button) {
  return ask_key(button, [&](const devices::InputState& in) { return in.gamepad_went_down(0, button); });
}

namespace {
bool is_trigger(std::string_view name) { return name == "lefttrigger" || name == "righttrigger"; }
}  // namespace

// Triggers are axes, so they are compared with the threshold instead of being asked for as
// buttons: a pull of 0.5 is not yet held, 0.51 is.
bool pad_button_held(std::string_view button) {
  constexpr float kTriggerHeld = 0.5f;
  if (is_trigger(button)) {
    const devices::InputState* in = input();
    return in && in->gamepad_axis(0, button) > kTriggerHeld;
  }
  return ask_key(button, [&](const devices::InputState& in) { return in.gamepad_held(0, button); });
}

namespace {
// Runs the lookup only to see whether it throws. Field "keys" with the unknown key "Foo" gives:
// keys: no key is named "Foo".
template <class Lookup>
std::string name_problem(Lookup lookup, const std::string& field, const std::string& name, const char* kind) {
  try {
    lookup(name);
    return {};
  } catch (const std::invalid_argument&) {
    return field + ": no " + kind + " is named \"" + name + "\"";
  }
}
}  // namespace

std::string key_name_problem(const std::string& field, const std::string& name) {
  return name_problem([](const std::string& n) { devices::key_from_name(n); }, field, name, "key");
}

std::string pad_button_problem(const std::string& field, const std::string& name) {
  // Accepted before the lookup, because pad_button_held reads the triggers as axes.
  if (is_trigger(name)) return {};
  return name_problem([](const std::string& n) { devices::gamepad_button_from_name(n); }, field, name,
                      "gamepad button");
}

int touch_count() {
  const devices::InputState* in = input();
  return in ? static_cast<int>(in->touches().size()) : 0;
}

std::optional<TouchInfo> touch(int index) {
  const devices::InputState* in = input();
  if (!in || index < 0 || index >= static_cast<int>(in->touches().size())) return std::nullopt;
  const devices::Touch& t = in->touches()[static_cast<size_t>(index)];
  // input() gave a state above, so there is a current system to dereference.
  const InputSystem& s = *InputSystem::current();
  return TouchInfo{t.id, t.phase, s.to_pixels(t.position), s.to_pixels(t.delta)};
}

bool pointer_went_down() {
  const devices::Touch* t = first_touch();
  return (t && t->phase == devices::TouchPhase::began) || (input() && input()->mouse_went_down());
}
bool pointer_held() {
  const devices::Touch* t = first_touch();
  return (t && !finished(t->phase)) || (input() && input()->mouse_held());
}
bool pointer_went_up() {
  const devices::Touch* t = first_touch();
  // A lifted finger counts as up while its ended or cancelled touch is still listed.
  return (t && finished(t->phase)) || (input() && input()->mouse_went_up());
}

vec2 pointer_position() {
  const InputSystem* s = InputSystem::current();
  if (!s) return vec2(0);
  const devices::Touch* t = first_touch();
  return s->to_pixels(t ? t->position : s->state().pointer_position());
}

bool pointer_over_ui() {
  const InputSystem* s = InputSystem::current();
  return s && s->pointer_over_ui();
}

}  // namespace cy::rig
