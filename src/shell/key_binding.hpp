#pragma once
// Desktop keys and gamepad buttons for on-screen buttons: when `key` (or the first pad's
// `padButton`) goes down, `button` is clicked exactly as the pointer would click it (refused while
// the button is hidden, locked or behind a blocking group).
// Escape is the game-play pause button and the main menu's back and quit buttons.
#include <string>

#include "platform/core/component.hpp"
#include "platform/ui/widgets.hpp"

namespace cy {

class KeyBinding : public Component {
 public:
  std::string key = "Escape";
  std::string padButton;  // SDL's name ("a", "start"); empty: no pad button
  Ref<Button> button;

  void on_frame() override;
};

}  // namespace cy
