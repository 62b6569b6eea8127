#include "app/screenshots.hpp"

#include <algorithm>

#include "platform/core/log.hpp"
#include "platform/image/image_codec.hpp"

namespace cy {
namespace {
// The clock adds up 1/60 at a time; a request for 2.0 s must not miss the frame that ends at 1.99999.
constexpr double kTimeSlack = 1e-6;
}  // namespace

ScreenshotSchedule::ScreenshotSchedule(std::vector<ScreenshotRequest> requests) : pending_(std::move(requests)) {
  std::stable_sort(pending_.begin(), pending_.end(), [](auto& a, auto& b) { return a.time > b.time; });
}

bool ScreenshotSchedule::due(double run_time) const {
  return !pending_.empty() && pending_.back().time <= run_time + kTimeSlack;
}

bool ScreenshotSchedule::write_due(double run_time, const image::Image& frame) {
  bool written = true;
  while (due(run_time)) {
    const ScreenshotRequest r = pending_.back();
    pending_.pop_back();
    try {
      image::write_picture(r.file, frame);
      log::info("screenshot " + r.file);
    } catch (const image::ImageError& e) {
      log::error(std::string("screenshot not written: ") + e.what());
      written = false;
    }
  }
  return written;
}

}  // namespace cy
