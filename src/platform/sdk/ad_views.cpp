/*
 * Runs the life of an ad from load through showing to close, using timers on the SDK clock. Timer
 * callbacks hold weak pointers and a number taken when they were scheduled, so they do nothing
 * once the ad is gone or has moved on. Views must therefore be owned by a shared_ptr.
 */
#include "platform/sdk/ad_views.hpp"

namespace cy::sdk {

AdView::AdView(std::shared_ptr<AdNetworkCore> core, AdFormat format, std::string unit)
    : core_(std::move(core)), format_(format), unit_(std::move(unit)) {}

void AdView::destroy() {
  destroyed_ = true;
  loaded_ = false;
  loading_ = false;
}

void AdView::start_load(const AdRequest& request) {
  if (destroyed_) return;
  last_request_ = request;
  loaded_ = false;
  loading_ = true;
  const AdInventory::Decision decision = core_->inventory.next_request(unit_);
  // With two loads in a row, the callback of the first finds generation 2 instead of its own 1 and
  // stops, so one outcome is reported.
  const std::uint64_t generation = ++load_generation_;
  clock().after(decision.delay, [weak = weak_from_this(), generation, fills = decision.fills] {
    const std::shared_ptr<AdView> self = weak.lock();
    if (!self || self->destroyed_ || self->load_generation_ != generation) return;
    self->loading_ = false;
    self->loaded_ = fills;
    if (fills) self->loaded.emit();
    else self->failed_to_load.emit(no_fill_message);
  });
}

void PlacedAdView::click() {
  if (!is_on_screen()) return;
  opening.emit();
  leaving_application.emit();
  closed.emit();
}

void FullScreenAd::show() {
  if (!is_loaded() || on_screen_ || is_destroyed()) return;
  const auto up = [weak = weak_from_this()] {
    const std::shared_ptr<AdView> self = weak.lock();
    return self && self->is_on_screen();
  };
  if (!screen().open(up)) return;
  // State changes before opening is emitted, so a handler that calls show() again returns early
  // and one that starts a new load does not have it wiped.
  consume_loaded_ad();
  on_screen_ = true;
  const std::uint64_t showing = ++showing_;
  opening.emit();
  on_shown(showing);
  if (const auto auto_close = config().auto_close) {
    clock().after(*auto_close, [weak = weak_from_this(), showing] {
      const auto self = std::static_pointer_cast<FullScreenAd>(weak.lock());
      if (self && self->still_showing(showing)) self->close();
    });
  }
}

void FullScreenAd::close() {
  if (!on_screen_) return;
  on_screen_ = false;
  if (!is_destroyed()) closed.emit();
}

void FullScreenAd::click() {
  if (on_screen_) leaving_application.emit();
}

void RewardedVideo::load(const AdRequest& request, std::string unit) {
  set_unit(std::move(unit));
  start_load(request);
}

void RewardedVideo::on_shown(std::uint64_t showing) {
  started.emit();
  // With the defaults the reward comes at 3 seconds, before auto_close at 5; closing earlier
  // forfeits it.
  clock().after(config().video_length, [weak = weak_from_this(), showing] {
    const auto self = std::static_pointer_cast<RewardedVideo>(weak.lock());
    if (self && self->still_showing(showing)) self->rewarded.emit(self->config().reward);
  });
}

}  // namespace cy::sdk
