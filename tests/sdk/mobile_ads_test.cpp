// The local mobile ads plug-in: fill and delay on the caller's clock, showing, closing, rewards.
#include "event_recorder.hpp"

#include "platform/sdk/mobile_ads.hpp"
#include "platform/sdk/video_ads.hpp"

#include <gtest/gtest.h>

namespace cy::sdk {
namespace {

using Events = std::vector<std::string>;

// The parse result is used unchecked, so the text must be a valid policy. Everything else keeps
// its default, including the load delay of half a second that many tests step over.
AdConfig config_with(const std::string& fill) {
  AdConfig config;
  std::string problem;
  config.fill = *FillPolicy::parse(fill, problem);
  return config;
}

class MobileAdsTest : public ::testing::Test {
 protected:
  // Time stands still until a test advances it, so delays can be checked to a tenth of a second
  // without any waiting.
  SdkClock clock;
};

struct FillCase {
  std::string fill;
  Events outcomes;  // of four requests of one unit
};

// Joins the shared clock of the fixture with a table of fill policies.
class InterstitialFill : public MobileAdsTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(InterstitialFill, EachRequestOfAUnitFollowsThePolicy) {
  MobileAds ads(clock, config_with(GetParam().fill));
  test::EventRecorder recorder;
  for (int request = 0; request < 4; ++request) {
    // The count of requests belongs to the unit inside the plug-in and not to the ad object. If
    // each new object began at 1, every:2 would never fill.
    const auto interstitial = ads.create_interstitial("unit-a");  // a new object per request, as the game does
    recorder.listen(*interstitial);
    interstitial->load({});
    // Exactly the default load delay, so the request is decided by the next line and the last
    // event is its outcome.
    clock.advance(0.5);
    EXPECT_EQ(interstitial->is_loaded(), recorder.events.back() == "loaded");
  }
  EXPECT_EQ(recorder.take(), GetParam().outcomes);
}

// The sequence has three entries for four requests, so the last outcome shows it starting over.
INSTANTIATE_TEST_SUITE_P(
    Policies, InterstitialFill,
    ::testing::Values(FillCase{"always", {"loaded", "loaded", "loaded", "loaded"}},
                      FillCase{"never", {"failed: No fill", "failed: No fill", "failed: No fill", "failed: No fill"}},
                      FillCase{"every:2", {"failed: No fill", "loaded", "failed: No fill", "loaded"}},
                      FillCase{"sequence:1,1,0", {"loaded", "loaded", "failed: No fill", "loaded"}}));

TEST_F(MobileAdsTest, UnitsCountTheirRequestsApartAndMayOverrideTheFill) {
  AdConfig config = config_with("every:2");
  // Only the fill is overridden, so this unit still loads after the general delay.
  config.units["house"].fill = FillPolicy::never();
  MobileAds ads(clock, config);
  const auto first = ads.create_interstitial("unit-a");
  const auto house = ads.create_interstitial("house");
  const auto second = ads.create_interstitial("unit-b");
  for (const auto& interstitial : {first, house, second}) interstitial->load({});
  clock.advance(0.5);
  EXPECT_FALSE(first->is_loaded());
  EXPECT_FALSE(house->is_loaded());
  EXPECT_FALSE(second->is_loaded());  // its own first request, not the third overall
  // This is the second request of unit-a, which every:2 fills. The house unit is at its second
  // request too, but its own policy goes on refusing.
  first->load({});
  house->load({});
  clock.advance(0.5);
  EXPECT_TRUE(first->is_loaded());
  EXPECT_FALSE(house->is_loaded());
}

TEST_F(MobileAdsTest, LoadingTakesTheConfiguredDelayOnTheCallersClock) {
  AdConfig config;
  config.load_delay = 1.5;
  MobileAds ads(clock, config);
  const auto interstitial = ads.create_interstitial("unit");
  test::EventRecorder recorder;
  recorder.listen(*interstitial);
  interstitial->load({});
  EXPECT_TRUE(interstitial->is_loading());
  // The call is dropped and not kept for later: once the ad has loaded, the only event is the
  // loading itself.
  interstitial->show();  // nothing loaded yet
  // Stops a tenth of a second short of the 1.5 configured, to show that neither the state nor the
  // events change early.
  clock.advance(1.4);
  EXPECT_FALSE(interstitial->is_loaded());
  EXPECT_TRUE(recorder.events.empty());
  clock.advance(0.1);
  EXPECT_TRUE(interstitial->is_loaded());
  EXPECT_FALSE(interstitial->is_loading());
  EXPECT_EQ(recorder.take(), Events{"loaded"});
}

TEST_F(MobileAdsTest, ANewLoadSupersedesTheOneRunning) {
  // The first request would fail and the second fill, so the events tell which of them was
  // reported. The replaced request still counts, otherwise the second load would get the 0 as
  // well.
  MobileAds ads(clock, config_with("sequence:0,1"));
  const auto interstitial = ads.create_interstitial("unit");
  test::EventRecorder recorder;
  recorder.listen(*interstitial);
  interstitial->load({});
  clock.advance(0.25);
  interstitial->load({});
  // The loads were due at 0.5 and 0.75 seconds. Going on to 1.25 passes both, so a late report
  // from the first would be seen here.
  clock.advance(1.0);
  EXPECT_EQ(recorder.take(), Events{"loaded"});
}

TEST_F(MobileAdsTest, InterstitialShowsOnceOpensAndCloses) {
  AdConfig config;
  // Without a value no closing is scheduled, and the ad stays until something closes it.
  config.auto_close.reset();
  MobileAds ads(clock, config);
  const auto interstitial = ads.create_interstitial("unit");
  test::EventRecorder recorder;
  recorder.listen(*interstitial);
  interstitial->load({});
  clock.advance(0.5);
  interstitial->show();
  // Showing uses up the loaded ad, so another load is needed before it can be shown again.
  EXPECT_FALSE(interstitial->is_loaded());
  const std::vector<ShownAd> shown = ads.on_screen();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].format, AdFormat::interstitial);
  EXPECT_TRUE(shown[0].has_close_button);
  EXPECT_EQ(shown[0].size, AdSize::full_screen());
  // A tap on a full-screen ad leaves the application but does not close the ad, which is why it is
  // still up a minute later.
  interstitial->click();
  clock.advance(60.0);  // no auto-close configured: it stays up
  EXPECT_TRUE(interstitial->is_on_screen());
  // The listing points back at the live ad, so closing it from there reaches the same object and
  // its listeners.
  shown[0].view->close();
  interstitial->show();  // the ad was used up
  EXPECT_TRUE(ads.on_screen().empty());
  EXPECT_EQ(recorder.take(), (Events{"loaded", "opening", "left", "closed"}));
}

