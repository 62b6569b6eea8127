/*
 * Creates ad objects that share one AdNetworkCore and lists them there through weak pointers, so
 * callers own their banners, native ads and interstitials while the plug-in itself holds on to the
 * rewarded video alone. Creation goes through track(), which adds to the list; views() and
 * on_screen() read it back and skip objects that have since died.
 */
#include "platform/sdk/mobile_ads.hpp"

#include <algorithm>

namespace cy::sdk {

// core_ is declared before rewarded_video_, so it already exists when the rewarded video and
// track() use it.
MobileAds::MobileAds(SdkClock& clock, AdConfig config, std::shared_ptr<AdScreen> screen)
    : core_(std::make_shared<AdNetworkCore>(clock, std::move(config), std::move(screen))),
      rewarded_video_(track(std::shared_ptr<RewardedVideo>(new RewardedVideo(core_, AdFormat::rewarded_video, {})))) {}

template <class View>
std::shared_ptr<View> MobileAds::track(std::shared_ptr<View> view) {
  // Dead entries go at each creation, which keeps the list from growing with every ad ever made.
  // The others keep their order, on which views() relies.
  std::erase_if(core_->views, [](const std::weak_ptr<AdView>& old) { return old.expired(); });
  core_->views.push_back(view);
  return view;
}

std::shared_ptr<BannerView> MobileAds::create_banner_view(std::string unit, AdSize size, AdPosition position) {
  return track(std::shared_ptr<BannerView>(new BannerView(core_, AdFormat::banner, std::move(unit), size, position)));
}

std::shared_ptr<NativeExpressView> MobileAds::create_native_express_view(std::string unit, AdSize size,
                                                                         AdPosition position) {
  return track(std::shared_ptr<NativeExpressView>(
      new NativeExpressView(core_, AdFormat::native_express, std::move(unit), size, position)));
}

std::shared_ptr<Interstitial> MobileAds::create_interstitial(std::string unit) {
  return track(std::shared_ptr<Interstitial>(new Interstitial(core_, AdFormat::interstitial, std::move(unit))));
}

std::vector<std::shared_ptr<AdView>> MobileAds::views() const {
  std::vector<std::shared_ptr<AdView>> alive;
  for (const std::weak_ptr<AdView>& weak : core_->views)
    if (std::shared_ptr<AdView> view = weak.lock()) alive.push_back(std::move(view));
  return alive;
}

std::vector<ShownAd> MobileAds::on_screen() const {
  std::vector<ShownAd> shown;
  for (const std::weak_ptr<AdView>& weak : core_->views) {
    const std::shared_ptr<AdView> view = weak.lock();
    if (!view || !view->is_on_screen()) continue;
    const bool full_screen = view->format() == AdFormat::interstitial || view->format() == AdFormat::rewarded_video;
    const bool test_ad = view->last_request() && view->last_request()->test_device;
    shown.push_back({view, view->format(), view->size(), view->position(), test_ad, full_screen});
  }
  // Stable, so both groups keep their creation order: banner A, interstitial B, banner C comes out
  // as A, C, B.
  std::stable_partition(shown.begin(), shown.end(), [](const ShownAd& ad) { return !ad.has_close_button; });
  return shown;
}

}  // namespace cy::sdk
