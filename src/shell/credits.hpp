#pragma once
// The closing credits after level 10: a flash, the makers' names scrolling up, a second flash
// and the final screen, all timed from the moment the credits object becomes active.
// The object's children, by position: 0 the credits panel (its child 0 the scrolling text),
// 1 the fade image with its clip "FadInOutScreen", 2 the final screen.
#include <string>

#include "platform/core/component.hpp"
#include "platform/ui/widgets.hpp"

namespace cy {

class Credits : public Component {
 public:
  std::string developer;
  std::string graphicArtist;
  std::string QAEngineer;
  std::string CTO;
  Ref<Label> develperName;
  Ref<Label> CGArtistName;
  Ref<Label> QAEngineerName;
  Ref<Label> CTOName;
  // Found by child position on the first frame.
  Ref<GameObject> credits;
  Ref<GameObject> animateText;
  Ref<GameObject> fadInFadOutScreen;
  Ref<GameObject> finalScreen;

  void AnimateTextPart();
  void BlinkingScreen();
  void ShowFinalScreen();

  void on_start() override;
};

}  // namespace cy
