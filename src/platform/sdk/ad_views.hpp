#pragma once
// The ad objects of the local mobile ads plug-in. Each loads on the SDK clock (delay and fill from the
// configuration) and publishes the plug-in's events. "On screen" is state only: the overlay draws a
// placeholder for every ad that MobileAds::on_screen() lists and routes the player's taps back here.
#include "platform/sdk/ad_inventory.hpp"
#include "platform/sdk/ad_screen.hpp"
#include "platform/sdk/ad_types.hpp"
#include "platform/sdk/sdk_clock.hpp"
#include "platform/sdk/signal.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cy::sdk {

class AdView;

// What every ad object of one plug-in shares.
struct AdNetworkCore {
  AdNetworkCore(SdkClock& clock_, AdConfig config, std::shared_ptr<AdScreen> screen_)
      : clock(clock_), inventory(std::move(config)), screen(std::move(screen_)) {}

  SdkClock& clock;
  AdInventory inventory;
  std::shared_ptr<AdScreen> screen;
  std::vector<std::weak_ptr<AdView>> views;  // in creation order, for the overlay
};

// The message of "failed to load" when the network has no ad for the request.
inline constexpr const char* no_fill_message = "No fill";

class AdView : public std::enable_shared_from_this<AdView> {
 public:
  virtual ~AdView() = default;
  AdView(const AdView&) = delete;
  AdView& operator=(const AdView&) = delete;

  AdFormat format() const { return format_; }
  const std::string& unit() const { return unit_; }
  bool is_loaded() const { return loaded_; }
  bool is_loading() const { return loading_; }
  bool is_destroyed() const { return destroyed_; }
  // The request of the last load, if any (a placeholder marks test-device requests).
  const std::optional<AdRequest>& last_request() const { return last_request_; }

  virtual bool is_on_screen() const = 0;
  virtual AdSize size() const = 0;
  virtual AdPosition position() const = 0;
  // The player taps the ad on screen.
  virtual void click() = 0;
  // The close button of a full-screen ad; nothing for banners and native ads.
  virtual void close() {}
  // Gone for good: no more loads, no more events, off the screen.
  void destroy();

  Signal<> loaded;
  Signal<const std::string&> failed_to_load;  // with the network's message
  Signal<> opening;
  Signal<> closed;
  Signal<> leaving_application;

 protected:
  AdView(std::shared_ptr<AdNetworkCore> core, AdFormat format, std::string unit);
  // Starts loading; a new load supersedes one still running.
  void start_load(const AdRequest& request);
  void consume_loaded_ad() { loaded_ = false; }
  void set_unit(std::string unit) { unit_ = std::move(unit); }
  SdkClock& clock() const { return core_->clock; }
  const AdConfig& config() const { return core_->inventory.config(); }
  AdScreen& screen() const { return *core_->screen; }

 private:
  std::shared_ptr<AdNetworkCore> core_;
  AdFormat format_;
  std::string unit_;
  bool loaded_ = false;
  bool loading_ = false;
  bool destroyed_ = false;
  std::uint64_t load_generation_ = 0;
  std::optional<AdRequest> last_request_;
};

// A banner or native ad: placed at a position, visible once loaded unless hidden.
class PlacedAdView : public AdView {
 public:
  void load(const AdRequest& request) { start_load(request); }
  void show() { hidden_ = false; }
  void hide() { hidden_ = true; }
  bool is_hidden() const { return hidden_; }

  bool is_on_screen() const override { return is_loaded() && !hidden_ && !is_destroyed(); }
  AdSize size() const override { return size_; }
  AdPosition position() const override { return position_; }
  // Opens the advertiser's page: opening, leaving the application, and closed when the player is back.
  void click() override;

 protected:
  PlacedAdView(std::shared_ptr<AdNetworkCore> core, AdFormat format, std::string unit, AdSize size, AdPosition position)
      : AdView(std::move(core), format, std::move(unit)), size_(size), position_(position) {}

 private:
  AdSize size_;
  AdPosition position_;
  bool hidden_ = false;
};

class BannerView final : public PlacedAdView {
  friend class MobileAds;
  using PlacedAdView::PlacedAdView;
};

class NativeExpressView final : public PlacedAdView {
  friend class MobileAds;
  using PlacedAdView::PlacedAdView;
};

// An interstitial or a rewarded video: shown once per load, over everything, until closed.
class FullScreenAd : public AdView {
 public:
  // Shows the loaded ad (emits opening); nothing when no ad is loaded or another full-screen ad holds the
  // screen (the ad stays loaded then). The configured auto_close closes it.
  void show();
  void close() override;
  // Leaves the application for the advertiser; the ad stays up until closed.
  void click() override;

  bool is_on_screen() const override { return on_screen_ && !is_destroyed(); }
  AdSize size() const override { return AdSize::full_screen(); }
  AdPosition position() const override { return AdPosition::center; }

 protected:
  using AdView::AdView;
  // Called after opening; `showing` identifies this showing for actions scheduled on the clock.
  virtual void on_shown(std::uint64_t /*showing*/) {}
  bool still_showing(std::uint64_t showing) const { return on_screen_ && showing_ == showing; }

 private:
  bool on_screen_ = false;
  std::uint64_t showing_ = 0;
};

class Interstitial final : public FullScreenAd {
 public:
  void load(const AdRequest& request) { start_load(request); }

 private:
  friend class MobileAds;
  using FullScreenAd::FullScreenAd;
};

// The plug-in's one shared rewarded-video object. Shown, it starts playing; after video_length it rewards.
class RewardedVideo final : public FullScreenAd {
 public:
  void load(const AdRequest& request, std::string unit);

  Signal<> started;
  Signal<const Reward&> rewarded;

 private:
  friend class MobileAds;
  using FullScreenAd::FullScreenAd;
  void on_shown(std::uint64_t showing) override;
};

}  // namespace cy::sdk
