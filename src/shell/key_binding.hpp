#pragma once
// Desktop keys for on-screen buttons: when `key` goes down, `button` is clicked exactly as the
// pointer would click it (refused while the button is hidden, locked or behind a blocking group).
// Escape is the game-play pause button and the main menu's back and quit buttons.
#include <string>

#include "platform/core/component.hpp"
#include "platform/ui/widgets.hpp"

namespace cy {

class KeyBinding : public Component {
 public:
  std::string key = "Escape";
  Ref<Button> button;

  void on_frame() override;
};

// "" when `name` is a key the input devices know, else the problem, for scene checks.
std::string key_name_problem(const std::string& field, const std::string& name);

}  // namespace cy
