// The local video-ad service: support, initialisation, readiness and the result of each showing.
#include "platform/sdk/video_ads.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace cy::sdk {
namespace {

class VideoAdsTest : public ::testing::Test {
 protected:
  // With auto_close cleared, a video ends only when a test calls close(). Tests change config
  // before they build the service from it.
  VideoAdsTest() {
    config.auto_close.reset();
    config.video_length = 3.0;
  }

  std::vector<VideoResult> results;
  // Appends instead of overwriting, so comparing the whole vector checks how often a showing
  // reported as well as what it reported.
  VideoAdService::ResultHandler record = [this](VideoResult result) { results.push_back(result); };
  SdkClock clock;
  AdConfig config;
};

TEST_F(VideoAdsTest, UnsupportedServiceIsNeverInitialisedNorReady) {
  config.video_supported = false;
  VideoAdService service(clock, config);
  EXPECT_FALSE(service.is_supported());
  service.initialize("1234567", false);
  clock.advance(5.0);
  EXPECT_FALSE(service.is_initialized());
  EXPECT_FALSE(service.is_ready("video"));
  // The clock does not move between this call and the check, so the failure has to be reported
  // within show() itself.
  service.show("video", record);
  EXPECT_EQ(results, std::vector<VideoResult>{VideoResult::failed});
}

TEST_F(VideoAdsTest, PlacementsBecomeReadyAfterTheLoadDelay) {
  config.units["rewardedVideo"].fill = FillPolicy::never();
  VideoAdService service(clock, config);
  EXPECT_FALSE(service.is_ready("video"));
  service.initialize("1234567", true);
  service.initialize("7654321", false);  // already initialised: ignored
  EXPECT_TRUE(service.is_initialized());
  EXPECT_EQ(service.game_id(), "1234567");
  EXPECT_TRUE(service.test_mode());
  // The two steps bracket the load delay: not ready at 0.4 s, ready at 0.5 s.
  clock.advance(0.4);
  EXPECT_FALSE(service.is_ready("video"));
  clock.advance(0.1);
  EXPECT_TRUE(service.is_ready("video"));
  // The same half second has passed for this placement, but its fill policy never supplies a
  // video.
  EXPECT_FALSE(service.is_ready("rewardedVideo"));
  EXPECT_FALSE(service.is_ready("unknown placement"));
}

struct ShowingCase {
  const char* name;
  double watched;                     // seconds before the player closes; negative: auto_close does it at 5 s
  std::optional<VideoResult> forced;  // the configuration's video.result
  VideoResult expected;
  // Whether show() puts the video up at all; a forced failure reports without doing so.
  bool reaches_screen;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
// messages instead of the struct's bytes.
void PrintTo(const ShowingCase& c, std::ostream* out) { *out << c.name; }

class VideoShowing : public VideoAdsTest, public ::testing::WithParamInterface<ShowingCase> {};

TEST_P(VideoShowing, ReportsItsResultOnceThenReloads) {
  const ShowingCase& c = GetParam();
  if (c.watched < 0) config.auto_close = 5.0;
  config.video_result = c.forced;
  VideoAdService service(clock, config);
  service.initialize("1234567", false);
  clock.advance(0.5);
  service.show("video", record);
  EXPECT_EQ(service.on_screen().has_value(), c.reaches_screen);
  // Holds for the forced failure too: a showing that never reached the screen still uses up the
  // loaded video.
  EXPECT_FALSE(service.is_ready("video"));
  if (c.watched >= 0) {
    // Against a video length of 3 s, closing at 3.0 gives finished and at 1.0 skipped. The forced
    // skip is closed at 4.0, past the end, so only the forced result can explain it.
    clock.advance(c.watched);
    service.close();
    // The second close must not report again: the results are expected to hold exactly one entry.
    service.close();
  } else {
    // Reaches the auto_close time of 5 s, which lies beyond the 3 s video, so the result is
    // finished.
    clock.advance(5.0);
  }
  EXPECT_EQ(results, std::vector<VideoResult>{c.expected});
  EXPECT_FALSE(service.on_screen());
  // Reloading takes the same half second as the first load.
  clock.advance(0.5);
  EXPECT_TRUE(service.is_ready("video"));
}

// The last argument turns each case's name into part of the test's name, so names must be unique
// and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Results, VideoShowing,
    ::testing::Values(ShowingCase{"WatchedToTheEnd", 3.0, std::nullopt, VideoResult::finished, true},
                      ShowingCase{"ClosedEarly", 1.0, std::nullopt, VideoResult::skipped, true},
                      ShowingCase{"AutoClosed", -1.0, std::nullopt, VideoResult::finished, true},
                      ShowingCase{"ForcedSkip", 4.0, VideoResult::skipped, VideoResult::skipped, true},
                      ShowingCase{"ForcedFailure", 0.0, VideoResult::failed, VideoResult::failed, false}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

TEST_F(VideoAdsTest, ShowingWhatIsNotReadyFailsAtOnce) {
  VideoAdService service(clock, config);
  service.initialize("1234567", false);
  service.show("video", record);  // still loading
  clock.advance(0.5);
  service.show("video", record);
  // This placement has loaded, so the video already up is the only reason to refuse it. The
  // refusal leaves it ready, as the last check shows.
  service.show("rewardedVideo", record);  // another video is up
  EXPECT_EQ(results, (std::vector<VideoResult>{VideoResult::failed, VideoResult::failed}));
  EXPECT_EQ(service.on_screen(), "video");
  EXPECT_TRUE(service.is_ready("rewardedVideo"));
}

}  // namespace
}  // namespace cy::sdk
