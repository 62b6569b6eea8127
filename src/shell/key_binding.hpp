#pragma once
// Desktop keys and gamepad buttons for on-screen buttons: when `key` (or the first pad's
// `padButton`) goes down, `button` is clicked exactly as the pointer would click it (refused while
// the button is hidden, locked or behind a blocking group).
// When `button` refuses, `otherwise` (if set) is clicked instead: Escape pauses the game and, with
// the pause button hidden, resumes it. Escape is also the main menu's back and quit buttons.
// While a full-screen ad is up the keys are the ad's: nothing is clicked under it.
#include <string>

#include "platform/core/component.hpp"
#include "platform/ui/widgets.hpp"

namespace cy {

class KeyBinding : public Component {
 public:
  std::string key = "Escape";
  std::string padButton;  // SDL's name ("a", "start"); empty: no pad button
  Ref<Button> button;
  Ref<Button> otherwise;

  void on_frame() override;
};

}  // namespace cy
