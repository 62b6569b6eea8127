#include "shell/key_binding.hpp"

#include <stdexcept>

#include "platform/core/register.hpp"
#include "platform/devices/gamepads.hpp"
#include "platform/devices/key_names.hpp"
#include "platform/input/rig.hpp"

namespace cy {

namespace {

// "" when `lookup` knows the name, else the problem.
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
  return name_problem([](const std::string& n) { devices::gamepad_button_from_name(n); }, field, name, "gamepad button");
}

void KeyBinding::on_frame() {
  if (rig::key_went_down(key) || (!padButton.empty() && rig::pad_button_went_down(padButton))) button->click();
}

CY_COMPONENT(KeyBinding) {
  r.field("key", &KeyBinding::key);
  r.field("padButton", &KeyBinding::padButton);
  r.field("button", &KeyBinding::button);
  r.validate([](const KeyBinding& b) {
    if (std::string problem = key_name_problem("key", b.key); !problem.empty()) return problem;
    return b.padButton.empty() ? std::string() : pad_button_problem("padButton", b.padButton);
  });
}

}  // namespace cy
