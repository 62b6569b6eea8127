#pragma once
// The clock that drives the local SDK services: time moves only when the caller advances it, so a headless
// run sees every ad load, close and reward at the same moment each time.
#include <cstdint>
#include <functional>
#include <vector>

namespace cy::sdk {

class SdkClock {
 public:
  double now() const { return now_; }

  // Runs `action` once the clock has reached now() + `delay` seconds (at once on the next advance when the
  // delay is not positive).
  void after(double delay, std::function<void()> action);

  // Moves time forward and runs every action that falls due, in time order, ties in the order they were
  // scheduled. Actions scheduled by these actions run in the same call when they fall due within it.
  void advance(double seconds);

  std::size_t pending() const { return queue_.size(); }

 private:
  struct Scheduled {
    double due;
    std::uint64_t order;
    std::function<void()> action;
  };

  double now_ = 0.0;
  std::uint64_t next_order_ = 0;
  std::vector<Scheduled> queue_;
};

}  // namespace cy::sdk
