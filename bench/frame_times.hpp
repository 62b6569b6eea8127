#pragma once
// Counters for a run of frame times: median, 95th percentile, the slowest and how far it is from
// the median (a hitch in a scene that stands still), and the machine's core count.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <thread>
#include <vector>

inline void report_frame_times(benchmark::State& state, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  if (ms.empty()) return;
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
  state.counters["max_ms"] = ms.back();
  state.counters["max_over_median"] = ms.back() / ms[ms.size() / 2];
  state.counters["cores"] = static_cast<double>(std::thread::hardware_concurrency());
}
