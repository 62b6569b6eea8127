#pragma once
// The local mobile ads plug-in: creates banner views, native express views, interstitials and hands out
// the one shared rewarded-video object, all loading on the caller's SDK clock with the configured fill.
//
//   cy::sdk::SdkClock clock;                       // advanced by the game every frame
//   cy::sdk::MobileAds ads(clock, config);
//   auto banner = ads.create_banner_view(unit, AdSize::smart_banner(), AdPosition::bottom);
//   banner->loaded.connect([] { ... });
//   banner->load({});
#include "platform/sdk/ad_views.hpp"

#include <memory>
#include <string>
#include <vector>

namespace cy::sdk {

// One ad on screen, as the overlay draws it: a banner strip, a native box, or a full-screen ad with a
// close button. The overlay calls view->click() or view->close() when the player taps it.
struct ShownAd {
  std::shared_ptr<AdView> view;
  AdFormat format;
  AdSize size;
  AdPosition position;
  bool test_ad;           // requested from a test device
  bool has_close_button;  // full-screen ads
};

class MobileAds {
 public:
  // `clock` must outlive the plug-in and its ad objects; `screen` is shared with the other ad services of
  // the device (one full-screen ad at a time).
  MobileAds(SdkClock& clock, AdConfig config, std::shared_ptr<AdScreen> screen = std::make_shared<AdScreen>());

  std::shared_ptr<BannerView> create_banner_view(std::string unit, AdSize size, AdPosition position);
  std::shared_ptr<NativeExpressView> create_native_express_view(std::string unit, AdSize size, AdPosition position);
  std::shared_ptr<Interstitial> create_interstitial(std::string unit);
  // Always the same object.
  const std::shared_ptr<RewardedVideo>& rewarded_video() const { return rewarded_video_; }

  // Banners and native ads first, then full-screen ads, each group in creation order (drawing order).
  std::vector<ShownAd> on_screen() const;
  // Every ad object still alive, in creation order.
  std::vector<std::shared_ptr<AdView>> views() const;

  const AdConfig& config() const { return core_->inventory.config(); }

 private:
  template <class View>
  std::shared_ptr<View> track(std::shared_ptr<View> view);

  std::shared_ptr<AdNetworkCore> core_;
  std::shared_ptr<RewardedVideo> rewarded_video_;
};

}  // namespace cy::sdk
