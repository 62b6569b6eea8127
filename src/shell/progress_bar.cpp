/*
 * Counts finished tasks and turns the count into a share of the bar. Progress raises the count,
 * traces it and starts a tween whose updates move the fill and label and, once the share is high
 * enough, show the credits or schedule WaitInComplete. TaskDone wraps Progress with a short
 * notice, and FillToEnd runs the same tween without the completion check. on_start must run first,
 * since it takes the number of tasks from MissionAI.
 */
#include "shell/progress_bar.hpp"

#include <charconv>
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>

#include "platform/core/register.hpp"
#include "platform/core/trace.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/widgets.hpp"
#include "shell/game_manager.hpp"
#include "shell/level_rules.hpp"
#include "shell/mission_ai.hpp"

namespace cy {

// Infinity and NaN are answered first, as to_chars would spell them its own way. For the rest it
// writes the shortest digits that read back as the same float: 25 gives "25", not "25.000000".
std::string plain_decimal(float value) {
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (std::isnan(value)) return "NaN";
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  return std::string(buf, end);
}

void ProgressBar::on_start() {
  progressBar->set_active(true);
  const MissionAI* mission = world().find_component<MissionAI>();
  totalObjects = mission ? mission->taskCounter : 0;
  if (auto* icons = progressBar->get_component_in_children<TaskIcons>(true)) icons->count = totalObjects;
  currCount = 0;
  percentage = 0;
  progressCount->text = "0%";
  fillImage->fillAmount = 0;
  if (doneNotice) doneNotice->set_active(false);
}

namespace {
constexpr float kFillSeconds = 2.0f;
constexpr float kFillToEndSeconds = 0.8f;

// Tweens the bar's fill to `share`, the label counting up with it; `then` runs after each update.
Tween& fill_to(Image& image, Label& count, float share, float seconds, std::function<void()> then = {}) {
  Ref<Image> fill = &image;
  Ref<Label> label = &count;
  return tween::value(
             image, [fill] { return fill->fillAmount; },
             [fill](float v) { fill->fillAmount = std::clamp(v, 0.0f, 1.0f); }, share, seconds)
      .on_update([fill, label, then] {
        if (!fill || !label) return;
        label->text = fill_label(fill->fillAmount);
        if (then) then();
      });
}
}  // namespace

std::string fill_label(float fill) { return std::to_string(static_cast<int>(fill * 100.0f)) + "%"; }

void ProgressBar::Progress(int completeValue) {
  ++currCount;
  // One task of 4 gives 25. Without a MissionAI totalObjects is 0 and the float division gives
  // infinity, which the label shows as "Infinity" and the trace stores as text, since JSON has no
  // such number.
  percentage = static_cast<float>(currCount) / static_cast<float>(totalObjects) * 100.0f;
  progressCount->text = plain_decimal(percentage);
  nlohmann::json fields{
      {"percentage", std::isfinite(percentage) ? nlohmann::json(percentage) : nlohmann::json("Infinity")},
      {"count", currCount}};
  if (!what_.empty()) fields["what"] = what_;
  trace::event("progress", fields);
  Ref<ProgressBar> self = this;
  // Fixed for this call's tween: an earlier task's tween still running keeps its own lower share
  // and cannot complete the level when a later task raises percentage.
  const float reached = percentage;
  fill_to(*fillImage, *progressCount, reached / 100.0f, kFillSeconds, [self, reached, completeValue] {
    if (!self || reached < static_cast<float>(completeValue)) return;
    if (rules::credits_instead_of_completion(current_level())) {
      // The callback runs on each update, so the event is traced only while the credits are still
      // hidden.
      if (!self->tovikCredits->active_self()) trace::event("credits", nullptr);
      self->tovikCredits->set_active(true);
      self->allControls->set_active(false);
    } else {
      self->invoke_later("WaitInComplete", 2.0f);
    }
  });
}

void ProgressBar::TaskDone(const std::string& what) {
  if (doneNotice) {
    if (auto* label = doneNotice->get_component_in_children<Label>(true)) label->text = what;
    doneNotice->set_active(true);
    start_routine(hide_done_later(++dones_));
  }
  // Set only while Progress runs, so a direct call to Progress traces no "what".
  what_ = what;
  Progress(100);
  what_.clear();
}

Routine ProgressBar::hide_done_later(int shown) {
  co_await wait_seconds(kDoneSeconds);
  // A second task within 3 s raises dones_ to 2; the first wait then still holds 1 and leaves the
  // newer notice up.
  if (shown == dones_ && doneNotice) doneNotice->set_active(false);
}

void ProgressBar::FillToEnd() {
  if (fillImage && progressCount) fill_to(*fillImage, *progressCount, 1.0f, kFillToEndSeconds);
}

void ProgressBar::WaitInComplete() {
  if (GameManager* gm = world().find_component<GameManager>()) gm->LevelComplete();
}

CY_COMPONENT(ProgressBar,
             "Fills with each finished task and completes the level when the tasks reach the level's count.") {
  r.field("progressBar", &ProgressBar::progressBar);
  r.field("tovikCredits", &ProgressBar::tovikCredits);
  r.field("allControls", &ProgressBar::allControls);
  r.field("progressCount", &ProgressBar::progressCount);
  r.field("fillImage", &ProgressBar::fillImage);
  r.field("doneNotice", &ProgressBar::doneNotice).optional();
  r.op("Progress", &ProgressBar::Progress);
  r.op("TaskDone", &ProgressBar::TaskDone);
  r.op("WaitInComplete", &ProgressBar::WaitInComplete);
  r.op("FillToEnd", &ProgressBar::FillToEnd);
}

}  // namespace cy