TEST_F(MobileAdsTest, FullScreenAdClosesItselfAfterAutoClose) {
  AdConfig config;
  config.auto_close = 2.0;
  MobileAds ads(clock, config);
  const auto interstitial = ads.create_interstitial("unit");
  test::EventRecorder recorder;
  recorder.listen(*interstitial);
  interstitial->load({});
  clock.advance(0.5);
  interstitial->show();
  // The two seconds count from the showing and not from the load, which ended when show was
  // called.
  clock.advance(1.9);
  EXPECT_TRUE(interstitial->is_on_screen());
  clock.advance(0.1);
  EXPECT_FALSE(interstitial->is_on_screen());
  EXPECT_EQ(recorder.take(), (Events{"loaded", "opening", "closed"}));
}

TEST_F(MobileAdsTest, BannerIsVisibleOnceLoadedUnlessHidden) {
  MobileAds ads(clock, AdConfig{});
  // Placed ads appear by themselves once loaded, without a call to show. That is the difference
  // from the full-screen ads above.
  const auto banner = ads.create_banner_view("banner-unit", AdSize::smart_banner(), AdPosition::bottom);
  const auto native = ads.create_native_express_view("native-unit", AdSize::custom(280, 250), AdPosition::top);
  test::EventRecorder recorder;
  recorder.listen(*banner);
  // The flag of the request travels with the ad and comes out as test_ad in the listing.
  banner->load(AdRequest{true});
  native->hide();  // hidden before it loaded: stays hidden once loaded
  native->load({});
  EXPECT_TRUE(ads.on_screen().empty());
  clock.advance(0.5);
  std::vector<ShownAd> shown = ads.on_screen();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].format, AdFormat::banner);
  EXPECT_EQ(shown[0].size, AdSize::smart_banner());
  EXPECT_EQ(shown[0].position, AdPosition::bottom);
  EXPECT_TRUE(shown[0].test_ad);
  EXPECT_FALSE(shown[0].has_close_button);
  native->show();
  banner->hide();
  // The listing is a snapshot, so it has to be fetched again after each change.
  shown = ads.on_screen();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].format, AdFormat::native_express);
  EXPECT_EQ(shown[0].size, AdSize::custom(280, 250));
  banner->click();  // hidden: not tappable
  banner->show();
  banner->click();
  // Just one set of opening, left and closed is recorded, which proves that the tap on the hidden
  // banner did nothing. For a banner a tap brings all three, and hiding or showing it brings none.
  EXPECT_EQ(recorder.take(), (Events{"loaded", "opening", "left", "closed"}));
}

