#include "platform/render/dynamic_resolution.hpp"

#include "platform/render/render_error.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace cy::render {
namespace {

constexpr float smoothing = 0.2f;          // share of each new frame in the running time
constexpr int settle_frames = 8;           // frames after a change before the next one is judged
constexpr int frames_before_growing = 60;  // about a second within the budget
constexpr float grow_step = 1.06f;

}  // namespace

DynamicResolution::DynamicResolution(float budget_ms, float lowest_scale)
    : budget_ms_(budget_ms), lowest_scale_(lowest_scale) {
  if (!(budget_ms > 0.0f)) throw RenderError("dynamic resolution: budget " + std::to_string(budget_ms) + " ms");
  if (!(lowest_scale > 0.0f && lowest_scale <= 1.0f))
    throw RenderError("dynamic resolution: lowest scale " + std::to_string(lowest_scale) + " must lie in (0, 1]");
}

float DynamicResolution::update(float frame_ms) {
  if (!(frame_ms >= 0.0f) || !std::isfinite(frame_ms)) return scale_;  // a clock glitch says nothing
  smoothed_ms_ = smoothed_ms_ == 0.0f ? frame_ms : smoothed_ms_ + (frame_ms - smoothed_ms_) * smoothing;
  if (++frames_since_change_ < settle_frames) return scale_;
  if (smoothed_ms_ > budget_ms_ * 1.05f && scale_ > lowest_scale_) {
    scale_ = std::max(lowest_scale_, scale_ * std::max(0.7f, std::sqrt(budget_ms_ / smoothed_ms_)));
    frames_since_change_ = 0;
    frames_within_ = 0;
    smoothed_ms_ = 0.0f;  // judged afresh at the new scale
    return scale_;
  }
  // Growing a step costs about 12 % more per frame: only when that still fits.
  frames_within_ = smoothed_ms_ * grow_step * grow_step < budget_ms_ ? frames_within_ + 1 : 0;
  if (frames_within_ >= frames_before_growing && scale_ < 1.0f) {
    scale_ = std::min(1.0f, scale_ * grow_step);
    frames_since_change_ = 0;
    frames_within_ = 0;
  }
  return scale_;
}

}  // namespace cy::render
