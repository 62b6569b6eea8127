#pragma once
// The --screenshot requests of a run: each frame at or after its time is written once as PNG. The
// times are the run's real time, as for --until and input scripts, so a paused game (game time
// standing still) is shot too.
#include <vector>

#include "app/options.hpp"
#include "platform/image/image.hpp"

namespace cy {

class ScreenshotSchedule {
 public:
  explicit ScreenshotSchedule(std::vector<ScreenshotRequest> requests);

  bool empty() const { return pending_.empty(); }
  // Whether a picture is wanted of the frame that ends at `run_time` (real seconds since the start).
  bool due(double run_time) const;
  // Writes `frame` for every request that is due; false (with an error logged) when a file could
  // not be written.
  bool write_due(double run_time, const image::Image& frame);

 private:
  std::vector<ScreenshotRequest> pending_;  // latest first, so the next due is at the back
};

}  // namespace cy
