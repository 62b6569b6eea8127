#pragma once
// Counts a level's finished tasks, fills the bar, and completes the level 2 s after the last one
// (level 10: shows the closing credits instead). A level that a later stage completes (the well,
// a loader's arrival) fills the bar the rest of the way: a completed level reads 100 %.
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
  // The level is complete: the bar fills to its end, however many tasks were reported.
  void FillToEnd();
  void on_start() override;
};

// The percentage as the bar's label first shows it: a plain decimal number.
std::string plain_decimal(float value);
// The label while the bar fills: the whole percent the fill has passed ("75%").
std::string fill_label(float fill);

}  // namespace cy
