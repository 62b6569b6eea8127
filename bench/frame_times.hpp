#pragma once
// Counters for a run of frames: the median, 95th percentile and slowest frame, how far the slowest
// is from the median (a hitch in a scene that stands still), the machine's core count, and the
// median CPU time of the whole process a frame. A software rasteriser draws on every core, so on a
// machine shared with other work the CPU time moves far less than the frame's wall time and shows
// what a change costs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <thread>
#include <vector>

class FrameClock {
 public:
  void start() {
    wall_start_ = std::chrono::steady_clock::now();
    cpu_start_ = cpu_ms();
  }
  void stop() {
    wall_.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall_start_).count());
    cpu_.push_back(cpu_ms() - cpu_start_);
  }

  void report(benchmark::State& state) {
    if (wall_.empty()) return;
    std::sort(wall_.begin(), wall_.end());
    std::sort(cpu_.begin(), cpu_.end());
    const double median = wall_[wall_.size() / 2];
    state.counters["median_ms"] = median;
    state.counters["p95_ms"] = wall_[std::min(wall_.size() - 1, wall_.size() * 95 / 100)];
    state.counters["max_ms"] = wall_.back();
    state.counters["max_over_median"] = wall_.back() / median;
    state.counters["cpu_ms"] = cpu_[cpu_.size() / 2];
    state.counters["cores"] = static_cast<double>(std::thread::hardware_concurrency());
  }

 private:
  static double cpu_ms() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
  }

  std::chrono::steady_clock::time_point wall_start_;
  double cpu_start_ = 0.0;
  std::vector<double> wall_, cpu_;
};
