// The AdMob adapter on the local plug-in: which units it requests, which handler hears which event.
#include <gtest/gtest.h>

#include "monetisation/admob.hpp"
#include "platform/core/log.hpp"
#include "platform/sdk/mobile_ads.hpp"

namespace cy::testing {
namespace {

// Drives the ad adapter against a local plug-in whose time moves only when a test advances the
// clock, then compares the units requested, the views on screen and the log lines. The fixture
// collects log lines in order, so the event tests can compare whole sequences. A typical test
// builds the plug-in on the fixture's clock, builds the adapter on the plug-in, requests an ad,
// advances past the load delay and then shows, clicks or closes it.
class AdMobAdapter : public ::testing::Test {
 protected:
  AdMobAdapter() {
    log::set_quiet(true);
    log::set_sink([this](log::Level, std::string_view line) { lines.emplace_back(line); });
  }
  ~AdMobAdapter() override {
    // The sink captures this fixture, so it must be removed before the collected lines are
    // destroyed.
    log::set_sink(nullptr);
    log::set_quiet(false);
  }
  sdk::AdConfig config(const char* fill = "always") {
    sdk::AdConfig c;
    // Half a second, so a request is still pending right after it is made and has finished after
    // the tests' advance(1).
    c.load_delay = 0.5;
    c.auto_close.reset();
    // The fill goes through the same text setting parser as a configured one; "never" makes loads
    // end in "No fill".
    sdk::apply_ad_setting(c, std::string("fill=") + fill);
    return c;
  }

