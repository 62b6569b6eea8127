#include "shell/key_binding.hpp"

#include <stdexcept>

#include "platform/core/register.hpp"
#include "platform/devices/key_names.hpp"
#include "platform/input/rig.hpp"

namespace cy {

std::string key_name_problem(const std::string& field, const std::string& name) {
  try {
    devices::key_from_name(name);
    return {};
  } catch (const std::invalid_argument&) {
    return field + ": no key is named \"" + name + "\"";
  }
}

void KeyBinding::on_frame() {
  if (rig::key_went_down(key)) button->click();
}

CY_COMPONENT(KeyBinding) {
  r.field("key", &KeyBinding::key);
  r.field("button", &KeyBinding::button);
  r.validate([](const KeyBinding& b) { return key_name_problem("key", b.key); });
}

}  // namespace cy