TEST_F(MobileAdsTest, FullScreenAdsAreListedAfterPlacedOnes) {
  MobileAds ads(clock, AdConfig{});
  const auto interstitial = ads.create_interstitial("unit");
  const auto banner = ads.create_banner_view("banner", AdSize::banner(), AdPosition::top);
  // The interstitial is created and loaded before the banner, so the order in the listing cannot
  // come from the order of creation or loading.
  interstitial->load({});
  banner->load({});
  clock.advance(0.5);
  interstitial->show();
  const std::vector<ShownAd> shown = ads.on_screen();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].format, AdFormat::banner);
  EXPECT_EQ(shown[1].format, AdFormat::interstitial);
}

TEST_F(MobileAdsTest, RewardedVideoRewardsOnlyWhenWatchedToTheEnd) {
  AdConfig config;
  // The reward is due at 3 seconds and the closing at 4, far enough apart to be told from each
  // other.
  config.video_length = 3.0;
  config.auto_close = 4.0;
  config.reward = {"coins", 10.0};
  MobileAds ads(clock, config);
  // There is one rewarded video per plug-in, and each call returns the same object. Its unit is
  // therefore named at load time and not at creation.
  ASSERT_EQ(ads.rewarded_video(), ads.rewarded_video());
  RewardedVideo& video = *ads.rewarded_video();
  test::EventRecorder recorder;
  recorder.listen(video);
  video.load({}, "rewarded-unit");
  EXPECT_EQ(video.unit(), "rewarded-unit");
  clock.advance(0.5);
  video.show();
  // Opening and starting come with the show itself. At 2.9 seconds the end of the video is still a
  // tenth away, so no reward yet.
  clock.advance(2.9);
  EXPECT_EQ(recorder.take(), (Events{"loaded", "opening", "started"}));
  // Brings the showing to 4.0 seconds, past the reward at 3.0 and up to the automatic close, in
  // that order.
  clock.advance(1.1);
  EXPECT_EQ(recorder.take(), (Events{"rewarded 10 coins", "closed"}));

  video.load({}, "rewarded-unit");
  clock.advance(0.5);
  video.show();
  clock.advance(1.0);
  video.close();  // the player leaves early
  // Long past both the reward and the automatic close. Closing early must cancel both, or a reward
  // or a second closed would turn up here.
  clock.advance(10.0);
  EXPECT_EQ(recorder.take(), (Events{"loaded", "opening", "started", "closed"}));
}

TEST_F(MobileAdsTest, DestroyedOrReleasedAdsStaySilent) {
  MobileAds ads(clock, AdConfig{});
  const auto destroyed = ads.create_interstitial("unit");
  test::EventRecorder recorder;
  recorder.listen(*destroyed);
  destroyed->load({});
  // Destroying drops the load under way, and the ad is finished for good: the load after it has no
  // effect either.
  destroyed->destroy();
  destroyed->load({});
  // The only owner is a temporary, so the ad is gone at the end of this statement while its load
  // is still pending. Advancing the clock must cope with that.
  ads.create_interstitial("unit")->load({});  // released at once, like a replaced slot
  clock.advance(1.0);
  destroyed->show();
  EXPECT_TRUE(recorder.events.empty());
  EXPECT_TRUE(ads.on_screen().empty());
  EXPECT_FALSE(destroyed->is_loaded());
}

// The plug-in and the video-ad service share one screen: while one full-screen ad is up, no other opens.
struct StackCase {
  const char* name;
  const char* first;  // interstitial, rewarded or video
  const char* second;
};
// Makes failures name the case; GoogleTest looks for this beside the type.
void PrintTo(const StackCase& c, std::ostream* out) { *out << c.name; }

