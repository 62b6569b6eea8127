/*
 * Keeps pending actions in an unsorted queue and, when time is advanced, takes out the earliest
 * due one again and again until none falls within the step.
 */
#include "platform/sdk/sdk_clock.hpp"

#include <algorithm>

namespace cy::sdk {

void SdkClock::after(double delay, std::function<void()> action) {
  queue_.push_back({now_ + std::max(delay, 0.0), next_order_++, std::move(action)});
}

void SdkClock::advance(double seconds) {
  const double target = now_ + std::max(seconds, 0.0);
  const auto earlier = [](const Scheduled& a, const Scheduled& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  };
  for (;;) {
    const auto next = std::min_element(queue_.begin(), queue_.end(), earlier);
    if (next == queue_.end() || next->due > target) break;
    // Taken out of the queue before it runs, because the action may call after() and so reallocate
    // the queue.
    Scheduled due = std::move(*next);
    queue_.erase(next);
    // An action due at 2 that calls after(1) gets 3, even within an advance to 10.
    now_ = due.due;
    due.action();
  }
  now_ = target;
}

}  // namespace cy::sdk
