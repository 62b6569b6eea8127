/*
 * Takes each placement through a cycle of loading, ready, shown and closed, with the load delay
 * and the automatic close scheduled on the shared clock. initialize() starts the first loads,
 * show() takes the screen and keeps the result handler, and close() starts the next load and
 * reports. Counters let a late scheduled action notice that its load or showing has been
 * superseded.
 */
#include "platform/sdk/video_ads.hpp"

#include <utility>

namespace cy::sdk {

VideoAdService::VideoAdService(SdkClock& clock, AdConfig config, std::shared_ptr<AdScreen> screen)
    : clock_(clock), inventory_(std::move(config)), screen_(std::move(screen)) {}

void VideoAdService::initialize(std::string game_id, bool test_mode) {
  if (!is_supported() || initialized_) return;
  initialized_ = true;
  game_id_ = std::move(game_id);
  test_mode_ = test_mode;
  for (const std::string& placement : inventory_.config().video_placements) load(placement);
}

void VideoAdService::load(const std::string& placement) {
  Placement& state = placements_[placement];
  state.ready = false;
  // A newer load of the placement raises this number, so the callback of an older one still
  // waiting on the clock changes nothing.
  const std::uint64_t generation = ++state.load_generation;
  const AdInventory::Decision decision = inventory_.next_request(placement);
  std::weak_ptr<bool> alive = alive_;
  clock_.after(decision.delay, [this, alive, placement, generation, fills = decision.fills] {
    if (alive.expired()) return;
    Placement& loaded = placements_[placement];
    if (loaded.load_generation == generation) loaded.ready = fills;
  });
}

bool VideoAdService::is_ready(std::string_view placement) const {
  const auto found = placements_.find(placement);
  return initialized_ && found != placements_.end() && found->second.ready;
}

void VideoAdService::show(std::string_view placement, ResultHandler on_result) {
  std::weak_ptr<bool> alive = alive_;
  // The weak pointer is tested first, so on_screen_ is not read once the service is gone.
  const auto up = [this, alive] { return !alive.expired() && on_screen_.has_value(); };
  if (!is_ready(placement) || screen_->busy()) {
    if (on_result) on_result(VideoResult::failed);
    return;
  }
  if (inventory_.config().video_result == VideoResult::failed) {
    load(std::string(placement));  // the failed showing used up the loaded video
    if (on_result) on_result(VideoResult::failed);
    return;
  }
  placements_.find(placement)->second.ready = false;
  screen_->open(up);
  on_screen_ = std::string(placement);
  shown_at_ = clock_.now();
  on_result_ = std::move(on_result);
  const std::uint64_t showing = ++showing_;
  // If showing 1 is closed early and showing 2 opens, the timer of 1 finds the number 2 and leaves
  // the new video up.
  if (const auto auto_close = inventory_.config().auto_close) {
    clock_.after(*auto_close, [this, alive, showing] {
      if (!alive.expired() && on_screen_ && showing_ == showing) close();
    });
  }
}

void VideoAdService::close() {
  if (!on_screen_) return;
  const std::string placement = *std::exchange(on_screen_, std::nullopt);
  const bool watched = clock_.now() - shown_at_ >= inventory_.config().video_length;
  const VideoResult result =
      inventory_.config().video_result.value_or(watched ? VideoResult::finished : VideoResult::skipped);
  load(placement);
  // Runs last and is taken out of on_result_ first, so the handler may show another placement and
  // store a new handler there.
  if (const ResultHandler handler = std::exchange(on_result_, {})) handler(result);
}

}  // namespace cy::sdk
