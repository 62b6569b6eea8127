/*
 * Each frame, turns a press of the bound key or pad button into a click, trying the second button
 * only when the first reports a refusal.
 */
#include "shell/key_binding.hpp"

#include "platform/core/register.hpp"
#include "platform/input/rig.hpp"
#include "shell/facade_calls.hpp"

namespace cy {

void KeyBinding::on_frame() {
  if (!rig::key_went_down(key) && (padButton.empty() || !rig::pad_button_went_down(padButton))) return;
  if (ad_card_showing()) return;  // the card has the keys; Escape closes it
  if (!button->click() && otherwise) otherwise->click();
}

CY_COMPONENT(KeyBinding, "Clicks an on-screen button from a key or a gamepad button.") {
  r.field("key", &KeyBinding::key);
  r.field("padButton", &KeyBinding::padButton);
  r.field("button", &KeyBinding::button);
  r.field("otherwise", &KeyBinding::otherwise).optional();
  // An empty pad button is valid and skips the name check, just as on_frame skips its query; the
  // key's name is checked in either case.
  r.validate([](const KeyBinding& b) {
    if (std::string problem = rig::key_name_problem("key", b.key); !problem.empty()) return problem;
    return b.padButton.empty() ? std::string() : rig::pad_button_problem("padButton", b.padButton);
  });
}

}  // namespace cy
