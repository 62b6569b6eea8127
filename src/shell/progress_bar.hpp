#pragma once
// Counts a level's finished tasks, fills the bar, and completes the level 2 s after the last one
// (level 10: shows the closing credits instead). A level that a later stage completes (the well,
// a loader's arrival) fills the bar the rest of the way: a completed level reads 100 %. A task
// reported with what was done shows that under the bar for a few seconds, so the bar never
// rises without a cause the player can read.
#include <string>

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
  Ref<GameObject> doneNotice;  // optional: shown with what the last task was, in its first Label
  int totalObjects = 0;
  float percentage = 0;
  int currCount = 0;

  static constexpr float kDoneSeconds = 3.0f;

  void Progress(int completeValue);
  // `Progress(100)` for a task the player has just done, shown as `what` under the bar.
  void TaskDone(const std::string& what);
  void WaitInComplete();
  // The level is complete: the bar fills to its end, however many tasks were reported.
  void FillToEnd();
  void on_start() override;

 private:
  Routine hide_done_later(int shown);
  int dones_ = 0;
  std::string what_;  // the task being reported, for the trace
};

// The percentage as the bar's label first shows it: a plain decimal number.
std::string plain_decimal(float value);
// The label while the bar fills: the whole percent the fill has passed ("75%").
std::string fill_label(float fill);

}  // namespace cy
