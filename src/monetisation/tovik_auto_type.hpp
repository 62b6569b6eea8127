#pragma once
// Types a message into a text widget letter by letter: one letter, then a frame, then letterPause
// seconds of game time (so typing halts while the game is paused).
#include <string>

#include "platform/core/component.hpp"
#include "platform/ui/widgets.hpp"

namespace cy {

class TovikAutoType : public Component {
 public:
  float letterPause = 0.2f;
  Ref<Label> txt;  // the label the operations type into; when empty, the Label of this object
  std::string message;

  // Empties `txt` and types `messg` into it. A call while an earlier message is still being typed
  // starts a second typist; both append to the same widget.
  void typeText(Label& txt, std::string messg);

  // The operations that scene events, buttons and input scripts bind: the label types the text it
  // holds now, or the given message.
  void typeLabelText();
  void typeMessage(const std::string& messg);

 private:
  Label* label();
  Routine TypeText(Ref<Label> target);
};

}  // namespace cy