  std::vector<std::string> lines;
  // Outlives the plug-in built on it, since each test's plug-in is a local variable.
  sdk::SdkClock clock;
};

TEST_F(AdMobAdapter, DebugBuildRequestsTestUnitsWhateverItIsGiven) {
  sdk::MobileAds plugin(clock, config());
  // The flag selects the debug behaviour: with true the given names are replaced by the test
  // units, with false they are passed on.
  AdMob ads(plugin, true);
  ads.RequestBanner("ours-banner", sdk::AdSize::banner(), AdPosition::Top);
  ads.RequestNativeExpressAdView("ours-native", AdPosition::Top);
  ads.RequestInterstitial("ours-inter");
  ads.RequestHouseInterstitial("ours-house");
  ads.RequestRewardBasedVideo("ours-rewarded");
  EXPECT_EQ(ads.bannerView->unit(), AdMob::bannerTestUnit);
  EXPECT_EQ(ads.native_view()->unit(), AdMob::nativeTestUnit);
  EXPECT_EQ(ads.interstitial_slot()->unit(), AdMob::interstitialTestUnit);
  // The house slot has no test unit of its own and shares the interstitial one.
  EXPECT_EQ(ads.house_slot()->unit(), AdMob::interstitialTestUnit);
  EXPECT_EQ(ads.rewardBasedVideo->unit(), AdMob::rewardedTestUnit);
}

TEST_F(AdMobAdapter, ReleaseBuildRequestsTheUnitsItIsGiven) {
  sdk::MobileAds plugin(clock, config());
  AdMob ads(plugin, false);
  ads.RequestInterstitial("ours-inter");
  ads.RequestRewardBasedVideo("ours-rewarded");
  EXPECT_EQ(ads.interstitial_slot()->unit(), "ours-inter");
  EXPECT_EQ(ads.rewardBasedVideo->unit(), "ours-rewarded");
}

TEST_F(AdMobAdapter, BannerLogsItsPositionThenItsEvents) {
  sdk::MobileAds plugin(clock, config());
  AdMob ads(plugin, false);
  ads.RequestBanner("b", sdk::AdSize::smart_banner(), AdPosition::Bottom);
  clock.advance(1);
  ads.bannerView->click();
  // The position line is written at the request, before any load. The single click then yields
  // opened, left and closed, in that order. The texts are compared exactly, spelling included.
  EXPECT_EQ(lines, (std::vector<std::string>{"admob possition : Bottom", "OnAdLoaded event received.",
                                             "HandleAdOpened event received", "HandleAdLeftApplication event received",
                                             "HandleAdClosed event received"}));
}

TEST_F(AdMobAdapter, FailedLoadsOfBannerAndNativeShareTheFailureLine) {
  sdk::MobileAds plugin(clock, config("never"));
  AdMob ads(plugin, false);
  ads.RequestBanner("b", sdk::AdSize::banner(), AdPosition::Top);
  ads.RequestNativeExpressAdView("n", AdPosition::Top);
  // Drops what the requests themselves logged, such as the banner's position, leaving just the
  // load results.
  lines.clear();
  clock.advance(1);
  // The two lines are identical, so the count is what shows that both the banner and the native ad
  // reported their failure.
  EXPECT_EQ(lines,
            (std::vector<std::string>{"Interstitial Failed to load: No fill", "Interstitial Failed to load: No fill"}));
}

TEST_F(AdMobAdapter, HideNativeHidesTheNativeAdWhenItFinishesLoadingEvenAfterShow) {
  sdk::MobileAds plugin(clock, config());
  AdMob ads(plugin, false);
  ads.hideNative = true;
  ads.RequestNativeExpressAdView("n", AdPosition::Center);
  // Called while the load is still pending; hideNative is applied when the load finishes and so
  // wins over this earlier show.
  ads.ShowAdmobNative();
  clock.advance(1);
  EXPECT_TRUE(ads.native_view()->is_loaded());
  EXPECT_FALSE(ads.native_view()->is_on_screen());
  EXPECT_EQ(lines, std::vector<std::string>{"OnAdLoaded event received."});
  EXPECT_EQ(ads.native_view()->size(), sdk::AdSize::custom(280, 250));
}

TEST_F(AdMobAdapter, InterstitialShowsOnlyOnceLoaded) {
  sdk::MobileAds plugin(clock, config());
  AdMob ads(plugin, false);
  EXPECT_FALSE(ads.ShowInterstitial());  // nothing requested yet
  ads.RequestInterstitial("i");
  // Requested but still loading, because the clock has not moved since the request.
  EXPECT_FALSE(ads.ShowInterstitial());
  clock.advance(1);
  EXPECT_TRUE(ads.ShowInterstitial());
  // The house slot was never requested, and a loaded ordinary interstitial must not stand in for
  // it.
  EXPECT_FALSE(ads.ShowHouseInterstitial());
  EXPECT_TRUE(lines.empty()) << "interstitials have no handlers";
}

TEST_F(AdMobAdapter, ShownInterstitialStaysOnScreenWhenItsSlotIsRequestedAgain) {
  sdk::MobileAds plugin(clock, config());
  AdMob ads(plugin, false);
  ads.RequestInterstitial("i");
  clock.advance(1);
  ASSERT_TRUE(ads.ShowInterstitial());
  // The slot gets a new view while the old one is still showing. The plug-in's on-screen list
  // keeps the old view alive, so it can still be closed through that list.
  ads.RequestInterstitial("i");
  ASSERT_EQ(plugin.on_screen().size(), 1u);
  EXPECT_NE(plugin.on_screen()[0].view.get(), ads.interstitial_slot());
  plugin.on_screen()[0].view->close();
  EXPECT_TRUE(plugin.on_screen().empty());
}

TEST_F(AdMobAdapter, RewardedHandlersAreAttachedOnceAndLogEachEventOnce) {
  sdk::MobileAds plugin(clock, config());
  {
    // Scoped so that the adapter is destroyed while the plug-in lives on, which lets the handler
    // counts be read afterwards.
    AdMob ads(plugin, false);
    // The rewarded video is one object shared across requests, so attaching handlers on each
    // request would log each event three times.
    for (int i = 0; i < 3; ++i) ads.RequestRewardBasedVideo("r");
    EXPECT_EQ(plugin.rewarded_video()->loaded.handler_count(), 1u);
    clock.advance(1);
    ads.rewardBasedVideo->show();
    // Runs just past the video's end, so the reward is logged before the click and the close.
    clock.advance(plugin.config().video_length + 0.1);
    ads.rewardBasedVideo->click();
    ads.rewardBasedVideo->close();
    EXPECT_EQ(lines, (std::vector<std::string>{"HandleRewardBasedVideoLoaded event received",
                                               "HandleRewardBasedVideoOpened event received",
                                               "HandleRewardBasedVideoStarted event received",
                                               "HandleRewardBasedVideoRewarded event received for 10 coins",
                                               "HandleRewardBasedVideoLeftApplication event received",
                                               "HandleRewardBasedVideoClosed event received"}));
  }
  // The shared object outlives the adapter; it keeps no handler of the adapter that is gone.
  EXPECT_EQ(plugin.rewarded_video()->loaded.handler_count(), 0u);
  EXPECT_EQ(plugin.rewarded_video()->rewarded.handler_count(), 0u);
}

TEST_F(AdMobAdapter, RewardedLoadFailureLogsTheMessage) {
  sdk::MobileAds plugin(clock, config("never"));
  AdMob ads(plugin, false);
  ads.RequestRewardBasedVideo("r");
  clock.advance(1);
  EXPECT_EQ(lines, std::vector<std::string>{"HandleRewardBasedVideoFailedToLoad event received with message: No fill"});
}

TEST_F(AdMobAdapter, ShowAndHideWithoutRequestsDoNothing) {
  sdk::MobileAds plugin(clock, config());
  AdMob ads(plugin, false);
  ads.ShowAdmobBanner();
  ads.HideAdmobBanner();
  ads.ShowAdmobNative();
  ads.HideAdmobNative();
  // No banner view exists yet, so the show and hide calls above had to cope with a null one.
  EXPECT_EQ(ads.bannerView, nullptr);
  EXPECT_TRUE(plugin.on_screen().empty());
}

}  // namespace
}  // namespace cy::testing
