#pragma once
// The AdMob adapter: requests and shows the five AdMob formats through the mobile ads plug-in and
// listens to the plug-in's events, which it only logs (one hides the native ad). It decides nothing
// about when ads appear; the monetisation facade owns it and does.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "monetisation/ad_codes.hpp"
#include "platform/sdk/mobile_ads.hpp"

namespace cy {

class AdMob {
 public:
  // The units every request uses in a debug build, whatever it is given: AdMob's published sample
  // units (the two interstitial slots share one) and a rewarded unit of our own account.
  static constexpr const char* bannerTestUnit = "ca-app-pub-3940256099942544/6300978111";
  static constexpr const char* nativeTestUnit = "ca-app-pub-3940256099942544/2793859312";
  static constexpr const char* interstitialTestUnit = "ca-app-pub-3940256099942544/1033173712";
  static constexpr const char* rewardedTestUnit = "ca-app-pub-7306815924316590/9120443768";
  static constexpr int nativeWidth = 280;
  static constexpr int nativeHeight = 250;

  // `plugin` must outlive the adapter.
  AdMob(sdk::MobileAds& plugin, bool debugBuild);
  ~AdMob();
  AdMob(const AdMob&) = delete;
  AdMob& operator=(const AdMob&) = delete;

  std::shared_ptr<sdk::BannerView> bannerView;
  std::shared_ptr<sdk::RewardedVideo> rewardBasedVideo;
  bool hideNative = false;

  void RequestBanner(std::string adID, sdk::AdSize adSize, AdPosition adPosition);
  void ShowAdmobBanner();
  void HideAdmobBanner();
  void RequestNativeExpressAdView(std::string adID, AdPosition adPosition);
  void ShowAdmobNative();
  void HideAdmobNative();
  void RequestInterstitial(std::string adUnitId);
  bool ShowInterstitial();
  void RequestHouseInterstitial(std::string adUnitId);
  bool ShowHouseInterstitial();
  void RequestRewardBasedVideo(std::string adUnitId);

  // The plug-in's events: the sender and the event's data.
  void HandleOnAdLoadedNative(const sdk::AdView& sender);
  void HandleOnAdLoaded(const sdk::AdView& sender);
  void HandleOnAdFailedToLoad(const sdk::AdView& sender, const std::string& message);
  void HandleOnAdOpened(const sdk::AdView& sender);
  void HandleOnAdClosed(const sdk::AdView& sender);
  void HandleOnAdLeavingApplication(const sdk::AdView& sender);
  void HandleRewardBasedVideoLoaded(const sdk::AdView& sender);
  void HandleRewardBasedVideoFailedToLoad(const sdk::AdView& sender, const std::string& message);
  void HandleRewardBasedVideoOpened(const sdk::AdView& sender);
  void HandleRewardBasedVideoStarted(const sdk::AdView& sender);
  void HandleRewardBasedVideoClosed(const sdk::AdView& sender);
  void HandleRewardBasedVideoRewarded(const sdk::AdView& sender, const sdk::Reward& reward);
  void HandleRewardBasedVideoLeftApplication(const sdk::AdView& sender);

  // Tests: the interstitial objects in the two slots (null before their first request).
  const sdk::Interstitial* interstitial_slot() const { return interstitial.get(); }
  const sdk::Interstitial* house_slot() const { return houseInterstitial.get(); }
  const sdk::NativeExpressView* native_view() const { return nativeExpressAdView.get(); }

 private:
  void attach_placed_handlers(sdk::PlacedAdView& view, bool native);
  void request_slot(std::shared_ptr<sdk::Interstitial>& slot, std::string unit);
  bool show_slot(const std::shared_ptr<sdk::Interstitial>& slot);

  sdk::MobileAds& plugin_;
  bool debugBuild_;
  std::shared_ptr<sdk::NativeExpressView> nativeExpressAdView;
  std::shared_ptr<sdk::Interstitial> interstitial;
  std::shared_ptr<sdk::Interstitial> houseInterstitial;
  // Released slot objects still on screen: the plug-in keeps showing an ad until it is closed.
  std::vector<std::shared_ptr<sdk::Interstitial>> released_;
  // The handlers on the shared rewarded-video object, taken off again when the adapter goes.
  std::vector<std::function<void()>> rewardedDisconnects_;
};

}  // namespace cy
