#pragma once
// Counts a level's finished tasks, fills the bar, and completes the level 2 s after the last one
// (level 10: shows the closing credits instead).
#include "platform/core/component.hpp"
#include "platform/ui/widgets.hpp"

namespace cy {

class ProgressBar : public Component {
 public:
  Ref<GameObject> progressBar;
  Ref<GameObject> tovikCredits;
  Ref<GameObject> allControls;
  Ref<Label> progressCount;
  Ref<Image> fillImage;
  int totalObjects = 0;
  float percentage = 0;
  int currCount = 0;

  void Progress(int completeValue);
  void WaitInComplete();
  void on_start() override;
};

// The percentage as the bar's label first shows it: a plain decimal number.
std::string plain_decimal(float value);

}  // namespace cy
