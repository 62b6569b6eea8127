// The engine side of the ads: configuration errors, the placeholders on the overlay, the ad clock.
#include "ads_fixture.hpp"
#include "platform/sdk/sdk_error.hpp"

namespace cy::testing {
namespace {

TEST_F(AdsFixture, BadAdsFileStopsStartUpNamingTheFileAndKey) {
  dir.write("ads.json", R"({"fill": "sometimes"})");
  try {
    ads::AdsRuntime::configure({dir.path(), {}, quick_web(), false});
    FAIL() << "a bad ads.json was accepted";
  } catch (const sdk::SdkError& e) {
    EXPECT_NE(std::string(e.what()).find("ads.json"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("fill"), std::string::npos) << e.what();
  }
}

TEST_F(AdsFixture, AdFlagsOverrideTheAdsFile) {
  dir.write("ads.json", R"({"fill": "never", "load_delay": 2})");
  configure({"fill=always"});
  EXPECT_TRUE(runtime->ad_config().fill.fills(1));
  EXPECT_DOUBLE_EQ(runtime->ad_config().load_delay, 0.05);
}

TEST_F(AdsFixture, InterstitialPlaceholderClosesWithItsCloseButton) {
  json fields = {{"admobBanner", false},
                 {"gpAdmobInterstitialID", "inter"},
                 {"adSequences", json::array({sequence({"ADMOBINTERSTITIAL"}, "EMPTY", "EMPTY", false)})}};
  load({facade_object(fields)});
  frames(10);
  TovikSdk::Instance()->ShowSequence(0);
  frames(2);
  GameObject* overlay = world->find(ads::AdOverlay::root_name);
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(overlay->kept_across_loads());
  EXPECT_GE(overlay->get_component<Canvas>()->sortOrder, ads::AdOverlay::sort_order);
  ASSERT_EQ(overlay->transform().child_count(), 1u);
  GameObject* close = world->find("Close");
  ASSERT_NE(close, nullptr);
  ASSERT_TRUE(close->get_component<Button>()->click());
  EXPECT_TRUE(runtime->mobile_ads().on_screen().empty());
  EXPECT_TRUE(logged("0"));
  frames(2);
  EXPECT_EQ(world->find("Close"), nullptr);
}

TEST_F(AdsFixture, AdClockFollowsRealTimeNotGameTime) {
  configure({"load_delay=1"});
  load({facade_object({{"admobBanner", true}, {"adSequences", json::array()}})});
  world->time().scale = 0;  // paused game: ads still load
  frames(30);
  EXPECT_FALSE(logged("OnAdLoaded event received."));
  frames(35);
  EXPECT_TRUE(logged("OnAdLoaded event received."));
}

}  // namespace
}  // namespace cy::testing
