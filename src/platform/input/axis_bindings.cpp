/*
 * Turns key and pad names into axis values and tracks which binding components are enabled.
 * binding_value() gets its codes from codes_of(), which caches them inside the binding, while
 * check_binding() does the same look-ups only to report bad names, so that component validation
 * can show them as text.
 */
#include "platform/input/axis_bindings.hpp"

#include <algorithm>
#include <stdexcept>

#include "platform/core/register.hpp"

namespace cy {

// The cached codes are not described as a field, since they are derived from the names.
template <>
struct RecordFields<AxisBinding> {
  static void describe(RecordBuilder<AxisBinding>& r) {
    r.field("axis", &AxisBinding::axis);
    r.field("negativeKeys", &AxisBinding::negativeKeys);
    r.field("positiveKeys", &AxisBinding::positiveKeys);
    r.field("padAxis", &AxisBinding::padAxis);
    r.field("invertPad", &AxisBinding::invertPad);
  }
};

namespace {
std::vector<AxisBindings*>& live_list() {
  static std::vector<AxisBindings*> list;
  return list;
}
}  // namespace

const std::vector<AxisBindings*>& AxisBindings::live() { return live_list(); }
void AxisBindings::on_enable() { live_list().push_back(this); }
void AxisBindings::on_disable() { std::erase(live_list(), this); }
// Covers a component destroyed while still listed, which would leave a dangling pointer; erasing
// an absent one does nothing.
AxisBindings::~AxisBindings() { std::erase(live_list(), this); }

const std::vector<AxisBinding>& default_axis_bindings() {
  static const std::vector<AxisBinding> defaults{
      {"Horizontal", {"A", "Left"}, {"D", "Right"}, "leftx", false},
      {"Vertical", {"S", "Down"}, {"W", "Up"}, "lefty", true},
  };
  return defaults;
}

namespace {

// Compares the names the codes were made from with the present ones, so editing a binding needs no
// explicit reset.
const AxisBinding::Codes& codes_of(const AxisBinding& b) {
  AxisBinding::Codes& codes = b.codes;
  if (codes.known && codes.negative_names == b.negativeKeys && codes.positive_names == b.positiveKeys &&
      codes.pad_name == b.padAxis)
    return codes;
  // Built aside and moved in only when complete: if a look-up throws, the old cache stays, and the
  // next call tries again.
  AxisBinding::Codes fresh{b.negativeKeys, b.positiveKeys, b.padAxis, {}, {}, SDL_CONTROLLER_AXIS_INVALID, true};
  for (const auto& k : b.negativeKeys) fresh.negative.push_back(devices::key_from_name(k));
  for (const auto& k : b.positiveKeys) fresh.positive.push_back(devices::key_from_name(k));
  if (!b.padAxis.empty()) fresh.pad = devices::gamepad_axis_from_name(b.padAxis);
  codes = std::move(fresh);
  return codes;
}

}  // namespace

float binding_value(const AxisBinding& b, const devices::InputState& input, bool keys) {
  const AxisBinding::Codes& codes = codes_of(b);
  auto any_held = [&](const std::vector<SDL_Keycode>& codes_held) {
    return keys && std::any_of(codes_held.begin(), codes_held.end(), [&](SDL_Keycode k) { return input.key_held(k); });
  };
  // A positive key alone gives 1 - 0 = 1, a negative one alone 0 - 1 = -1; either outranks the
  // stick.
  const float by_keys = (any_held(codes.positive) ? 1.0f : 0.0f) - (any_held(codes.negative) ? 1.0f : 0.0f);
  if (by_keys != 0 || codes.pad == SDL_CONTROLLER_AXIS_INVALID) return by_keys;
  const float stick = input.gamepads().axis(0, codes.pad);
  // With invertPad, a stick pushed up to -0.8 reads as +0.8.
  return b.invertPad ? -stick : stick;
}

// The look-ups are made for their exceptions; the codes they return are dropped.
std::string check_binding(const AxisBinding& b) {
  if (b.axis.empty()) return "a binding needs an axis name";
  try {
    for (const auto* keys : {&b.negativeKeys, &b.positiveKeys})
      for (const auto& k : *keys) devices::key_from_name(k);
    if (!b.padAxis.empty()) devices::gamepad_axis_from_name(b.padAxis);
  } catch (const std::invalid_argument& e) {
    return "axis \"" + b.axis + "\": " + e.what();
  }
  return {};
}

CY_COMPONENT(AxisBindings, "Declares rig axes and binds them to keys and a gamepad stick.") {
  r.field("bindings", &AxisBindings::bindings);
  r.validate([](const AxisBindings& c) -> std::string {
    // Stops at the first bad binding and gives its index, so a second entry without an axis name
    // yields "bindings[1]: a binding needs an axis name".
    for (size_t i = 0; i < c.bindings.size(); ++i)
      if (auto e = check_binding(c.bindings[i]); !e.empty()) return "bindings[" + std::to_string(i) + "]: " + e;
    return {};
  });
}

}  // namespace cy
