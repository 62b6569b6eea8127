/*
 * Obtains ad objects from the plug-in, keeps them, and shows or hides them on call. A request
 * creates or fetches the object, connects handlers where the format has them, and then starts the
 * load, so showing needs an earlier request. Both interstitials go through request_slot and
 * show_slot, which connect no handlers. The rewarded video is one shared object, so its handlers
 * are connected once and taken off by the destructor.
 */
#include "monetisation/admob.hpp"

#include <charconv>

#include "platform/core/log.hpp"

namespace cy {
namespace {

// The reward amount in its shortest decimal form: 10 -> "10", 2.5 -> "2.5".
std::string shortest(double value) {
  // The shortest form of a double takes at most 24 characters, so 32 are enough and to_string is
  // only a fallback for an error.
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

// Connects `handler` to `signal` and returns what disconnects it again.
template <class Signal, class Handler>
std::function<void()> connect(Signal& signal, Handler handler) {
  const std::size_t id = signal.connect(std::move(handler));
  // The signal is held by reference, so it must still exist when the returned function is called.
  return [&signal, id] { signal.disconnect(id); };
}

}  // namespace

AdMob::AdMob(sdk::MobileAds& plugin, bool debugBuild) : plugin_(plugin), debugBuild_(debugBuild) {}

// The connected lambdas capture this, so one left behind would call into a destroyed adapter at
// the next rewarded-video event.
AdMob::~AdMob() {
  // The rewarded-video object is the plug-in's and outlives the adapter.
  for (auto& disconnect : rewardedDisconnects_) disconnect();
}

void AdMob::attach_placed_handlers(sdk::PlacedAdView& view, bool native) {
  // Handlers hear their view without keeping it alive; the adapter owns the view.
  const sdk::AdView* sender = &view;
  // Only the loaded event differs between the two kinds: the native handler may hide its view
  // again.
  if (native) view.loaded.connect([this, sender] { HandleOnAdLoadedNative(*sender); });
  else view.loaded.connect([this, sender] { HandleOnAdLoaded(*sender); });
  view.failed_to_load.connect([this, sender](const std::string& m) { HandleOnAdFailedToLoad(*sender, m); });
  view.opening.connect([this, sender] { HandleOnAdOpened(*sender); });
  view.closed.connect([this, sender] { HandleOnAdClosed(*sender); });
  view.leaving_application.connect([this, sender] { HandleOnAdLeavingApplication(*sender); });
}

void AdMob::RequestBanner(std::string adID, sdk::AdSize adSize, AdPosition adPosition) {
  if (debugBuild_) adID = bannerTestUnit;
  // Each request makes a new view and lets go of the adapter's reference to the previous one,
  // which is why the handlers are attached anew every time.
  bannerView = plugin_.create_banner_view(std::move(adID), adSize, to_plugin(adPosition));
  const sdk::AdRequest request{};
  // Handlers go on before the load starts, so that an event raised during load() is not missed.
  attach_placed_handlers(*bannerView, false);
  bannerView->load(request);
  log::info("admob possition : " + std::string(sdk::position_name(to_plugin(adPosition))));
}

void AdMob::ShowAdmobBanner() {
  // The pointer is null until the first request; showing before that does nothing.
  if (bannerView) bannerView->show();
}

void AdMob::HideAdmobBanner() {
  if (bannerView) bannerView->hide();
}

void AdMob::RequestNativeExpressAdView(std::string adID, AdPosition adPosition) {
  if (debugBuild_) adID = nativeTestUnit;
  // The native ad takes no size from the caller: it is 280 by 250 in every request.
  const sdk::AdSize size = sdk::AdSize::custom(nativeWidth, nativeHeight);
  nativeExpressAdView = plugin_.create_native_express_view(std::move(adID), size, to_plugin(adPosition));
  const sdk::AdRequest request{};
  attach_placed_handlers(*nativeExpressAdView, true);
  nativeExpressAdView->load(request);
}

void AdMob::ShowAdmobNative() {
  if (nativeExpressAdView) nativeExpressAdView->show();
}

void AdMob::HideAdmobNative() {
  if (nativeExpressAdView) nativeExpressAdView->hide();
}

void AdMob::request_slot(std::shared_ptr<sdk::Interstitial>& slot, std::string unit) {
  if (debugBuild_) unit = interstitialTestUnit;
  // Parked ads that have left the screen are dropped here, at the next request for either slot,
  // not at the moment they close.
  std::erase_if(released_, [](const auto& ad) { return !ad->is_on_screen(); });
  // An ad still showing is parked before the slot is overwritten, since the assignment below gives
  // up the slot's own reference to it.
  if (slot && slot->is_on_screen()) released_.push_back(slot);
  slot = plugin_.create_interstitial(std::move(unit));
  slot->load(sdk::AdRequest{});
}

bool AdMob::show_slot(const std::shared_ptr<sdk::Interstitial>& slot) {
  // False covers both a slot never requested and a load that is unfinished or failed, so the
  // caller can turn to another source. The slot keeps its object after showing; a fresh ad takes a
  // new request.
  if (!slot || !slot->is_loaded()) return false;
  slot->show();
  return true;
}

void AdMob::RequestInterstitial(std::string adUnitId) { request_slot(interstitial, std::move(adUnitId)); }
bool AdMob::ShowInterstitial() { return show_slot(interstitial); }
void AdMob::RequestHouseInterstitial(std::string adUnitId) { request_slot(houseInterstitial, std::move(adUnitId)); }
bool AdMob::ShowHouseInterstitial() { return show_slot(houseInterstitial); }

void AdMob::RequestRewardBasedVideo(std::string adUnitId) {
  if (debugBuild_) adUnitId = rewardedTestUnit;
  rewardBasedVideo = plugin_.rewarded_video();
  // The list doubles as the "already connected" mark: a second request skips this block, otherwise
  // each event would be logged twice. This relies on the plug-in returning the same object each
  // time.
  if (rewardedDisconnects_.empty()) {
    sdk::RewardedVideo& v = *rewardBasedVideo;
    const sdk::AdView* sender = &v;
    rewardedDisconnects_ = {
        connect(v.loaded, [this, sender] { HandleRewardBasedVideoLoaded(*sender); }),
        connect(v.failed_to_load,
                [this, sender](const std::string& m) { HandleRewardBasedVideoFailedToLoad(*sender, m); }),
        connect(v.opening, [this, sender] { HandleRewardBasedVideoOpened(*sender); }),
        connect(v.started, [this, sender] { HandleRewardBasedVideoStarted(*sender); }),
        connect(v.rewarded, [this, sender](const sdk::Reward& r) { HandleRewardBasedVideoRewarded(*sender, r); }),
        connect(v.closed, [this, sender] { HandleRewardBasedVideoClosed(*sender); }),
        connect(v.leaving_application, [this, sender] { HandleRewardBasedVideoLeftApplication(*sender); }),
    };
  }
  rewardBasedVideo->load(sdk::AdRequest{}, std::move(adUnitId));
}

void AdMob::HandleOnAdLoadedNative(const sdk::AdView&) {
  log::info("OnAdLoaded event received.");
  // The flag is read when the load finishes, not at the request, so setting it while a load is
  // under way still hides the ad.
  if (hideNative) HideAdmobNative();
}
void AdMob::HandleOnAdLoaded(const sdk::AdView&) { log::info("OnAdLoaded event received."); }
void AdMob::HandleOnAdFailedToLoad(const sdk::AdView&, const std::string& message) {
  log::info("Interstitial Failed to load: " + message);
}
void AdMob::HandleOnAdOpened(const sdk::AdView&) { log::info("HandleAdOpened event received"); }
void AdMob::HandleOnAdClosed(const sdk::AdView&) { log::info("HandleAdClosed event received"); }
void AdMob::HandleOnAdLeavingApplication(const sdk::AdView&) { log::info("HandleAdLeftApplication event received"); }
void AdMob::HandleRewardBasedVideoLoaded(const sdk::AdView&) {
  log::info("HandleRewardBasedVideoLoaded event received");
}
void AdMob::HandleRewardBasedVideoFailedToLoad(const sdk::AdView&, const std::string& message) {
  log::info("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}
void AdMob::HandleRewardBasedVideoOpened(const sdk::AdView&) {
  log::info("HandleRewardBasedVideoOpened event received");
}
void AdMob::HandleRewardBasedVideoStarted(const sdk::AdView&) {
  log::info("HandleRewardBasedVideoStarted event received");
}
void AdMob::HandleRewardBasedVideoClosed(const sdk::AdView&) {
  log::info("HandleRewardBasedVideoClosed event received");
}
// An amount of 2.5 with the type "coins" makes the line end in "for 2.5 coins".
void AdMob::HandleRewardBasedVideoRewarded(const sdk::AdView&, const sdk::Reward& reward) {
  // Nothing is granted to the player: the line is the whole effect.
  log::info("HandleRewardBasedVideoRewarded event received for " + shortest(reward.amount) + " " + reward.type);
}
void AdMob::HandleRewardBasedVideoLeftApplication(const sdk::AdView&) {
  log::info("HandleRewardBasedVideoLeftApplication event received");
}

}  // namespace cy