// Sets up both services on one screen with an ad of each kind ready, so that a case needs only the
// names of two kinds. Members are built in the order they are declared, so the configuration and
// the screen must stand before the services, and the plug-in before the interstitials it creates.
class OneFullScreenAdAtATime : public MobileAdsTest, public ::testing::WithParamInterface<StackCase> {
 protected:
  // Everything is loaded in advance, so a refusal in the test can only come from the busy screen
  // and not from an ad that was not ready.
  void SetUp() override {
    ads.rewarded_video()->load({}, "rewarded");
    interstitial->load({});
    second_interstitial->load({});
    video.initialize("1234567", false);
    clock.advance(0.5);
  }
  // Shows the kind of ad; whether it is on the screen afterwards.
  bool show(const std::string& kind, const std::shared_ptr<Interstitial>& which) {
    // The second argument matters only for interstitials, where two objects exist. The rewarded
    // video and the video service have one instance each.
    if (kind == "interstitial") {
      which->show();
      return which->is_on_screen();
    }
    if (kind == "rewarded") {
      ads.rewarded_video()->show();
      return ads.rewarded_video()->is_on_screen();
    }
    video.show("video");
    return video.on_screen().has_value();
  }
  void close(const std::string& kind, const std::shared_ptr<Interstitial>& which) {
    if (kind == "interstitial") which->close();
    else if (kind == "rewarded") ads.rewarded_video()->close();
    else video.close();
  }

  // Without an automatic close, the screen is freed only by the explicit close in the test. The
  // lambda is called on the spot because a member initialiser cannot hold statements.
  AdConfig config = [] {
    AdConfig c;
    c.auto_close = std::nullopt;
    return c;
  }();
  std::shared_ptr<AdScreen> screen = std::make_shared<AdScreen>();
  // Both services receive the same screen object. It is what lets an ad of one service keep out an
  // ad of the other.
  MobileAds ads{clock, config, screen};
  VideoAdService video{clock, config, screen};
  std::shared_ptr<Interstitial> interstitial = ads.create_interstitial("unit-a");
  std::shared_ptr<Interstitial> second_interstitial = ads.create_interstitial("unit-b");
};

TEST_P(OneFullScreenAdAtATime, TheSecondIsRefusedUntilTheFirstCloses) {
  const StackCase& c = GetParam();
  // An assertion, because the refusal below means nothing unless the first ad is really up.
  ASSERT_TRUE(show(c.first, interstitial));
  EXPECT_TRUE(screen->busy());
  // Uses the other interstitial, so that two different ads compete even when both kinds are the
  // same.
  EXPECT_FALSE(show(c.second, second_interstitial));
  close(c.first, interstitial);
  EXPECT_FALSE(screen->busy());
  EXPECT_TRUE(show(c.second, second_interstitial)) << "a refused ad stays loaded for the next showing";
}

// Includes pairs within the plug-in and pairs across to the video service, the latter in both
// directions.
INSTANTIATE_TEST_SUITE_P(Kinds, OneFullScreenAdAtATime,
                         ::testing::Values(StackCase{"TwoInterstitials", "interstitial", "interstitial"},
                                           StackCase{"InterstitialThenVideo", "interstitial", "video"},
                                           StackCase{"VideoThenInterstitial", "video", "interstitial"},
                                           StackCase{"RewardedThenInterstitial", "rewarded", "interstitial"},
                                           StackCase{"InterstitialThenRewarded", "interstitial", "rewarded"}),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

TEST_F(MobileAdsTest, ADestroyedAdGivesTheScreenBack) {
  const auto screen = std::make_shared<AdScreen>();
  MobileAds ads(clock, AdConfig{}, screen);
  const auto first = ads.create_interstitial("unit");
  const auto second = ads.create_interstitial("unit");
  first->load({});
  second->load({});
  clock.advance(0.5);
  first->show();
  // The ad is destroyed while it is up and never closed. The screen must be released on this path
  // as well, or no later full-screen ad could open.
  first->destroy();
  second->show();
  EXPECT_TRUE(second->is_on_screen());
}

// The names are written as joined, capitalised words, so top_left becomes TopLeft and not a copy
// of the enumerator.
TEST(AdPosition, NamesAreThoseOfTheLog) {
  EXPECT_EQ(position_name(AdPosition::bottom), "Bottom");
  EXPECT_EQ(position_name(AdPosition::top_left), "TopLeft");
  EXPECT_EQ(position_name(AdPosition::center), "Center");
}

}  // namespace
}  // namespace cy::sdk
